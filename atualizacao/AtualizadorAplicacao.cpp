#include "atualizacao/AtualizadorAplicacao.h"

#include "atualizacao/AssinaturaAtualizacao.h"
#include "atualizacao/DataHoraDos.h"
#include "atualizacao/IntervaloEspera.h"
#include "atualizacao/PacoteAtualizacao.h"
#include "atualizacao/VersaoAtualizacao.h"
#include "core/ArquivoDuravel.h"
#include "core/ErroAgenda.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <fcntl.h>

namespace {

const QString PastaPacote = QStringLiteral("pacote");

// One download in progress, shared by the reply's handlers.
struct TBaixando {
    // Owned here and shared by the reply's handlers; finished closes and frees it before the file
    // is removed or handed on.
    std::unique_ptr<TDescritorArquivo> Arquivo;
    qint64 Recebidos = 0;
    bool Excedido = false;
    // The errno of a failed write or close, 0 while there is none.
    int ErroDisco = 0;
    bool Entregue = false; // handed to `fim` whole
};

} // namespace

TEvAppUpdate::TEvAppUpdate(const QString &pastaPrograma, const QString &chavePublica, QObject *dono)
    : QObject(dono), FPastaPrograma(pastaPrograma), FChavePublica(chavePublica), FRede(new QNetworkAccessManager(this))
{
}

QString TEvAppUpdate::NomeMover()
{
#ifdef Q_OS_WIN
    return QStringLiteral("QuadrivoAtualizador.exe");
#else
    return QStringLiteral("QuadrivoAtualizador");
#endif
}

QString TEvAppUpdate::GetCurrentVersion() const
{
    return Params.size() > 1 ? Params[1] : QString();
}

QString TEvAppUpdate::Temporario(const QString &nome) const
{
    return QDir(FPastaPrograma).filePath(QStringLiteral("tmp/") + nome);
}

void TEvAppUpdate::Execute()
{
    // Both refusals throw before FEmAndamento is set, so they leave the component's state as it
    // was.
    if (FEmAndamento)
        throw ErroAgenda(QStringLiteral("Uma consulta de atualização já está em andamento."));
    if (Params.size() < 4)
        throw ErroAgenda(QStringLiteral("Os parâmetros da atualização estão incompletos."));
    FEmAndamento = true;

    // File names are appended directly to the channel, so it must end in a slash: "canal" becomes
    // "canal/".
    FCanal = Params[2].trimmed();
    if (!FCanal.endsWith(u'/'))
        FCanal += u'/';
    const QUrl controle(FCanal + Params[3], QUrl::StrictMode);
    const bool web = controle.scheme() == u"https" || controle.scheme() == u"http";
    if (!controle.isValid() || !web || controle.host().isEmpty()) {
        // The event comes after Execute has returned, as it does for every other outcome.
        QTimer::singleShot(0, this, [this] { Falhar(ueInvalidURL); });
        return;
    }
    try {
        CriarPasta(QDir(FPastaPrograma).filePath(QStringLiteral("tmp")));
    } catch (const ErroArquivo &falha) {
        // The errno is copied into the lambda because the exception is gone by the time the timer
        // fires.
        QTimer::singleShot(0, this, [this, erro = falha.Erro()] { Falhar(ueControlFile, erro); });
        return;
    }
    Baixar(controle, Temporario(Params[3]), TamanhoMaximoControle, true,
           [this](bool recebido, int erroDisco) { ControleRecebido(recebido, erroDisco); });
}

