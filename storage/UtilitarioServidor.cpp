/*
 * Prepares the Firebird backup utility to work against a server and puts its output into words for
 * the user. TClienteDoServidor builds a private engine root and the environment that points to it;
 * the text functions then search the output for known refusals or pick its last telling line.
 */
#include "UtilitarioServidor.h"

#include "DM_Base.h"
#include "ErroAgenda.h"
#include "UtilitarioFirebird.h"

#include <QDir>
#include <QFile>
#include <QStringList>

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
    // Must come after AmbienteDoMotor, which sets FIREBIRD to `pastaMotor`: the root moves to the
    // temporary folder, while LD_LIBRARY_PATH still leads to the client library in `pastaMotor`.
    FAmbiente.insert(QStringLiteral("FIREBIRD"), FRaiz.path());
    FAmbiente.insert(QStringLiteral("ISC_USER"), alvo.Usuario);
    FAmbiente.insert(QStringLiteral("ISC_PASSWORD"), alvo.Senha);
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
