#include "storage/BackupFirebird.h"

#include "core/ArquivoDuravel.h"
#include "core/CausaErro.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "storage/DM_Base.h"
#include "storage/UtilitarioFirebird.h"
#include "storage/firebird/FbStatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUuid>

namespace {

// The utility names no system cause: a write failing for a full disk or an
// I/O error reads to it as the end of a backup volume ("Done with volume"),
// any other as an unexpected I/O error. The text is searched for a system
// message, then the destination folder's state names what it can.
QString CausaDoBackup(const QString &saida, const QString &destino)
{
    if (const int erro = ErroNoTexto(saida))
        return CausaDoErro(erro);
    if (const int erro = ErroDaPasta(QFileInfo(destino).absolutePath()))
        return CausaDoErro(erro);
    // The same, as the engine's services tell it.
    if (saida.contains(u"Done with volume") || saida.contains(u"free disk space exhausted"))
        return QStringLiteral("disco cheio ou com erro de gravação");
    if (saida.contains(u"I/O error"))
        return QStringLiteral("erro de gravação no disco");
    if (saida.contains(u"cannot open backup file"))
        return QStringLiteral("o arquivo do backup não pôde ser criado");
    return {};
}

// How a sentence names a backup file: "o backup", "ao backup".
struct TNomeDoArquivo {
    QString o, ao;
};

// Gives `de` the name `para`, which must not exist yet: a file already there
// is never replaced. The file and the rename are flushed to disk, so a final
// name never points at a backup the disk does not hold; each step that fails
// is the one the sentence names.
void Renomear(const QString &de, const QString &para, const TNomeDoArquivo &nome)
{
    const QString destino = QDir::toNativeSeparators(para);
    if (QFileInfo::exists(para))
        throw ErroAgenda(QStringLiteral("Não foi possível dar o nome final %1 %2: o arquivo já existe.").arg(nome.ao, destino));
    try {
        SincronizarArquivo(de);
    } catch (const ErroArquivo &erro) {
        throw ErroAgenda(QStringLiteral("Não foi possível gravar no disco %1 %2: %3.")
                             .arg(nome.o, QDir::toNativeSeparators(de), CausaDoErro(erro.Erro())));
    }
    try {
        RenomearDuravel(de, para);
    } catch (const ErroArquivo &erro) {
        if (QFileInfo::exists(para))
            throw ErroAgenda(QStringLiteral("%1 %2 recebeu o nome final, mas a pasta não pôde ser gravada no disco: %3.")
                                 .arg(nome.o.left(1).toUpper() + nome.o.mid(1), destino, CausaDoErro(erro.Erro())));
        throw ErroAgenda(QStringLiteral("Não foi possível dar o nome final %1 %2: %3.")
                             .arg(nome.ao, destino, CausaDoErro(erro.Erro())));
    }
}

// Two spellings of one file: relative forms, `..` segments, doubled or
// trailing separators and links of existing folders all resolve alike.
QString FormaUnica(const QString &caminho)
{
    const QFileInfo arquivo(caminho);
    const QString pasta = QFileInfo(arquivo.absolutePath()).canonicalFilePath();
    return QDir::cleanPath((pasta.isEmpty() ? arquivo.absolutePath() : pasta) + u'/' + arquivo.fileName());
}

// The second copy goes to a temporary name that must not exist yet, then to
// its final name; a file already there is never replaced nor removed.
void CopiarBackup(const QString &principal, const QString &pasta, const QString &nome)
{
    const QString copia = QDir(pasta).filePath(nome);
    if (FormaUnica(copia) == FormaUnica(principal))
        throw ErroAgenda(QStringLiteral("A pasta adicional coincide com a cópia principal."));
    if (!QDir().mkpath(pasta))
        throw ErroAgenda(QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(pasta)));

    const QString temporario = copia + QStringLiteral(".tmp");
    if (QFileInfo::exists(temporario))
        throw ErroAgenda(QStringLiteral("Já existe um arquivo chamado %1.").arg(QDir::toNativeSeparators(temporario)));
    try {
        CopiarArquivoDuravel(principal, temporario);
        Renomear(temporario, copia, {QStringLiteral("a cópia"), QStringLiteral("à cópia")});
    } catch (...) { // a failed copy leaves nothing behind
        QFile::remove(temporario);
        throw;
    }
}

