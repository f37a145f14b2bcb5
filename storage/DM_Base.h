#pragma once

#include "FbConexao.h"

#include <QString>
#include <memory>

// The connection template: where the database and the client library are,
// and with which user and character set to attach. It never attaches itself;
// every storage operation gets its own connection from AbrirConexao().
class TfDM_Base {
public:
    // Points the template at the database file and the client library to load.
    void ConfigurarFirebird(const QString &Arquivo, const QString &Biblioteca);

    // A new, attached connection owned by the caller.
    std::unique_ptr<TConexao> AbrirConexao() const;
    // The same, to another file (a copy of the database being prepared);
    // with `GravacaoForcada`, turning the file's forced writes on.
    std::unique_ptr<TConexao> AbrirConexao(const QString &Arquivo, bool GravacaoForcada = false) const;

    const QString &Banco() const { return FBanco; }
    const QString &BibliotecaCliente() const { return FBiblioteca; }

private:
    QString FBanco;
    QString FBiblioteca;
    QString FUsuario = QStringLiteral("SYSDBA"); // embedded engine: no password
    QString FConjuntoCaracteres = QStringLiteral("UTF8");
};

// The single template of the run, created on the first AbrirBanco.
TfDM_Base &DM_Base();
bool DM_BaseCriado();

// One connection per operation, never shared.
std::unique_ptr<TConexao> NovaConexao();
