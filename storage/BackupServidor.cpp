#include "storage/BackupServidor.h"

#include "storage/UsoConexao.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "storage/DM_Base.h"
#include "storage/UtilitarioFirebird.h"
#include "storage/UtilitarioServidor.h"
#include "storage/firebird/FbConexao.h"

#include <QFileInfo>
#include <QProcess>

namespace {

// Where the server keeps the database: its backups go beside it, in a
// folder the server can surely write.
QString PastaDoBancoNoServidor()
{
    auto conexao = NovaConexao();
    TConsulta c = conexao->AbrirConsulta(QStringLiteral("SELECT MON$DATABASE_NAME FROM MON$DATABASE"));
    c.Proxima();
    const QString arquivo = c.Texto(0).trimmed();
    // The server's own separators, whichever system it runs.
    const qsizetype barra = std::max(arquivo.lastIndexOf(u'/'), arquivo.lastIndexOf(u'\\'));
    // A bare name with no separator gives -1 and there is no folder to build on. For
    // C:\dados\agenda.fdb the last separator is at 8, so the first 9 characters, C:\dados\, are
    // kept with their separator.
    if (barra < 0)
        throw ErroAgenda(QStringLiteral("O servidor não informou onde guarda o banco %1.").arg(arquivo));
    return arquivo.left(barra + 1);
}

// Runs the utility asking the server for a backup of `alvo` into `destino`
// (a path on the server, or "stdout" with `saidaLocal` receiving it).
void PedirBackup(const QString &programaBackup, const TAlvoConexao &alvo, const QString &destino,
                 const QString &saidaLocal = {})
{
    const QFileInfo utilitario(programaBackup);
    const TClienteDoServidor cliente(utilitario.absolutePath(), alvo);
    QProcess processo;
    processo.setProgram(utilitario.absoluteFilePath());
    processo.setArguments(QStringList{QStringLiteral("-b"), QStringLiteral("-se"), ServicosDoServidor(alvo)} +
                          cliente.ArgumentosSenha() + QStringList{alvo.Banco, destino});
    processo.setProcessEnvironment(cliente.Ambiente());
    processo.setStandardInputFile(QProcess::nullDevice());
    if (saidaLocal.isEmpty())
        processo.setProcessChannelMode(QProcess::MergedChannels);
    else
        processo.setStandardOutputFile(saidaLocal);
    TerminarComOPrograma(processo);
    processo.start();
    if (!processo.waitForStarted(-1))
        throw ErroAgenda(QStringLiteral("Não foi possível iniciar o utilitário de backup do Firebird."));
    AguardarTermino(processo);
    if (processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0)
        return;
    const QString saida = QString::fromLocal8Bit(processo.readAll());
    if (const QString causa = CausaNoServidor(saida, alvo); !causa.isEmpty())
        throw ErroAgenda(causa);
    if (saida.contains(u"no permission") || saida.contains(u"SYSDBA or owner"))
        throw ErroAgenda(QStringLiteral("O usuário %1 não pode fazer backup deste banco no servidor: só o dono do "
                                        "banco e o administrador do servidor podem.")
                             .arg(alvo.Usuario));
    throw ErroAgenda(QStringLiteral("O servidor não concluiu o backup: %1").arg(UltimaLinhaDoUtilitario(saida)));
}

} // namespace

TResultadoBackup FazerBackupNoServidor(const TAlvoConexao &alvo, const QString &programaBackup,
                                       const QString &pastaAdicional)
{
    TResultadoBackup resultado;
    resultado.Arquivo = PastaDoBancoNoServidor() + NomeDeBackup(QStringLiteral("Agenda"), Relogio::Agora());
    PedirBackup(programaBackup, alvo, resultado.Arquivo);
    if (pastaAdicional.trimmed().isEmpty())
        return resultado;
    try {
        // The additional folder is the root here and the blank second folder stops GerarBackup
        // from making yet another copy.
        GerarBackup(pastaAdicional, QString(), QStringLiteral("Agenda"), [&](const QString &destino) {
            PedirBackup(programaBackup, alvo, QStringLiteral("stdout"), destino);
        });
    } catch (const ErroAgenda &erro) {
        resultado.Aviso = QStringLiteral("A segunda cópia falhou. ") + erro.Mensagem();
    }
    return resultado;
}
