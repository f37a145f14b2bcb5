// The file mover: started by the program after it verified a new program
// file, waits until that program has ended and moves tmp/<name> over it.
//   QuadrivoAtualizador PID INTERVALO PASTA NOME

#include "atualizacao/FalhaInstalacao.h"
#include "atualizacao/IntervaloEspera.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool EmExecucao(pid_t processo)
{
    return kill(processo, 0) == 0 || errno == EPERM;
}

// Leaves why the move failed for the program's next start. Best effort: the
// disk that refused the move may refuse this too.
void DeixarNota(const std::string &nota, int erro)
{
    const int fd = open(nota.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    const std::string texto = std::to_string(erro) + "\n";
    if (write(fd, texto.data(), texto.size()) == ssize_t(texto.size()))
        fsync(fd);
    close(fd);
}

bool SincronizarPasta(const std::string &pasta)
{
    const int fd = open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool sincronizada = fsync(fd) == 0;
    close(fd);
    return sincronizada;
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

    // The program synced tmp/<name> before giving it that name. rename() on
    // the same file system replaces the program in one step: no moment
    // exists in which the folder holds no program or half of one. A failure
    // leaves the old program and the waiting one as they were.
    struct stat estado {};
    if (stat(novo.c_str(), &estado) != 0)
        return 1;
    if (chmod(novo.c_str(), (estado.st_mode & 07777) | S_IXUSR | S_IXGRP | S_IXOTH) != 0 ||
        std::rename(novo.c_str(), programa.c_str()) != 0) {
        const int erro = errno;
        DeixarNota(novo + SufixoFalhaInstalacao, erro);
        return 1;
    }
    // The new program is in place either way; only the rename's durability
    // is at stake here, and nothing is left for the user to act on.
    return SincronizarPasta(pasta) ? 0 : 1;
}
