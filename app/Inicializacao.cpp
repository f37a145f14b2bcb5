#include "Inicializacao.h"

#include "AgendaBanco.h"
#include "CursorEspera.h"
#include "Aparencia.h"
#include "DiscoLocal.h"
#include "EncerramentoPorSinal.h"
#include "ErroAgenda.h"
#include "EsquemaBanco.h"
#include "ExibirMensagem.h"
#include "FbBiblioteca.h"
#include "InstanciaUnica.h"
#include "Principal.h"
#include "Splash.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

constexpr int TempoMinimoSplashMs = 650;

bool &Reinicio()
{
    static bool solicitado = false;
    return solicitado;
}

std::unique_ptr<TfSplash> SplashDoAmbiente()
{
    if (!SplashSolicitado(qgetenv("VAREK_AGENDA_SEM_SPLASH")))
        return nullptr;
    auto splash = std::make_unique<TfSplash>(QStringLiteral("Quadrivo"), QStringLiteral(QUADRIVO_VERSAO));
    splash->Exibir();
    return splash;
}

// A stored appearance that cannot be read or applied never stops the start.
void AplicarAparenciaGuardada()
{
    try {
        AplicarAparencia(CarregarAparencia());
    } catch (const std::exception &) {
        AplicarEstiloSimples();
    }
}

void ReiniciarPrograma()
{
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1),
                                 QDir::currentPath()))
        ExibirMensagem(nullptr, QStringLiteral("O tema foi salvo. Abra a Agenda novamente para aplicar a aparência."),
                       mtInformacao, mbOK);
}

// The first copy's main loop; the lock is given up before any restart so the
// new process finds itself the first copy.
void ExecutarPrimeiraInstancia(TInstanciaUnica &instancia)
{
    instancia.AoPedirAtivacao(AtivarJanelaPrincipal);
    std::unique_ptr<TfPrincipal> principal =
        IniciarAgenda(QCoreApplication::arguments().mid(1), QCoreApplication::applicationDirPath());
    if (!principal)
        return;
    EncerrarAoReceberSinal();
    principal->show();
    QApplication::exec();
    principal.reset();
    instancia.Liberar();
    if (ReinicioSolicitado())
        ReiniciarPrograma();
}

} // namespace

void PrepararFirebird(const QString &pastaPrograma)
{
    const QDir programa(QFileInfo(pastaPrograma).absoluteFilePath());
    if (!DiscoLocalFixo(LerFatosDisco(programa.path())))
        throw ErroAgenda(QStringLiteral("A Quadrivo precisa ser instalada e usada em disco local."));

    const QDir firebird(programa.filePath(QStringLiteral("Firebird")));
    if (!QFileInfo::exists(firebird.filePath(QStringLiteral("plugins/libEngine12.so"))) ||
        !QFileInfo::exists(firebird.filePath(QStringLiteral("firebird.conf"))))
        throw ErroAgenda(QStringLiteral("O Firebird Embedded da Agenda está incompleto. Reinstale a Agenda."));

    if (!qputenv("FIREBIRD", QFile::encodeName(firebird.path())))
        throw ErroAgenda(qt_error_string());

    AbrirBanco(programa.filePath(QStringLiteral("BD/Agenda.fdb")), firebird.filePath(QStringLiteral("libfbclient.so")));
    AplicarCargaInicial();
}

std::unique_ptr<TfPrincipal> IniciarAgenda(const QStringList &argumentos, const QString &pastaPrograma)
{
    std::unique_ptr<TfSplash> splash = SplashDoAmbiente();
    try {
        if (!argumentos.isEmpty())
            throw ErroAgenda(QStringLiteral("A Quadrivo usa a base local da instalação."));
        PrepararFirebird(pastaPrograma);
        if (splash)
            splash->AguardarTempoMinimo(TempoMinimoSplashMs);
        splash.reset();
        AplicarAparenciaGuardada();
        return std::make_unique<TfPrincipal>();
    } catch (const std::exception &erro) {
        splash.reset();
        ExibirMensagem(nullptr, QStringLiteral("Não foi possível abrir a Agenda.\n") + QString::fromUtf8(erro.what()),
                       mtErro, mbOK);
        return nullptr;
    }
}

bool AtivarJanelaPrincipal()
{
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        if (!qobject_cast<TfPrincipal *>(janela))
            continue;
        janela->setWindowState(janela->windowState() & ~Qt::WindowMinimized);
        janela->show();
        janela->raise();
        janela->activateWindow();
        return true;
    }
    return false;
}

void SolicitarReinicio()
{
    Reinicio() = true;
}

bool ReinicioSolicitado()
{
    return Reinicio();
}

int ExecutarAgenda(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quadrivo"));
    TCursorEspera::Instalar([] { QApplication::setOverrideCursor(Qt::WaitCursor); },
                            [] { QApplication::restoreOverrideCursor(); });
    AplicarEstiloSimples();
    {
        TInstanciaUnica instancia;
        if (instancia.Assumir())
            ExecutarPrimeiraInstancia(instancia);
        else if (!instancia.PedirAtivacao())
            ExibirMensagem(nullptr, QStringLiteral("A agenda já está aberta nesta sessão."), mtInformacao, mbOK);
    }
    // The engine's threads must stop before the process ends.
    FbBiblioteca::EncerrarTodas();
    return 0;
}
