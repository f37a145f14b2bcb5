#include "core/LeituraEnderecos.h"

#include <QDir>
#include <QSettings>

namespace {

QUrl Endereco(const QSettings &ajustes, const QString &chave, const QString &padrao)
{
    // Only web pages: a setting must not make the menu open local files or
    // start other programs through their URL schemes.
    const QUrl lido(ajustes.value(chave).toString(), QUrl::StrictMode);
    const bool web = lido.scheme() == u"https" || lido.scheme() == u"http";
    return web && !lido.host().isEmpty() ? lido : QUrl(padrao);
}

} // namespace

TEnderecos LerEnderecos(const QString &pastaPrograma)
{
    const QSettings ajustes(QDir(pastaPrograma).filePath(QStringLiteral("Enderecos.ini")), QSettings::IniFormat);
    return {
        Endereco(ajustes, QStringLiteral("Enderecos/Tutoriais"), QStringLiteral("https://www.youtube.com/@varek.sistemas")),
        Endereco(ajustes, QStringLiteral("Enderecos/Suporte"), QStringLiteral("https://www.varek.com.br/suporte")),
    };
}
