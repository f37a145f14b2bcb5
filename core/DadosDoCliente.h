#pragma once

#include "core/AgendaRegras.h"
#include "core/ListaEspera.h"
#include "core/Profissional.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What the book keeps about one client: the register entry, the
// appointments that name the client (by name and telephone, as no-shows are
// counted) and the client's waiting-list entries. It is what a client may ask
// to see, in a portable form, and what an anonymisation erases.
struct TDadosDoCliente {
    TCliente Cliente;
    QString Municipio;     // the municipality as the register shows it, "São Paulo / SP"; empty without one
    TVisitas Atendimentos; // by day and start
    TListaEspera Esperas;  // in order of entry
    // The register of professionals: with more than one active, each
    // appointment names who served it.
    TProfissionais Profissionais;
};

// Who served `v`, as the client's files name it: empty unless `dados` has
// more than one active professional.
QString ProfissionalDoAtendimento(const TDadosDoCliente &dados, const TVisita &v);

// The name an anonymised client takes, in the register and in each of its appointments.
QString NomeAnonimizado(qint32 idCliente);

// The record lines of the two operations: they name the client by register key only.
QString DescricaoExportacao(qint32 idCliente);
QString DescricaoAnonimizacao(qint32 idCliente, qsizetype atendimentos, qsizetype esperas);

// The portable file (JSON, UTF-8, indented) of `dados`, written at `geradoEm`.
// Field names are documented in README.md ("Dados de um cliente"); money is
// a decimal text with a point ("150.00", see TextoDecimal), days and times
// are ISO 8601, and every code is a fixed lower-case word.
QByteArray JsonDadosDoCliente(const TDadosDoCliente &dados, const QDateTime &geradoEm);
