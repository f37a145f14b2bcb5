#include "ModelosMensagem.h"

#include "Empresa.h"
#include "EsquemaBanco.h"
#include "ModeloLembrete.h"
#include "Relator.h"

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

QString PreencherMensagem(const TRelator &relator, TEmpresa &empresa, const QString &modelo, const TVisita &visita)
{
    const std::optional<QString> nome = NomeDaEmpresa(relator, empresa);
    if (!nome)
        return QString();
    return PreencherLembrete(modelo, CamposLembrete(visita, *nome));
}
