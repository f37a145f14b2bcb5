#pragma once

#include <QString>

// The maker's side of an update: the one writer of the package and the
// control file that the update component reads.

// The program file as the package and the control file name it.
QString NomeProgramaAtualizacao();
// The channel's control file.
QString NomeControleAtualizacao();
// The package's extension.
QString ExtensaoPacote();

// Writes a new key pair into `pasta`: "chave.secreta" (readable by the owner
// only) and "chave.publica". Throws ErroAgenda; never overwrites a key.
void GravarChaves(const QString &pasta);

// Signs `programa` with the secret key read from `arquivoChave` and writes
// into `pastaSaida` the package and the control file announcing `versao`
// with the program's size, date-time and the `informacoes` text. Throws
// ErroAgenda.
void PublicarVersao(const QString &arquivoChave, const QString &programa, const QString &versao,
                    const QString &informacoes, const QString &pastaSaida);
