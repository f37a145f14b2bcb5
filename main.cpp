#include "Inicializacao.h"

// The installer and the package's launcher read the version straight from the
// program file, so a program replaced by an update still tells its own version.
[[gnu::used]] static const char MarcaVersao[] = "QUADRIVO_VERSAO_PROGRAMA=" QUADRIVO_VERSAO;

int main(int argc, char *argv[])
{
    return ExecutarAgenda(argc, argv);
}
