// The file mover: started by the program after it verified a new program
// file, waits until that program has ended and moves tmp/<name> over it.
//   QuadrivoAtualizador PID INTERVALO PASTA NOME

#include "IntervaloEspera.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool EmExecucao(pid_t processo)
{
    return kill(processo, 0) == 0 || errno == EPERM;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 5)
        return 2;
    const long long processo = std::atoll(argv[1]);
    const int intervalo = IntervaloEspera(std::atoll(argv[2]));
    const std::string nome = argv[4];
    if (processo <= 0 || nome.empty() || nome.find('/') != std::string::npos || nome == "." || nome == "..")
        return 2;
    const std::string pasta = argv[3];
    const std::string novo = pasta + "/tmp/" + nome;
    const std::string programa = pasta + "/" + nome;

    while (EmExecucao(pid_t(processo)))
        sleep(unsigned(intervalo));

    // rename() on the same file system replaces the program in one step: no
    // moment exists in which the folder holds no program or half of one.
    struct stat estado {};
    if (stat(novo.c_str(), &estado) != 0)
        return 1;
    chmod(novo.c_str(), (estado.st_mode & 07777) | S_IXUSR | S_IXGRP | S_IXOTH);
    return std::rename(novo.c_str(), programa.c_str()) == 0 ? 0 : 1;
}
