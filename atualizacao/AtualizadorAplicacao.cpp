#include "AtualizadorAplicacao.h"

#include "AssinaturaAtualizacao.h"
#include "DataHoraDos.h"
#include "ErroAgenda.h"
#include "IntervaloEspera.h"
#include "PacoteAtualizacao.h"
#include "VersaoAtualizacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTimer>
#include <QUrl>

namespace {

const QString PastaPacote = QStringLiteral("pacote");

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
    if (FEmAndamento)
        throw ErroAgenda(QStringLiteral("Uma consulta de atualização já está em andamento."));
    if (Params.size() < 4)
        throw ErroAgenda(QStringLiteral("Os parâmetros da atualização estão incompletos."));
    FEmAndamento = true;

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
    if (!QDir(FPastaPrograma).mkpath(QStringLiteral("tmp"))) {
        QTimer::singleShot(0, this, [this] { Falhar(ueControlFile); });
        return;
    }
    Baixar(controle, Temporario(Params[3]), TamanhoMaximoControle, true,
           [this](bool recebido) { ControleRecebido(recebido); });
}

void TEvAppUpdate::Baixar(const QUrl &endereco, const QString &destino, qint64 limite, bool limitarTotal,
                          std::function<void(bool)> fim)
{
    auto *arquivo = new QFile(destino);
    arquivo->remove();
    if (!arquivo->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        delete arquivo;
        QTimer::singleShot(0, this, [fim] { fim(false); });
        return;
    }
    QNetworkRequest pedido(endereco);
    pedido.setTransferTimeout(LimiteRedeMs); // no byte for this long ends the step
    QNetworkReply *resposta = FRede->get(pedido);
    arquivo->setParent(resposta);
    // The file goes with the reply. Unless it was handed to `fim` whole, it
    // goes from tmp/ too, whatever ended the download: a failure, or the
    // program quitting in the middle.
    auto entregue = std::make_shared<bool>(false);
    connect(arquivo, &QObject::destroyed, [destino, entregue] {
        if (!*entregue)
            QFile::remove(destino);
    });
    auto excedido = std::make_shared<bool>(false);
    if (limitarTotal) // a channel that trickles bytes is still bounded
        QTimer::singleShot(LimiteRedeMs, resposta, [resposta] { resposta->abort(); });
    connect(resposta, &QNetworkReply::readyRead, this, [resposta, arquivo, limite, excedido] {
        const QByteArray dados = resposta->readAll();
        if (*excedido || arquivo->pos() + dados.size() > limite || arquivo->write(dados) != dados.size()) {
            *excedido = true;
            resposta->abort();
        }
    });
    connect(resposta, &QNetworkReply::finished, this, [resposta, arquivo, excedido, entregue, destino, fim] {
        const bool recebido = resposta->error() == QNetworkReply::NoError && !*excedido && arquivo->flush();
        arquivo->close();
        resposta->deleteLater();
        *entregue = recebido;
        if (!recebido)
            QFile::remove(destino);
        fim(recebido);
    });
}

void TEvAppUpdate::ControleRecebido(bool recebido)
{
    const QString arquivo = Temporario(Params[3]);
    TControleAtualizacao controle;
    const std::optional<TEvUpdateError> erro = recebido ? LerArquivoControle(arquivo, controle) : ueControlFile;
    QFile::remove(arquivo);
    if (erro)
        return Falhar(*erro);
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
           controle.PkgSize, false, [this](bool chegou) { PacoteRecebido(chegou); });
}

void TEvAppUpdate::PacoteRecebido(bool recebido)
{
    const bool valido = recebido && Verificar();
    QFile::remove(Temporario(FControle.FileName + PackageExtension));
    QDir(Temporario(PastaPacote)).removeRecursively();
    if (!valido)
        return Falhar(ueApplicationFile);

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
    // passed every check, so tmp/ never holds an unverified program.
    QDir pacote(Temporario(PastaPacote));
    pacote.removeRecursively();
    if (!pacote.mkpath(QStringLiteral(".")))
        return false;
    const QString nome = FControle.FileName;
    if (!DesempacotarPacote(Temporario(nome + PackageExtension), pacote.path(), nome, FControle.Size))
        return false;
    const QString programa = pacote.filePath(nome);
    QFile assinatura(pacote.filePath(NomeAssinatura(nome)));
    if (QFileInfo(programa).size() != FControle.Size || !assinatura.open(QIODevice::ReadOnly) ||
        !AssinaturaValida(programa, assinatura.read(TamanhoAssinatura + 1), FChavePublica))
        return false;
    QFile arquivo(programa);
    return arquivo.setPermissions(arquivo.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                  QFileDevice::ExeOther) &&
           arquivo.rename(Temporario(nome));
}

void TEvAppUpdate::Falhar(TEvUpdateError erro)
{
    FEmAndamento = false;
    emit OnError(erro);
}
