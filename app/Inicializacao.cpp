#include "app/Inicializacao.h"

#include "app/AvisoEsperaServidor.h"
#include "app/DiscoLocal.h"
#include "app/EncerramentoPorSinal.h"
#include "app/EntradaServidor.h"
#include "app/InstanciaUnica.h"
#include "app/Principal.h"
#include "app/Splash.h"
#include "app/TraducaoQt.h"
#include "app/TravaArquivo.h"
#include "core/AparenciaLembrada.h"
#include "core/ArquivoConexao.h"
#include "core/CausaErro.h"
#include "core/ErroAgenda.h"
#include "forms/Aparencia.h"
#include "forms/ExibirMensagem.h"
#include "instalacao/Instalacao.h"
#include "storage/AgendaBackup.h"
#include "storage/AgendaBanco.h"
#include "storage/CursorEspera.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/PrimeiraTela.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

constexpr int TempoMinimoSplashMs = 650;

// The embedded engine opens its database, lock and monitoring files in this
// process, and when an open fails inside its own clean-up it aborts the
// process instead of reporting. The soft limit on open files is the one such
// failure a program can make rare: it rises to what the system allows.
void AmpliarLimiteDeArquivos()
{
    rlimit limite{};
    if (getrlimit(RLIMIT_NOFILE, &limite) == 0 && limite.rlim_cur < limite.rlim_max) {
        limite.rlim_cur = limite.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limite);
    }
}

// The database's lock, held from the start until the engine has let the
// database go: one process at a time works on a database.
std::unique_ptr<TTravaArquivo> &TravaBanco()
{
    static std::unique_ptr<TTravaArquivo> trava;
    return trava;
}

// The lock sits beside the real file, so that two program folders reaching
// one database through a link share it.
QString CaminhoTravaBanco(const QString &banco)
{
    const QFileInfo real(QFileInfo(banco).canonicalFilePath());
    return real.dir().filePath(real.completeBaseName() + QStringLiteral(".lock"));
}

void AssumirBanco(const QString &banco)
{
    const QString caminho = CaminhoTravaBanco(banco);
    if (!TravaBanco() || TravaBanco()->Caminho() != caminho)
        TravaBanco() = std::make_unique<TTravaArquivo>(caminho);
    switch (TravaBanco()->Assumir()) {
    case etAssumida:
        return;
    case etEmUso:
        throw ErroAgenda(QStringLiteral("A Agenda desta pasta já está aberta em outra sessão ou por outro usuário; "
                                        "feche-a lá antes de abri-la aqui."));
    case etFalhou:
        throw ErroAgenda(QStringLiteral("Não foi possível criar o arquivo %1: %2.")
                             .arg(QDir::toNativeSeparators(caminho), CausaDoErro(TravaBanco()->Erro())));
    }
}

void LiberarBanco()
{
    TravaBanco().reset();
}

bool &Reinicio()
{
    static bool solicitado = false;
    return solicitado;
}

std::unique_ptr<TfSplash> SplashDoAmbiente()
{
    if (!SplashSolicitado(qgetenv("VAREK_AGENDA_SEM_SPLASH")))
        return nullptr;
    auto splash = std::make_unique<TfSplash>(QStringLiteral("Quadrivo"), VersaoPrograma());
    splash->Exibir();
    return splash;
}

// Before the database opens (the login on a server, a message on a failed
// start) the look is the one this folder last ran with.
void AplicarAparenciaLembrada(const QString &pastaPrograma)
{
    if (!AplicarEstilo(LerAparenciaLembrada(pastaPrograma)))
        AplicarEstiloSimples();
}

// A stored appearance that cannot be read or applied never stops the start.
void AplicarAparenciaGuardada(const QString &pastaPrograma)
{
    try {
        AplicarAparencia(CarregarAparencia());
    } catch (const std::exception &) {
        AplicarEstiloSimples();
    }
    LembrarAparencia(pastaPrograma, EstiloAtivo());
}

void ReiniciarPrograma(const QStringList &argumentos)
{
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), argumentos, QDir::currentPath()))
        ExibirMensagem(nullptr, QStringLiteral("O tema foi salvo. Abra a Agenda novamente para aplicar a aparência."),
                       mtInformacao, mbOK);
}

// The first copy's main loop; `aviso`, when not empty, is shown over the
// main window first, where the session's signals already reach it.
void ExecutarPrimeiraInstancia(TInstanciaUnica &instancia, const QStringList &argumentos, const QString &aviso)
{
    instancia.AoPedirAtivacao(AtivarJanelaPrincipal);
    std::unique_ptr<TfPrincipal> principal = IniciarAgenda(argumentos, QCoreApplication::applicationDirPath());
    if (!principal || EncerramentoSolicitado())
        return;
    principal->show();
    // Timing the start (the bench): the run ends once the main window has painted.
    if (qEnvironmentVariableIsSet("QUADRIVO_SAIR_APOS_ABRIR")) {
        principal->repaint();
        return;
    }
    if (!aviso.isEmpty())
        ExibirMensagem(principal.get(), aviso, mtAviso, mbOK);
    if (!EncerramentoSolicitado())
        QApplication::exec();
}

