#include "core/ArquivoConexao.h"

#include "core/ErroAgenda.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <array>
#include <utility>

namespace {

// The words are lower case because the reader lowers the file's text before comparing. Changing
// one makes files already written with the old word fail to load.
const std::array<std::pair<TCriptografiaCanal, QLatin1StringView>, 3> NomesCriptografia{{
    {TCriptografiaCanal::Ativada, QLatin1StringView("ativada")},
    {TCriptografiaCanal::Exigida, QLatin1StringView("exigida")},
    {TCriptografiaCanal::Desativada, QLatin1StringView("desativada")},
}};

QString Caminho(const QString &pastaPrograma)
{
    return QDir(pastaPrograma).filePath(QStringLiteral("Conexao.ini"));
}

// `motivo` continues the sentence right after the file name, so it has to start with a verb, as in
// "não pôde ser lido".
ErroAgenda ArquivoInvalido(const QString &arquivo, const QString &motivo)
{
    return ErroAgenda(QStringLiteral("O arquivo de conexão %1 %2; corrija-o em Configurações, Conectar a um servidor, "
                                     "ou apague-o para usar o banco local.")
                          .arg(QDir::toNativeSeparators(arquivo), motivo));
}

} // namespace

std::optional<TAlvoConexao> LerArquivoConexao(const QString &pastaPrograma)
{
    const QString arquivo = Caminho(pastaPrograma);
    if (!QFileInfo::exists(arquivo))
        return std::nullopt;
    const QSettings ajustes(arquivo, QSettings::IniFormat);
    if (ajustes.status() != QSettings::NoError)
        throw ArquivoInvalido(arquivo, QStringLiteral("não pôde ser lido"));

    TAlvoConexao alvo;
    try {
        alvo.Endereco = LerEnderecoServidor(ajustes.value(QStringLiteral("Servidor/Endereco")).toString());
    } catch (const ErroAgenda &) {
        throw ArquivoInvalido(arquivo, QStringLiteral("não traz um endereço de servidor válido"));
    }
    alvo.Banco = ajustes.value(QStringLiteral("Servidor/Banco")).toString().trimmed();
    alvo.Usuario = ajustes.value(QStringLiteral("Servidor/Usuario")).toString().trimmed();
    if (alvo.Banco.isEmpty())
        throw ArquivoInvalido(arquivo, QStringLiteral("não diz qual banco usar no servidor"));
    if (alvo.Banco.size() > TamanhoMaximoBanco)
        throw ArquivoInvalido(arquivo, QStringLiteral("traz um banco com mais de %1 caracteres").arg(TamanhoMaximoBanco));
    if (alvo.Usuario.size() > TamanhoMaximoUsuario)
        throw ArquivoInvalido(arquivo,
                              QStringLiteral("traz um usuário com mais de %1 caracteres").arg(TamanhoMaximoUsuario));
    const QString criptografia = ajustes.value(QStringLiteral("Servidor/Criptografia"), QStringLiteral("ativada"))
                                     .toString()
                                     .trimmed()
                                     .toLower();
    const auto nome = std::find_if(NomesCriptografia.begin(), NomesCriptografia.end(),
                                   [&](const auto &par) { return par.second == criptografia; });
    if (nome == NomesCriptografia.end())
        throw ArquivoInvalido(arquivo,
                              QStringLiteral("traz uma criptografia que não é ativada, exigida nem desativada"));
    alvo.Criptografia = nome->first;
    return alvo;
}

void GravarArquivoConexao(const QString &pastaPrograma, const TAlvoConexao &alvo)
{
    const QString arquivo = Caminho(pastaPrograma);
    QSettings ajustes(arquivo, QSettings::IniFormat);
    // Drops every entry of the previous file, so nothing outside the four values set below
    // survives a save.
    ajustes.clear();
    ajustes.setValue(QStringLiteral("Servidor/Endereco"), TextoEndereco(alvo.Endereco));
    ajustes.setValue(QStringLiteral("Servidor/Banco"), alvo.Banco);
    ajustes.setValue(QStringLiteral("Servidor/Usuario"), alvo.Usuario);
    for (const auto &[criptografia, nome] : NomesCriptografia) {
        if (criptografia == alvo.Criptografia)
            ajustes.setValue(QStringLiteral("Servidor/Criptografia"), QString(nome));
    }
    // QSettings writes through a temporary renamed over the file: a failed
    // write leaves the previous choice as it was.
    ajustes.sync();
    if (ajustes.status() != QSettings::NoError)
        throw ErroAgenda(
            QStringLiteral("Não foi possível gravar o arquivo de conexão %1.").arg(QDir::toNativeSeparators(arquivo)));
}

void RemoverArquivoConexao(const QString &pastaPrograma)
{
    QFile arquivo(Caminho(pastaPrograma));
    // A file that is already absent counts as success, so the call can be repeated.
    if (arquivo.exists() && !arquivo.remove())
        throw ErroAgenda(QStringLiteral("Não foi possível apagar o arquivo de conexão %1: %2.")
                             .arg(QDir::toNativeSeparators(arquivo.fileName()), arquivo.errorString()));
}
