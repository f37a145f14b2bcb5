# Sourced by scripts/test.sh and scripts/fuzz.sh: how their build trees are
# configured.

# configurar_arvore PASTA [CMAKE_ARGUMENT...]
#   A new tree is generated for Ninja, which builds a list of targets as one
#   graph on every core; a tree made before keeps its generator.
configurar_arvore() {
  local pasta=$1
  shift
  local gerador=()
  [ -f "$pasta/CMakeCache.txt" ] || gerador=(-G Ninja)
  cmake -S "$raiz" -B "$pasta" "${gerador[@]}" "$@" >/dev/null
}

# configurar_arvore_sanitizada PASTA [CMAKE_ARGUMENT...]
#   The one tree where the sanitized tests and the fuzz targets are built,
#   with clang, so the libraries they share are compiled once:
#   AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage, at
#   -O1 with line tables only, quick to build, and the sanitizers' reports
#   still name file and line.
#   A tree left by an older script, built with gcc, cannot take the fuzz
#   targets' coverage option: it is made again.
configurar_arvore_sanitizada() {
  local pasta=$1
  shift
  if [ -f "$pasta/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang' "$pasta/CMakeCache.txt"; then
    rm -rf "$pasta"
  fi
  CC=clang CXX=clang++ configurar_arvore "$pasta" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" \
    -DQUADRIVO_SANITIZE=ON -DQUADRIVO_FUZZ=ON "$@"
}

# alvos_de_fuzz: the fuzz targets' names, one per fuzz/fuzz_<name>.cpp.
alvos_de_fuzz() {
  local fonte
  for fonte in "$raiz"/fuzz/fuzz_*.cpp; do
    basename "$fonte" .cpp
  done
}
