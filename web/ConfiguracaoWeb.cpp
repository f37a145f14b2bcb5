#include "web/ConfiguracaoWeb.h"

#include "core/ErroAgenda.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sys/stat.h>

namespace {

QString LerSenha(const QString &arquivo)
{
    struct stat estado {};
    if (arquivo.isEmpty() || stat(QFile::encodeName(arquivo).constData(), &estado) != 0)
        throw ErroAgenda(QStringLiteral("O arquivo de senha %1 não foi encontrado.").arg(arquivo));
    // Readable by its owner only: another account of the machine never learns it.
    if ((estado.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw ErroAgenda(QStringLiteral("O arquivo de senha %1 pode ser lido por outros usuários. Deixe-o legível "
                                        "só pelo seu dono (chmod 600).")
                             .arg(arquivo));
    QFile senha(arquivo);
    if (!senha.open(QIODevice::ReadOnly))
        throw ErroAgenda(QStringLiteral("O arquivo de senha %1 não pôde ser lido.").arg(arquivo));
    const QString texto = QString::fromUtf8(senha.readAll()).trimmed();
    if (texto.isEmpty())
        throw ErroAgenda(QStringLiteral("O arquivo de senha %1 está vazio.").arg(arquivo));
    return texto;
}

} // namespace

TConfiguracaoWeb LerConfiguracaoWeb(const QString &arquivo)
{
    if (!QFileInfo::exists(arquivo))
        throw ErroAgenda(QStringLiteral("O arquivo de configuração %1 não foi encontrado.").arg(arquivo));
    QSettings ini(arquivo, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw ErroAgenda(QStringLiteral("O arquivo de configuração %1 não pôde ser lido.").arg(arquivo));
    TConfiguracaoWeb c;
    c.EnderecoEscuta = ini.value(QStringLiteral("pagina/endereco"), c.EnderecoEscuta).toString();
    bool ok = false;
    c.Porta = ini.value(QStringLiteral("pagina/porta"), c.Porta).toInt(&ok);
    if (!ok || c.Porta < 0 || c.Porta > 65535)
        throw ErroAgenda(QStringLiteral("A porta da página em %1 precisa ser um número de 0 a 65535.").arg(arquivo));
    c.Alvo.Endereco = LerEnderecoServidor(ini.value(QStringLiteral("banco/servidor")).toString());
    c.Alvo.Banco = ini.value(QStringLiteral("banco/banco")).toString();
    c.Alvo.Usuario = ini.value(QStringLiteral("banco/usuario")).toString().trimmed().toUpper();
    if (c.Alvo.Banco.isEmpty() || c.Alvo.Usuario.isEmpty())
        throw ErroAgenda(QStringLiteral("Informe o banco e o usuário do Firebird em %1.").arg(arquivo));
    // The page needs the rights of its role only; the administrator's would
    // let any fault of the page reach every client's data.
    if (c.Alvo.Usuario == u"SYSDBA")
        throw ErroAgenda(QStringLiteral("A página de agendamento não usa o SYSDBA. Crie um usuário com o papel "
                                        "QUADRIVO_WEB e informe-o em %1.")
                             .arg(arquivo));
    // Under systemd the password comes as the service's credential "senha".
    QString arquivoSenha = ini.value(QStringLiteral("banco/arquivo_senha")).toString();
    const QString credenciais = qEnvironmentVariable("CREDENTIALS_DIRECTORY");
    if (arquivoSenha.isEmpty() && !credenciais.isEmpty())
        arquivoSenha = credenciais + QStringLiteral("/senha");
    c.Alvo.Senha = LerSenha(arquivoSenha);
    c.Biblioteca = ini.value(QStringLiteral("banco/biblioteca")).toString();
    return c;
}
