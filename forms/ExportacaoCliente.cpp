#include "forms/ExportacaoCliente.h"

#include "core/ArquivoAtomico.h"
#include "core/Relogio.h"
#include "forms/Rel_DadosCliente.h"
#include "storage/ExportacaoClienteBanco.h"

#include <QFile>
#include <QFileInfo>

TArquivosCliente ArquivosDoCliente(const QString &escolhido)
{
    QString base = escolhido;
    for (const QLatin1String extensao : {QLatin1String(".pdf"), QLatin1String(".json")})
        if (base.endsWith(extensao, Qt::CaseInsensitive)) {
            base.chop(extensao.size());
            // Only one extension is cut: "ana.json.pdf" gives the base "ana.json", where going on
            // would leave "ana".
            break;
        }
    return {base + QStringLiteral(".pdf"), base + QStringLiteral(".json")};
}

void GravarArquivosDoCliente(const TDadosDoCliente &dados, const TArquivosCliente &arquivos,
                             const TDadosEmpresaAgenda &empresa)
{
    // Outside the try: when this throws, the PDF has not been started.
    GravarArquivoAtomico(arquivos.Json, JsonDadosDoCliente(dados, Relogio::Agora()),
                         QStringLiteral("os dados do cliente"));
    try {
        TfRelDadosCliente relatorio;
        relatorio.Carregar(dados);
        relatorio.ConfigurarEmpresa(empresa.NomeFantasia, empresa.Endereco, empresa.Contato);
        relatorio.SalvarPdf(arquivos.Pdf);
    } catch (...) {
        QFile::remove(arquivos.Json);
        throw;
    }
}

void ExportarCliente(qint32 id, const QList<qint32> &incluidos, const TArquivosCliente &arquivos,
                     const TDadosEmpresaAgenda &empresa, const std::function<QString(qint32 codigo)> &municipio)
{
    bool gravados = false;
    try {
        ExportarDadosDoCliente(id, incluidos, [&](TDadosDoCliente &dados) {
            dados.Municipio =
                dados.Cliente.CodigoMunicipio != 0 ? municipio(dados.Cliente.CodigoMunicipio) : QString();
            GravarArquivosDoCliente(dados, arquivos, empresa);
            gravados = true;
        });
    } catch (...) {
        // An export that is not in the record leaves no files.
        if (gravados) {
            QFile::remove(arquivos.Pdf);
            QFile::remove(arquivos.Json);
        }
        throw;
    }
}