// Why the session's folder could not hold the single-instance lock.
QString AvisoSemPastaDaSessao(const TInstanciaUnica &instancia)
{
    return QStringLiteral("A Agenda abriu, mas a pasta da sessão %1 não pode ser usada (%2), e uma nova "
                          "abertura não trará esta janela à frente.")
        .arg(QDir::toNativeSeparators(instancia.Pasta()), CausaDoErro(instancia.ErroPasta()));
}

} // namespace

bool PrepararFirebird(const QString &pastaPrograma)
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
    const QString biblioteca = firebird.filePath(QStringLiteral("libfbclient.so"));

    // On a server the database is shared by every desk: no local lock, and
    // its backups are not made from here.
    if (const std::optional<TAlvoConexao> servidor = LerArquivoConexao(programa.path())) {
        if (!EntrarNoServidor(*servidor, programa.path(), biblioteca))
            return false;
        AplicarCargaInicial();
        return true;
    }

    const QString banco = programa.filePath(QStringLiteral("BD/Agenda.fdb"));
    // A missing database is reported by its opening below.
    if (QFileInfo::exists(banco))
        AssumirBanco(banco);
    AbrirBancoDoPrograma(banco, biblioteca);
    // Holding the lock, no other process makes backups of this database.
    TDisponibilidade disponibilidade;
    QString pastaAdicional;
    CarregarParametros(disponibilidade, pastaAdicional);
    RemoverBackupsInterrompidosAgenda(banco, pastaAdicional);
    AplicarCargaInicial();
    return true;
}

std::unique_ptr<TfPrincipal> IniciarAgenda(const QStringList &argumentos, const QString &pastaPrograma)
{
    AplicarAparenciaLembrada(pastaPrograma);
    std::unique_ptr<TfSplash> splash = SplashDoAmbiente();
    // A session that ends during the start (the server's login open, say)
    // ends it too; the opening under way finishes first, as nothing here
    // waits on an event loop meanwhile.
    EncerrarAoReceberSinal();
    try {
        if (!argumentos.isEmpty())
            throw ErroAgenda(QStringLiteral("A Quadrivo usa a base local da instalação."));
        if (!PrepararFirebird(pastaPrograma) || EncerramentoSolicitado())
            return nullptr;
        TPrimeiraTela primeiraTela = TPrimeiraTela::Ler();
        if (splash)
            splash->AguardarTempoMinimo(TempoMinimoSplashMs);
        splash.reset();
        AplicarAparenciaGuardada(pastaPrograma);
        return std::make_unique<TfPrincipal>(nullptr, std::move(primeiraTela));
    } catch (const std::exception &erro) {
        DM_Base().Soltar(); // another program may open the file the start could not use
        LiberarBanco();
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
    // Before QApplication starts any thread, so that every thread inherits them.
    AdiarSinaisDeEncerramento();
    AmpliarLimiteDeArquivos();
    // Read before QApplication takes its own options (-platform, -style,
    // -reverse...) out of argv: the program accepts no argument at all.
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos.append(QString::fromLocal8Bit(argv[i]));
    QApplication aplicacao(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quadrivo"));
    InstalarTraducaoQt(aplicacao);
    TCursorEspera::Instalar([] { QApplication::setOverrideCursor(Qt::WaitCursor); },
                            [] { QApplication::restoreOverrideCursor(); });
    InstalarEsperaServidor();
    AplicarEstiloSimples();
    {
        TInstanciaUnica instancia;
        switch (instancia.Assumir()) {
        case asSemPasta:
            // The database's own lock still keeps a second copy away from the
            // data; only bringing a running copy forward is lost.
            ExecutarPrimeiraInstancia(instancia, argumentos, AvisoSemPastaDaSessao(instancia));
            break;
        case asPrimeira:
            ExecutarPrimeiraInstancia(instancia, argumentos, {});
            break;
        case asOutraCopia:
            EncerrarAoReceberSinal();
            if (instancia.PedirAtivacao() != raAtivada)
                ExibirMensagem(nullptr, QStringLiteral("A agenda já está aberta nesta sessão."), mtInformacao, mbOK);
            break;
        }
    }
    // The engine's threads must stop before the process ends, and the engine
    // must let go of the database before a restarted copy opens it; the
    // session's lock is already released and the database's goes once the
    // engine is done, so that copy finds itself the first one.
    DM_Base().Soltar();
    EncerrarBibliotecasCliente();
    LiberarBanco();
    if (ReinicioSolicitado())
        ReiniciarPrograma(argumentos);
    return 0;
}