// The backup written by the engine of this process, through its services
// manager, of a database this process holds open for its run: another
// process could not open the file, and letting go of it would close the
// database, the moment a failing system call ends the process inside the
// engine. Waits for the end asking once a second, the windows painted meanwhile.
void BackupPeloMotor(const QString &banco, const QString &destino)
{
    using namespace Firebird;
    FbBiblioteca &biblioteca = FbBiblioteca::Carregar(DM_Base().BibliotecaCliente());
    FbStatus status(biblioteca);
    ThrowStatusWrapper *st = &status;
    try {
        IXpbBuilder *acesso = biblioteca.Util()->getXpbBuilder(st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        const auto liberarAcesso = qScopeGuard([&] { acesso->dispose(); });
        acesso->insertString(st, isc_spb_user_name, "SYSDBA");
        IService *servicos = biblioteca.Provedor()->attachServiceManager(
            st, "service_mgr", acesso->getBufferLength(st), acesso->getBuffer(st));
        const auto desligar = qScopeGuard([&] {
            try {
                servicos->detach(st);
            } catch (const FbException &) {
                servicos->release(); // the backup's own outcome is the one reported
            }
        });
        IXpbBuilder *pedido = biblioteca.Util()->getXpbBuilder(st, IXpbBuilder::SPB_START, nullptr, 0);
        const auto liberarPedido = qScopeGuard([&] { pedido->dispose(); });
        pedido->insertTag(st, isc_action_svc_backup);
        pedido->insertString(st, isc_spb_dbname, QFile::encodeName(QFileInfo(banco).absoluteFilePath()).constData());
        pedido->insertString(st, isc_spb_bkp_file,
                             QFile::encodeName(QFileInfo(destino).absoluteFilePath()).constData());
        servicos->start(st, pedido->getBufferLength(st), pedido->getBuffer(st));

        // Asked for its output lines, the service answers an empty one once
        // the backup ended; its failure comes as the query's own.
        const unsigned char espera[] = {isc_info_svc_timeout, 1, 0, 0, 0, isc_info_end};
        const unsigned char itens[] = {isc_info_svc_line};
        unsigned char resposta[4096];
        for (bool terminou = false; !terminou;) {
            servicos->query(st, sizeof espera, espera, sizeof itens, itens, sizeof resposta, resposta);
            for (const unsigned char *p = resposta; p < resposta + sizeof resposta && *p != isc_info_end;) {
                const unsigned char item = *p++;
                if (item == isc_info_svc_timeout || item == isc_info_data_not_ready)
                    break;
                if (item != isc_info_svc_line)
                    break;
                const auto tamanho = unsigned(p[0]) | unsigned(p[1]) << 8;
                p += 2 + tamanho;
                terminou = tamanho == 0;
            }
            if (!terminou && QCoreApplication::instance())
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    } catch (const FbException &falha) {
        const QString causa = CausaDoBackup(biblioteca.Formatar(falha.getStatus()), destino);
        if (causa.isEmpty())
            biblioteca.Relancar(falha);
        throw ErroAgenda(QStringLiteral("O Firebird não concluiu o backup: %1.").arg(causa));
    }
}

} // namespace

namespace {

// Runs the utility with `opcao` ("-b" backs `origem` up to `destino`, "-c"
// restores the backup `origem` into the new database `destino`).
void Gbak(const QString &programaBackup, const QString &opcao, const QString &origem, const QString &destino)
{
    // Absolute paths begin with a separator, so the utility never takes one for a switch.
    const QFileInfo utilitario(programaBackup);
    QProcess processo;
    processo.setProgram(utilitario.absoluteFilePath());
    processo.setArguments({opcao, QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                           QFileInfo(origem).absoluteFilePath(), QFileInfo(destino).absoluteFilePath()});
    processo.setWorkingDirectory(utilitario.absolutePath());
    processo.setProcessEnvironment(AmbienteDoMotor(utilitario.absolutePath()));
    processo.setStandardInputFile(QProcess::nullDevice());
    // Its output tells why it failed; it writes some errors to each channel.
    processo.setProcessChannelMode(QProcess::MergedChannels);
    TerminarComOPrograma(processo);
    processo.start();
    if (!processo.waitForStarted(-1)) {
        // Qt tells the system's reason in its own words, with the system's message in them.
        const int erro = ErroNoTexto(processo.errorString());
        throw ErroAgenda(erro ? QStringLiteral("Não foi possível iniciar o utilitário de backup do Firebird: %1.")
                                    .arg(CausaDoErro(erro))
                              : QStringLiteral("Não foi possível iniciar o utilitário de backup do Firebird."));
    }
    AguardarTermino(processo);
    if (processo.exitStatus() != QProcess::NormalExit)
        throw ErroAgenda(QStringLiteral("O utilitário de backup do Firebird terminou de forma inesperada."));
    if (processo.exitCode() != 0) {
        const QString causa = CausaDoBackup(QString::fromLocal8Bit(processo.readAll()), destino);
        const QString operacao = opcao == u"-c" ? QStringLiteral("a restauração") : QStringLiteral("o backup");
        throw ErroAgenda(causa.isEmpty()
                             ? QStringLiteral("O Firebird não concluiu %1 (código %2).").arg(operacao).arg(processo.exitCode())
                             : QStringLiteral("O Firebird não concluiu %1: %2.").arg(operacao, causa));
    }
}

} // namespace

void ExecutarGbak(const QString &programaBackup, const QString &banco, const QString &destino)
{
    // The file this process holds open is out of the utility's reach: the
    // program's own engine backs it up.
    if (DM_BaseCriado() && DM_Base().MantidoAberto() && FormaUnica(DM_Base().Banco()) == FormaUnica(banco)) {
        BackupPeloMotor(banco, destino);
        return;
    }
    Gbak(programaBackup, QStringLiteral("-b"), banco, destino);
}

void RestaurarGbak(const QString &programaBackup, const QString &backup, const QString &destino)
{
    Gbak(programaBackup, QStringLiteral("-c"), backup, destino);
}

QString NomeDeBackup(const QString &prefixo, const QDateTime &momento)
{
    const QUuid guid = QUuid::createUuid();
    if (guid.isNull())
        throw ErroAgenda(QStringLiteral("Falha ao identificar o backup."));
    return prefixo + u'-' + momento.toString(QStringLiteral("yyyyMMdd-HHmmss-")) +
           guid.toString(QUuid::WithoutBraces).left(8).toUpper() + QStringLiteral(".fbk");
}

TResultadoBackup GerarBackup(const QString &raiz, const QString &pastaAdicional, const QString &prefixo,
                             const TEscreverBackup &escrever)
{
    TResultadoBackup resultado;
    const QDateTime momento = Relogio::Agora(); // every name below shares this moment
    const QString mes = momento.toString(QStringLiteral("yyyy/MM"));
    const QString pasta = QDir(QFileInfo(raiz).absoluteFilePath()).filePath(mes);
    QDir().mkpath(pasta); // a folder that could not be made fails the writing below

    const QString nome = NomeDeBackup(prefixo, momento);
    resultado.Arquivo = QDir(pasta).filePath(nome);

    const QString temporario = resultado.Arquivo + QStringLiteral(".tmp");
    try {
        escrever(temporario);
        const QFileInfo escrito(temporario);
        // A missing file is left to the rename, which reports it.
        if (escrito.exists() && escrito.size() == 0)
            throw ErroAgenda(QStringLiteral("O Firebird gerou um arquivo de backup vazio."));
        Renomear(temporario, resultado.Arquivo, {QStringLiteral("o backup"), QStringLiteral("ao backup")});
    } catch (...) {
        QFile::remove(temporario);
        throw;
    }

    if (pastaAdicional.trimmed().isEmpty())
        return resultado;
    try {
        CopiarBackup(resultado.Arquivo, QDir(pastaAdicional).filePath(mes), nome);
    } catch (const ErroAgenda &falha) {
        resultado.Aviso = QStringLiteral("A segunda cópia falhou. ") + falha.Mensagem();
    }
    return resultado;
}

void RemoverBackupsInterrompidos(const QString &raiz, const QString &prefixo)
{
    const QRegularExpression temporario(u'^' + QRegularExpression::escape(prefixo) +
                                        QStringLiteral("-\\d{8}-\\d{6}-[0-9A-F]{8}\\.fbk\\.tmp$"));
    const QRegularExpression ano(QStringLiteral("^\\d{4}$")), mes(QStringLiteral("^\\d{2}$"));
    const QDir pasta(raiz);
    for (const QString &nomeAno : pasta.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!ano.match(nomeAno).hasMatch())
            continue;
        const QDir doAno(pasta.filePath(nomeAno));
        for (const QString &nomeMes : doAno.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (!mes.match(nomeMes).hasMatch())
                continue;
            const QDir doMes(doAno.filePath(nomeMes));
            // One that cannot be removed now is tried again at the next start.
            for (const QString &arquivo : doMes.entryList(QDir::Files | QDir::Hidden))
                if (temporario.match(arquivo).hasMatch())
                    QFile::remove(doMes.filePath(arquivo));
        }
    }
}

QString PastaBackupBanco(const QString &banco)
{
    return QDir(QFileInfo(banco).absolutePath()).filePath(QStringLiteral("Backup"));
}

TResultadoBackup GerarBackupFirebirdLocal(const QString &banco, const QString &programaBackup,
                                          const QString &pastaAdicional, const QString &prefixo)
{
    if (!QFileInfo(programaBackup).isFile())
        throw ErroAgenda(QStringLiteral("O utilitário de backup do Firebird não foi encontrado."));
    return GerarBackup(PastaBackupBanco(banco), pastaAdicional, prefixo,
                       [banco, programaBackup](const QString &destino) { ExecutarGbak(programaBackup, banco, destino); });
}
