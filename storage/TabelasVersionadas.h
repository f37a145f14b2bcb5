#pragma once

// The tables whose rows carry a version and its authorship in
// SIST_VERSAO_LINHA, each named there by one letter. The schema's triggers,
// the loads that join the versions and the saves that check them all take
// the letter from here, so a table cannot be known by two letters.
struct TTabelaVersionada {
    const char *Nome;
    char Letra;
};

namespace TabelasVersionadas {
inline constexpr TTabelaVersionada Atendimentos{"MOD_ATENDIMENTOS", 'A'};
inline constexpr TTabelaVersionada Clientes{"CAD_CLIENTES", 'C'};
inline constexpr TTabelaVersionada Servicos{"CAD_SERVICOS", 'S'};
inline constexpr TTabelaVersionada Todas[] = {Atendimentos, Clientes, Servicos};
} // namespace TabelasVersionadas