void TEvAppUpdate::Baixar(const QUrl &endereco, const QString &destino, qint64 limite, bool limitarTotal,
                          std::function<void(bool, int)> fim)
{
    auto baixando = std::make_shared<TBaixando>();
    // O_EXCL below refuses an existing file, so a leftover from an earlier run has to go first.
    QFile::remove(destino);
    try {
        baixando->Arquivo = std::make_unique<TDescritorArquivo>(destino, O_WRONLY | O_CREAT | O_EXCL);
    } catch (const ErroArquivo &falha) {
        // Deferred, so that `fim` runs after Baixar has returned, as it does for a network result.
        QTimer::singleShot(0, this, [fim, erro = falha.Erro()] { fim(false, erro); });
        return;
    }
    QNetworkRequest pedido(endereco);
    pedido.setTransferTimeout(LimiteRedeMs); // no byte for this long ends the step
    QNetworkReply *resposta = FRede->get(pedido);
    // Unless it was handed to `fim` whole, the file goes from tmp/ with the
    // reply, whatever ended the download: a failure, or the program quitting
    // in the middle.
    connect(resposta, &QObject::destroyed, [destino, baixando] {
        // The handler has no context object, so it still runs when the component itself is being
        // destroyed and takes its replies with it.
        if (!baixando->Entregue)
            QFile::remove(destino);
    });
    // The transfer timeout starts again with incoming data, so it does not bound the whole
    // download. This second timer does, for the control file; the package may take longer as long
    // as data keeps coming. With the reply as context, the timer dies with it.
    if (limitarTotal) // a channel that trickles bytes is still bounded
        QTimer::singleShot(LimiteRedeMs, resposta, [resposta] { resposta->abort(); });
    connect(resposta, &QNetworkReply::readyRead, this, [resposta, baixando, limite] {
        const QByteArray dados = resposta->readAll();
        if (baixando->Excedido || baixando->ErroDisco)
            return;
        // Checked before writing, so the file never grows past the limit: with a limit of 1000 and
        // 900 received, 100 more bytes are accepted and 200 more abort the download. A shorter
        // file is not refused here.
        if (baixando->Recebidos + dados.size() > limite) {
            baixando->Excedido = true;
            resposta->abort();
            return;
        }
        try {
            baixando->Arquivo->Escrever(dados.constData(), dados.size());
            baixando->Recebidos += dados.size();
        } catch (const ErroArquivo &falha) {
            // Must be set before abort, which emits finished at once; that handler reads this
            // value and passes it to `fim`.
            baixando->ErroDisco = falha.Erro();
            resposta->abort();
        }
    });
    connect(resposta, &QNetworkReply::finished, this, [resposta, baixando, destino, fim] {
        bool recebido = resposta->error() == QNetworkReply::NoError && !baixando->Excedido && !baixando->ErroDisco;
        try {
            // Closing can report a disk error too, so the download counts as received just when
            // this also succeeds.
            if (recebido)
                baixando->Arquivo->Fechar();
        } catch (const ErroArquivo &falha) {
            baixando->ErroDisco = falha.Erro();
            recebido = false;
        }
        baixando->Arquivo.reset();
        resposta->deleteLater();
        // Set before the reply is destroyed: deleteLater acts once control is back in the event
        // loop, and the destroyed handler then leaves a delivered file alone.
        baixando->Entregue = recebido;
        if (!recebido)
            QFile::remove(destino);
        fim(recebido, baixando->ErroDisco);
    });
}

