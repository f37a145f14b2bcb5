#include "app/ModelosMensagem.h"

#include "app/Empresa.h"
#include "app/Relator.h"
#include "core/ModeloLembrete.h"
#include "storage/EsquemaBanco.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ArquivoDeModelo(const QString &nome)
{
    if (BancoNoServidor())
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("BD/") + nome);
    return QFileInfo(CaminhoBanco()).absoluteDir().filePath(nome);
}

std::optional<QString> NomeDaEmpresa(const TRelator &relator, TEmpresa &empresa)
{
    try {
        return empresa.Dados().NomeFantasia;
    } catch (const std::exception &erro) {
        relator.Erro(QStringLiteral("Não foi possível ler os dados da empresa.\n"), QString::fromUtf8(erro.what()));
        return std::nullopt;
    }
}

QString PreencherMensagem(const TRelator &relator, TEmpresa &empresa, const QString &modelo, const TVisita &visita,
                          const QString &profissional)
{
    const std::optional<QString> nome = NomeDaEmpresa(relator, empresa);
    if (!nome)
        return QString();
    return PreencherLembrete(modelo, CamposLembrete(visita, *nome, profissional));
}
