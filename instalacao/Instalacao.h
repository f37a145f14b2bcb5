#pragma once

#include <QString>

// What one build of the program is: its version and where and how it looks
// for updates. These come from the build, never from a file the user can
// edit, and live in one small source file so that a build with other values
// relinks the program instead of recompiling it.

// The update settings of this installation.
struct TInstalacaoAtualizacao {
    // Channels whose address begins with this prefix (letter case ignored)
    // may update the program.
    QString PrefixoOficial;
    // The channel used when Atualizacao.ini names none.
    QString CanalPadrao;
    // The maker's Ed25519 public key, 64 hexadecimal digits.
    QString ChavePublica;
    // Time limit of each network step, in milliseconds.
    int LimiteRedeMs = 30000;
};

// "1.0.0.1": major, minor, release, build.
QString VersaoPrograma();

TInstalacaoAtualizacao InstalacaoAtualizacao();
