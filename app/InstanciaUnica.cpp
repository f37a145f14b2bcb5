#include "app/InstanciaUnica.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <cerrno>

namespace {

const QString NomeSessao = QStringLiteral("Varek.QuadrivoDesk");
const QByteArray Pedido = "ativar\n";
constexpr char Ativada = '1';
constexpr char SemJanela = '0';

} // namespace

TInstanciaUnica::TInstanciaUnica(const QString &pastaSessao, QObject *parent)
    : QObject(parent), FPasta(pastaSessao), FTrava(QDir(pastaSessao).filePath(NomeSessao + QStringLiteral(".lock")))
{
}

TInstanciaUnica::~TInstanciaUnica()
{
    Liberar();
}

QString TInstanciaUnica::PastaDaSessao()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

TAssuncaoSessao TInstanciaUnica::Assumir()
{
    // Without a runtime folder the lock would land in whatever folder is current.
    if (FPasta.isEmpty()) {
        FErroPasta = ENOENT;
        return asSemPasta;
    }
    switch (FTrava.Assumir()) {
    case etAssumida:
        break;
    case etEmUso:
        return asOutraCopia;
    case etFalhou:
        FErroPasta = FTrava.Erro();
        return asSemPasta;
    }
    // Holding the lock, any socket file left here belongs to a dead copy.
    const QString endereco = QDir(FPasta).filePath(NomeSessao);
    QLocalServer::removeServer(endereco);
    FServidor = std::make_unique<QLocalServer>();
    FServidor->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServidor.get(), &QLocalServer::newConnection, this, &TInstanciaUnica::Atender);
    // Without the socket a later copy still finds the lock and ends; it only
    // cannot bring this copy forward.
    FServidor->listen(endereco);
    return asPrimeira;
}

void TInstanciaUnica::Liberar()
{
    FServidor.reset();
    FTrava.Liberar();
}

void TInstanciaUnica::AoPedirAtivacao(std::function<bool()> ativar)
{
    FAtivar = std::move(ativar);
}

void TInstanciaUnica::Atender()
{
    while (QLocalSocket *conexao = FServidor->nextPendingConnection()) {
        connect(conexao, &QLocalSocket::disconnected, conexao, &QObject::deleteLater);
        connect(conexao, &QLocalSocket::readyRead, this, [this, conexao] {
            if (!conexao->canReadLine())
                return;
            const bool ativada = conexao->readLine() == Pedido && FAtivar && FAtivar();
            conexao->write(QByteArray(1, ativada ? Ativada : SemJanela));
            conexao->disconnectFromServer();
        });
    }
}

TRespostaAtivacao TInstanciaUnica::PedirAtivacao(int esperaMs) const
{
    QLocalSocket conexao;
    conexao.connectToServer(QDir(FPasta).filePath(NomeSessao));
    if (!conexao.waitForConnected(esperaMs))
        return raSemResposta;
    conexao.write(Pedido);
    if (!conexao.waitForBytesWritten(esperaMs))
        return raSemResposta;
    // The answer may arrive together with the first copy closing the socket.
    while (conexao.bytesAvailable() < 1)
        if (!conexao.waitForReadyRead(esperaMs) && conexao.bytesAvailable() < 1)
            return raSemResposta;
    return conexao.read(1).at(0) == Ativada ? raAtivada : raSemJanela;
}
