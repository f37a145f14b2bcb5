#include "storage/EnvioServidor.h"

#include "core/ErroAgenda.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/UtilitarioFirebird.h"
#include "storage/UtilitarioServidor.h"
#include "storage/firebird/FbConexao.h"

#include <QFileInfo>
#include <QProcess>

namespace {

// The list follows TabelasDoEsquema, so counts of two databases can be compared by position. Both
// databases need the current schema, as a missing table makes its query fail.
TContagemTabelas Contar(TConexao &conexao)
{
    TContagemTabelas contagem;
    for (const QString &tabela : TabelasDoEsquema()) {
        TConsulta c = conexao.AbrirConsulta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela));
        c.Proxima();
        contagem.append({tabela, c.Inteiro(0)});
    }
    return contagem;
}

// The restore's output in the user's words.
QString CausaDaRestauracao(const QString &saida, const TAlvoConexao &alvo)
{
    // The specific causes are tried first, and the utility's last line serves only when none of
    // them matches.
    if (saida.contains(u"already exists"))
        return QStringLiteral("Já existe um banco %1 no servidor, e o envio nunca substitui um banco. Escolha outro "
                              "nome ou caminho.")
            .arg(alvo.Banco);
    if (const QString causa = CausaNoServidor(saida, alvo); !causa.isEmpty())
        return causa;
    if (saida.contains(u"no permission"))
        return QStringLiteral("O usuário %1 não pode criar bancos neste servidor; envie com o administrador do "
                              "servidor (SYSDBA).")
            .arg(alvo.Usuario);
    return QStringLiteral("O servidor não concluiu a restauração do banco: %1").arg(UltimaLinhaDoUtilitario(saida));
}

} // namespace

TContagemTabelas EnviarBancoAoServidor(const QString &banco, const QString &programaBackup, const TAlvoConexao &alvo,
                                       const TProgressoEnvio &progresso)
{
    // A name the utility would read as one of its switches (-rep would
    // replace a database) is refused before anything runs.
    if (alvo.Banco.trimmed().isEmpty() || alvo.Banco.trimmed().startsWith(u'-'))
        throw ErroAgenda(QStringLiteral("Informe o apelido ou o caminho do banco no servidor; ele não pode começar "
                                        "com hífen."));
    const TContagemTabelas locais = Contar(*DM_Base().AbrirConexao(banco));

    // The utility reads the file from another process: this one lets go of it.
    const TBancoLivre livre;
    const QFileInfo utilitario(programaBackup);
    const TClienteDoServidor cliente(utilitario.absolutePath(), alvo);
    QProcess copia, restauracao;
    copia.setProgram(utilitario.absoluteFilePath());
    copia.setArguments({QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                        QFileInfo(banco).absoluteFilePath(), QStringLiteral("stdout")});
    copia.setProcessEnvironment(AmbienteDoMotor(utilitario.absolutePath()));
    copia.setStandardInputFile(QProcess::nullDevice());
    copia.setStandardOutputProcess(&restauracao);
    restauracao.setProgram(utilitario.absoluteFilePath());
    restauracao.setArguments(QStringList{QStringLiteral("-c"), QStringLiteral("-v"), QStringLiteral("-se"),
                                         ServicosDoServidor(alvo)} +
                             cliente.ArgumentosSenha() + QStringList{QStringLiteral("stdin"), alvo.Banco.trimmed()});
    restauracao.setProcessEnvironment(cliente.Ambiente());
    restauracao.setProcessChannelMode(QProcess::MergedChannels);

    // The verbose output names each table as its rows arrive.
    QString saida;
    int feitas = 0;
    const int total = int(TabelasDoEsquema().size());
    QObject::connect(&restauracao, &QProcess::readyReadStandardOutput, [&] {
        while (restauracao.canReadLine()) {
            const QString linha = QString::fromLocal8Bit(restauracao.readLine());
            saida += linha;
            if (linha.contains(u"restoring data for table") && progresso)
                progresso(std::min(++feitas, total), total);
        }
    });
    TerminarComOPrograma(copia);
    TerminarComOPrograma(restauracao);
    restauracao.start();
    copia.start();
    if (!restauracao.waitForStarted(-1) || !copia.waitForStarted(-1))
        throw ErroAgenda(QStringLiteral("Não foi possível iniciar o utilitário de backup do Firebird."));
    AguardarTermino(restauracao);
    AguardarTermino(copia);
    saida += QString::fromLocal8Bit(restauracao.readAll());
    // A restore that stops closes the stream, and the backup then fails
    // writing to it: the restore's reason comes first.
    if (restauracao.exitStatus() != QProcess::NormalExit || restauracao.exitCode() != 0)
        throw ErroAgenda(CausaDaRestauracao(saida, alvo));
    if (copia.exitStatus() != QProcess::NormalExit || copia.exitCode() != 0)
        throw ErroAgenda(QStringLiteral("Não foi possível ler o banco local para o envio: %1")
                             .arg(QString::fromLocal8Bit(copia.readAllStandardError()).trimmed()));

    const TContagemTabelas enviadas = Contar(*TfDM_Base::ConectarServidor(alvo, DM_Base().BibliotecaCliente()));
    for (qsizetype i = 0; i < locais.size(); ++i)
        if (enviadas[i].second != locais[i].second)
            throw ErroAgenda(QStringLiteral("O banco chegou ao servidor diferente do local: a tabela %1 tem %2 "
                                            "linhas aqui e %3 lá. O banco local continua como estava.")
                                 .arg(locais[i].first)
                                 .arg(locais[i].second)
                                 .arg(enviadas[i].second));
    if (progresso)
        progresso(total, total);
    return enviadas;
}
