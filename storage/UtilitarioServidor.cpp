#include "storage/UtilitarioServidor.h"

#include "core/ErroAgenda.h"
#include "storage/DM_Base.h"
#include "storage/UtilitarioFirebird.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString ServicosDoServidor(const TAlvoConexao &alvo)
{
    // Works on a copy, so `alvo` keeps its database; Firebird reaches the services manager by the
    // name service_mgr in the database's place.
    TAlvoConexao servicos = alvo;
    servicos.Banco = QStringLiteral("service_mgr");
    return servicos.CadeiaConexao();
}

TClienteDoServidor::TClienteDoServidor(const QString &pastaMotor, const TAlvoConexao &alvo)
{
    QFile configuracao(FRaiz.filePath(QStringLiteral("firebird.conf")));
    if (!FRaiz.isValid() || !configuracao.open(QIODevice::WriteOnly) ||
        configuracao.write(ConfiguracaoServidor(alvo.Criptografia).toUtf8()) < 0)
        throw ErroAgenda(QStringLiteral("Não foi possível preparar o utilitário do Firebird: %1.")
                             .arg(FRaiz.isValid() ? configuracao.errorString() : FRaiz.errorString()));
    configuracao.close();
    for (const char *item : {"firebird.msg", "plugins", "plugins.conf", "intl"})
        QFile::link(QDir(pastaMotor).filePath(QLatin1String(item)), FRaiz.filePath(QLatin1String(item)));
    FAmbiente = AmbienteDoMotor(pastaMotor);
    FAmbiente.insert(QStringLiteral("FIREBIRD"), FRaiz.path());
    FAmbiente.insert(QStringLiteral("ISC_USER"), alvo.Usuario);
    // A password left in our own environment would reach the child as well.
    FAmbiente.remove(QStringLiteral("ISC_PASSWORD"));
    FCano = FRaiz.filePath(QStringLiteral("senha"));
    if (mkfifo(QFile::encodeName(FCano).constData(), 0600) != 0)
        throw ErroAgenda(QStringLiteral("Não foi possível preparar o utilitário do Firebird: %1.")
                             .arg(QString::fromLocal8Bit(strerror(errno))));
    FEntrega = std::thread(&TClienteDoServidor::EntregarSenha, this, alvo.Senha.toUtf8());
}

TClienteDoServidor::~TClienteDoServidor()
{
    FParar = true;
    FEntrega.join();
    QFile::remove(FCano);
}

QStringList TClienteDoServidor::ArgumentosSenha() const
{
    return {QStringLiteral("-fetch_password"), FCano};
}

void TClienteDoServidor::EntregarSenha(QByteArray senha)
{
    // Opening a pipe for writing waits for its reader: without one yet the
    // non-blocking open fails, and is tried again until the utility opens it
    // or this object goes (a utility that failed before reading).
    int cano = -1;
    while (!FParar && (cano = open(QFile::encodeName(FCano).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (cano >= 0) {
        fcntl(cano, F_SETFL, 0);
        for (qsizetype escrito = 0; escrito < senha.size();) {
            const ssize_t n = write(cano, senha.constData() + escrito, size_t(senha.size() - escrito));
            if (n <= 0)
                break;
            escrito += n;
        }
        close(cano);
    }
    // Read once: nobody else finds it afterwards.
    QFile::remove(FCano);
    senha.fill('\0');
}

QString CausaNoServidor(const QString &saida, const TAlvoConexao &alvo)
{
    if (saida.contains(u"user name and password are not defined"))
        return QStringLiteral("O servidor recusou o usuário ou a senha; confira os dois e tente de novo.");
    if (saida.contains(u"Unable to complete network request") || saida.contains(u"Failed to establish"))
        return QStringLiteral("O servidor %1 não atendeu: ele pode estar desligado, o Firebird pode estar parado "
                              "nele ou a porta pode estar errada.")
            .arg(TextoEndereco(alvo.Endereco));
    return {};
}

QString UltimaLinhaDoUtilitario(const QString &saida)
{
    // Closing lines that only announce the exit are dropped to reach the reason before them:
    // "ERROR: x" followed by "Exiting before completion due to errors" gives "ERROR: x".
    QStringList linhas = saida.split(u'\n', Qt::SkipEmptyParts);
    while (!linhas.isEmpty() && linhas.last().contains(u"Exiting before completion"))
        linhas.removeLast();
    return linhas.isEmpty() ? QStringLiteral("sem motivo informado.") : linhas.last().trimmed();
}
