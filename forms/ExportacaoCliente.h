#pragma once

#include "core/DadosDoCliente.h"
#include "storage/AgendaBanco.h"

#include <QString>

#include <functional>

// The two files a client's data goes to: "<base>.pdf", to read, and
// "<base>.json", for another program (see README.md, "Dados de um cliente").
struct TArquivosCliente {
    QString Pdf;
    QString Json;
};

// The pair for the name the user chose: an extension .pdf or .json is the
// pair's, any other part of the name is kept.
TArquivosCliente ArquivosDoCliente(const QString &escolhido);

// Writes both files of `dados`, each replaced whole or not at all; when the
// second cannot be written the first is removed, so that no export is left
// half done. Throws ErroAgenda.
void GravarArquivosDoCliente(const TDadosDoCliente &dados, const TArquivosCliente &arquivos,
                             const TDadosEmpresaAgenda &empresa);

// Reads client `id` from the store, with the unlinked appointments of
// `incluidos` the owner chose, writes its files and records the export, the
// line kept only when both files were written. `municipio` describes a
// municipality code as the register shows it. Throws ErroAgenda.
void ExportarCliente(qint32 id, const QList<qint32> &incluidos, const TArquivosCliente &arquivos,
                     const TDadosEmpresaAgenda &empresa, const std::function<QString(qint32 codigo)> &municipio);
