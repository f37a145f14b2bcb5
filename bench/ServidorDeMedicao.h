#pragma once

#include "core/AlvoConexao.h"

#include <QString>
#include <QTemporaryDir>

// A fresh database of its own on the private server scripts/bench.sh starts,
// open as the program opens one on a server while the object lives; the
// embedded database open before is opened again when it goes. A figure
// without the server, or whose database could not be made, prints why on
// the error output and finds Aberto() false.
class TServidorDeMedicao
{
public:
    explicit TServidorDeMedicao(const char *figura);
    ~TServidorDeMedicao();
    TServidorDeMedicao(const TServidorDeMedicao &) = delete;
    TServidorDeMedicao &operator=(const TServidorDeMedicao &) = delete;

    bool Aberto() const { return FAberto; }
    // SYSDBA on this database, straight to the server.
    const TAlvoConexao &Alvo() const { return FAlvo; }

private:
    QString FBancoEmbarcado, FBiblioteca;
    QTemporaryDir FPasta;
    TAlvoConexao FAlvo;
    bool FAberto = false;
};
