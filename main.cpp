#include "app/Inicializacao.h"

int main(int argc, char *argv[])
{
    return ExecutarAgenda(argc, argv);
}