void TEvAppUpdate::ControleRecebido(bool recebido, int erroDisco)
{
    if (!recebido)
        return Falhar(ueControlFile, erroDisco);
    const QString arquivo = Temporario(Params[3]);
    TControleAtualizacao controle;
    std::optional<TEvUpdateError> erro;
    int erroLeitura = 0;
    try {
        erro = LerArquivoControle(arquivo, controle);
    } catch (const ErroArquivo &falha) {
        erro = ueControlFile;
        erroLeitura = falha.Erro();
    }
    QFile::remove(arquivo);
    if (erro)
        return Falhar(*erro, erroLeitura);
    // The package may only bring the program file itself.
    if (controle.FileName != Params[0])
        return Falhar(ueControlFile);
    FControle = controle;

    if (!VersaoMaisNova(controle.Version, GetCurrentVersion())) {
        FEmAndamento = false;
        emit OnAppIsUpdated();
        return;
    }
    const QFileInfo programa(QDir(FPastaPrograma).filePath(Params[0]));
    TEvUpdateFlags flags = ufVersion;
    if (programa.size() != controle.Size)
        flags |= ufSize;
    if (DataHoraDos(programa.lastModified()) < controle.Datetime)
        flags |= ufDatetime;
    bool continuar = true;
    emit OnNewVersion(flags, controle.Informacoes, controle.Version, controle.Size, controle.Datetime, continuar);
    if (!continuar) {
        FEmAndamento = false;
        return;
    }
    Baixar(QUrl(FCanal + controle.FileName + PackageExtension), Temporario(controle.FileName + PackageExtension),
           controle.PkgSize, false, [this](bool chegou, int erroDoPacote) { PacoteRecebido(chegou, erroDoPacote); });
}

void TEvAppUpdate::PacoteRecebido(bool recebido, int erroDisco)
{
    bool valido = false;
    try {
        // A false result means a failed download or content that did not pass; a disk failure
        // arrives as an exception and supplies the errno.
        valido = recebido && Verificar();
    } catch (const ErroArquivo &falha) {
        erroDisco = falha.Erro();
    }
    // Neither the package nor the unpacking folder is needed after the check, since a program that
    // passed has already been moved out to tmp/.
    QFile::remove(Temporario(FControle.FileName + PackageExtension));
    QDir(Temporario(PastaPacote)).removeRecursively();
    if (!valido) {
        // A rename whose folder did not reach the disk leaves a program that
        // nobody will move, and that may not be there after a power cut.
        QFile::remove(Temporario(FControle.FileName));
        return Falhar(ueApplicationFile, erroDisco);
    }

    // The mover reads these by position: this process's id, the wait in seconds, the program
    // folder and the file name. It starts detached so that it outlives this process.
    const QStringList argumentos{QString::number(QCoreApplication::applicationPid()),
                                 QString::number(IntervaloEspera(WaitInterval)), FPastaPrograma, FControle.FileName};
    if (!QProcess::startDetached(QDir(FPastaPrograma).filePath(NomeMover()), argumentos, FPastaPrograma)) {
        QFile::remove(Temporario(FControle.FileName)); // no pending update that nobody will move
        return Falhar(ueUpdateError);
    }
    FEmAndamento = false;
    emit OnRequestLogout();
}

bool TEvAppUpdate::Verificar()
{
    // Unpacked into its own folder, the program reaches tmp/ only once it
    // passed every check and is on disk, so tmp/ never holds an unverified
    // program, nor half of one after a power cut.
    QDir pacote(Temporario(PastaPacote));
    // Clears what an interrupted run may have left, so that the checks below see files from this
    // package.
    pacote.removeRecursively();
    CriarPasta(pacote.path());
    const QString nome = FControle.FileName;
    if (!DesempacotarPacote(Temporario(nome + PackageExtension), pacote.path(), nome, FControle.Size))
        return false;
    const QString programa = pacote.filePath(nome);
    // The cheap size comparison comes first and spares reading the whole program for the
    // signature. The read limit is 64 + 1 = 65, and AssinaturaValida refuses a signature that is
    // not exactly 64 bytes.
    if (QFileInfo(programa).size() != FControle.Size ||
        !AssinaturaValida(programa, LerArquivo(pacote.filePath(NomeAssinatura(nome)), TamanhoAssinatura + 1),
                          FChavePublica))
        return false;
    SubstituirArquivo(programa, Temporario(nome));
    return true;
}

void TEvAppUpdate::Falhar(TEvUpdateError erro, int erroDisco)
{
    // State is settled before the event: the receiver can read ErroDeDisco and may call Execute
    // again. A failure without an errno stores 0, replacing the value of an earlier one.
    FEmAndamento = false;
    FErroDisco = erroDisco;
    emit OnError(erro);
}
