// A desk far from its server: the start, the editor, a save, a change of
// day, the history and a conclusion, each timed and its round trips counted,
// on a book of 50,000 appointments on the private server scripts/bench.sh
// starts, reached through a relay (TRetransmissor) that delays each direction
// by half the given round trip. The main port crosses the relay's count; the
// events' port crosses it too (the client reaches it on the host it
// connected to) but is not counted. Each figure prints, at rtt_ms=50 and
// rtt_ms=0:
//   NAME rtt_ms=<r> N=50000 ms=<median> pedidos=<median> conexoes=<median>
// where pedidos are the round trips the desk waited for on the main port and
// conexoes the attachments it opened (each a TCP connection, whose
// handshake the relay charges one round trip more). With
// QUADRIVO_BENCH_CENSO set, every counted request of the last run at the
// slow link goes to the error output: its connection, when it left and its
// first bytes (past the connection's first packets the wire is encrypted:
// the connection and the time are what tells the work apart), and the
// start's requests and attachments after each of its steps (censo_passo).
#include "bench/AgendaDeMedicao.h"
#include "bench/Figuras.h"
#include "bench/Medicao.h"
#include "bench/ServidorDeMedicao.h"

#include "app/Principal.h"
#include "core/Relogio.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/PrimeiraTela.h"
#include "tests/apoio/MesaDeTeste.h"
#include "tests/apoio/RetransmissorDeTeste.h"
#include "tests/apoio/ServidorDeTeste.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr int TotalVisitas = 50000;
// Ten years of history up to two months of bookings ahead.
constexpr int DiasDeHistorico = 3650;
constexpr int DiasAFrente = 60;
const int IdasEVoltas[] = {50, 0};
// Another loopback address than the link tests' relay, which may run beside.
const QString HostDaRede = QStringLiteral("127.0.0.3");

// The private server's events port, from its configuration.
int PortaAuxiliarDoServidor()
{
    QFile conf(ServidorDeTeste::Pasta() + QStringLiteral("/raiz/firebird.conf"));
    if (conf.open(QIODevice::ReadOnly))
        for (const QByteArray &linha : conf.readAll().split('\n'))
            if (linha.startsWith("RemoteAuxPort = "))
                return linha.mid(16).trimmed().toInt();
    throw std::runtime_error("o servidor privado não informou sua porta de eventos");
}

void Esperar(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

// One run's figures.
struct TAmostra {
    double Ms = 0;
    int Pedidos = 0, Conexoes = 0;
    qint64 BytesServidor = 0, BytesMesa = 0;
};

// A database of the figure's own on the private server, holding the book,
// and the relay the desk reaches it through.
class TMesaRemota
{
public:
    explicit TMesaRemota(const char *figura)
        : FFigura(figura), FServidor(figura), FTotal(Medicao::Escala(TotalVisitas))
    {
        Medicao::Exigir(FServidor.Aberto(), QStringLiteral("sem o servidor privado da medição"));
        TVisitas visitas = AgendaDeMedicao::AgendaAte(FTotal, Relogio::Hoje().addDays(DiasAFrente), DiasDeHistorico);
        GravarAtendimentos(visitas);
        FRede = std::make_unique<TRetransmissor>(
            QList<int>{ServidorDeTeste::Porta(), PortaAuxiliarDoServidor()}, HostDaRede);
        FAlvo = FServidor.Alvo();
        FAlvo.Endereco.Host = FRede->Host();
    }

    int Total() const { return FTotal; }
    TRetransmissor &Rede() { return *FRede; }

    // Attaches as the program does once the login passed, through the relay.
    void Entrar() { AbrirBancoServidor(FAlvo, DM_Base().BibliotecaCliente()); }

    // What the program does from the login to its painted main window.
    // In the census, each step's requests and attachments so far.
    std::unique_ptr<TfPrincipal> Iniciar()
    {
        const auto marco = [this](const char *passo) {
            if (FCenso)
                std::fprintf(stderr, "censo_passo %s %s pedidos=%d conexoes=%d\n", FFigura, passo, FRede->Pedidos(),
                             FRede->Conexoes());
        };
        Entrar();
        marco("AbrirBancoServidor");
        AplicarCargaInicial();
        marco("AplicarCargaInicial");
        TPrimeiraTela primeiraTela = TPrimeiraTela::Ler();
        marco("TPrimeiraTela::Ler");
        auto janela = std::make_unique<TfPrincipal>(nullptr, std::move(primeiraTela));
        marco("TfPrincipal");
        janela->show();
        janela->repaint();
        marco("pintada");
        return janela;
    }

    // The live link up and the desk idle: what the window does after it
    // painted is not charged to the next figure.
    static void Assentar(TfPrincipal &janela)
    {
        const auto *estado = janela.findChild<QLabel *>(QStringLiteral("pnlStatusServidor"));
        QElapsedTimer espera;
        espera.start();
        while (!(estado && estado->text().startsWith(u"Ao vivo")) && espera.elapsed() < 15000)
            Esperar(10);
        Medicao::Exigir(estado && estado->text().startsWith(u"Ao vivo"),
                        QStringLiteral("a ligação ao vivo não começou"));
        Esperar(300);
    }

    // Runs `acao` with the relay at `idaEVolta` and counts what crossed.
    TAmostra Medir(int idaEVolta, const std::function<void()> &acao)
    {
        FRede->DefinirIdaEVolta(std::chrono::milliseconds(idaEVolta));
        FRede->ZerarContagem();
        TAmostra amostra;
        FCenso = idaEVolta > 0 && qEnvironmentVariableIsSet("QUADRIVO_BENCH_CENSO");
        amostra.Ms = Medicao::Milissegundos(acao);
        FCenso = false;
        amostra.Pedidos = FRede->Pedidos();
        amostra.Conexoes = FRede->Conexoes();
        amostra.BytesServidor = FRede->BytesParaServidor();
        amostra.BytesMesa = FRede->BytesParaMesa();
        if (idaEVolta > 0 && qEnvironmentVariableIsSet("QUADRIVO_BENCH_CENSO"))
            ImprimirCenso();
        return amostra;
    }

private:
    void ImprimirCenso() const
    {
        const std::vector<TRetransmissor::TPedido> pedidos = FRede->PedidosVistos();
        if (pedidos.empty())
            return;
        for (const TRetransmissor::TPedido &pedido : pedidos)
            std::fprintf(stderr, "censo %s conexao=%d t_ms=%lld inicio=%s\n", FFigura, pedido.Conexao,
                         qint64(std::chrono::duration_cast<std::chrono::milliseconds>(pedido.Quando -
                                                                                    pedidos.front().Quando)
                                    .count()),
                         pedido.Inicio.toHex(' ').constData());
    }

    const char *FFigura;
    TServidorDeMedicao FServidor;
    int FTotal;
    std::unique_ptr<TRetransmissor> FRede;
    TAlvoConexao FAlvo;
    bool FCenso = false;
};

// The medians of `vezes` runs of `medir` at each round trip, one line each.
void Imprimir(const char *nome, int total, int idaEVolta, const std::vector<TAmostra> &amostras)
{
    std::vector<double> ms, pedidos, conexoes;
    for (const TAmostra &amostra : amostras) {
        ms.push_back(amostra.Ms);
        pedidos.push_back(amostra.Pedidos);
        conexoes.push_back(amostra.Conexoes);
    }
    std::printf("%s rtt_ms=%d N=%d ms=%.1f pedidos=%g conexoes=%g\n", nome, idaEVolta, total, Medicao::Mediana(ms),
                Medicao::Mediana(pedidos), Medicao::Mediana(conexoes));
    std::fflush(stdout);
}

// Gives the time from `abrir` to the modal dialog of class `classe` shown,
// and closes it. A dialog of another class (a message) that stays open fails
// the figure instead of hanging the run.
class TAteMostrar : public QObject
{
public:
    TAteMostrar(const char *classe, TRetransmissor &rede) : FClasse(classe), FRede(rede)
    {
        qApp->installEventFilter(this);
    }

    TAmostra Medir(const std::function<void()> &abrir)
    {
        FAmostra.reset();
        QTimer vigia;
        vigia.setSingleShot(true);
        QObject::connect(&vigia, &QTimer::timeout, [] {
            while (auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialogo->reject();
        });
        vigia.start(120000);
        FRelogio.start();
        abrir();
        Medicao::Exigir(FAmostra.has_value(), QStringLiteral("a janela %1 não se mostrou").arg(QLatin1String(FClasse)));
        return *FAmostra;
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && !FAmostra && objeto->inherits(FClasse)) {
            TAmostra amostra;
            amostra.Ms = double(FRelogio.nsecsElapsed()) / 1e6;
            amostra.Pedidos = FRede.Pedidos();
            amostra.Conexoes = FRede.Conexoes();
            FAmostra = amostra;
            QTimer::singleShot(0, static_cast<QDialog *>(objeto), &QDialog::reject);
        }
        return false;
    }

private:
    const char *FClasse;
    TRetransmissor &FRede;
    QElapsedTimer FRelogio;
    std::optional<TAmostra> FAmostra;
};

// A window-level figure: the window started and settled, then `medir` at
// each round trip, run Repeticoes() times.
void MedirNaJanela(const char *nome, const std::function<TAmostra(TMesaRemota &, TfPrincipal &, int)> &medir)
{
    TMesaRemota mesa(nome);
    const std::unique_ptr<TfPrincipal> janela = mesa.Iniciar();
    TMesaRemota::Assentar(*janela);
    for (const int idaEVolta : IdasEVoltas) {
        std::vector<TAmostra> amostras;
        for (int i = 0; i < Medicao::Repeticoes(); ++i)
            amostras.push_back(medir(mesa, *janela, idaEVolta));
        Imprimir(nome, mesa.Total(), idaEVolta, amostras);
    }
}

// A weekday far past the book's last day, free for new appointments.
QDate DiaLivre()
{
    QDate dia = Relogio::Hoje().addDays(DiasAFrente + 100);
    while (dia.dayOfWeek() != 1)
        dia = dia.addDays(1);
    return dia;
}

TVisita Nova(const QString &cliente, const QDate &dia)
{
    TVisita visita = VisitaDeTeste(cliente, dia, H(9), H(9, 45));
    visita.Telefone = QStringLiteral("(11) 98888-0000");
    visita.Servico = QStringLiteral("Serviço 1");
    return visita;
}

} // namespace

// Prints: inicio_servidor rtt_ms=<r> N=50000 ms=<median> pedidos=<median> conexoes=<median>
void MedirInicioServidor()
{
    TMesaRemota mesa("inicio_servidor");
    for (const int idaEVolta : IdasEVoltas) {
        std::vector<TAmostra> amostras;
        for (int i = 0; i < Medicao::Repeticoes(); ++i) {
            std::unique_ptr<TfPrincipal> janela;
            amostras.push_back(mesa.Medir(idaEVolta, [&] { janela = mesa.Iniciar(); }));
            TMesaRemota::Assentar(*janela);
        }
        Imprimir("inicio_servidor", mesa.Total(), idaEVolta, amostras);
    }
}

// Prints, from two runs of this program whose client engine asks for wire
// compression or not:
//   inicio_servidor_compressao rtt_ms=50 compressao=<sim|nao> N=50000 ms=<median> pedidos=<median>
//       bytes_servidor=<median> bytes_mesa=<median>
// The client reads its configuration once per process: each setting takes a
// process of its own (QUADRIVO_BENCH_FIREBIRD_CONF, which main adds to it).
void MedirInicioServidorCompressao()
{
    const QString conf = qEnvironmentVariable("QUADRIVO_BENCH_FIREBIRD_CONF");
    if (conf.isEmpty()) {
        for (const char *compressao : {"nao", "sim"}) {
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert(QStringLiteral("QUADRIVO_BENCH_FIREBIRD_CONF"),
                            QStringLiteral("WireCompression = ") +
                                (qstrcmp(compressao, "sim") == 0 ? QStringLiteral("true") : QStringLiteral("false")));
            QProcess filho;
            filho.setProcessEnvironment(ambiente);
            filho.setProcessChannelMode(QProcess::ForwardedChannels);
            QStringList argumentos{QStringLiteral("inicio_servidor_compressao")};
            if (Medicao::Rapido())
                argumentos.prepend(QStringLiteral("--rapido"));
            filho.start(QCoreApplication::applicationFilePath(), argumentos);
            Medicao::Exigir(filho.waitForFinished(-1) && filho.exitStatus() == QProcess::NormalExit &&
                                filho.exitCode() == 0,
                            QStringLiteral("a medição com compressao=%1 falhou").arg(QLatin1String(compressao)));
        }
        return;
    }
    const char *compressao = conf.endsWith(u"true") ? "sim" : "nao";
    TMesaRemota mesa("inicio_servidor_compressao");
    const int idaEVolta = IdasEVoltas[0];
    std::vector<double> ms, pedidos, bytesServidor, bytesMesa;
    for (int i = 0; i < Medicao::Repeticoes(); ++i) {
        std::unique_ptr<TfPrincipal> janela;
        const TAmostra amostra = mesa.Medir(idaEVolta, [&] { janela = mesa.Iniciar(); });
        TMesaRemota::Assentar(*janela);
        ms.push_back(amostra.Ms);
        pedidos.push_back(amostra.Pedidos);
        bytesServidor.push_back(double(amostra.BytesServidor));
        bytesMesa.push_back(double(amostra.BytesMesa));
    }
    std::printf("inicio_servidor_compressao rtt_ms=%d compressao=%s N=%d ms=%.1f pedidos=%g bytes_servidor=%.0f "
                "bytes_mesa=%.0f\n",
                idaEVolta, compressao, mesa.Total(), Medicao::Mediana(ms), Medicao::Mediana(pedidos),
                Medicao::Mediana(bytesServidor), Medicao::Mediana(bytesMesa));
    std::fflush(stdout);
}

// Prints: abrir_editor_servidor rtt_ms=<r> ... (F2 to the editor shown with its lists)
void MedirAbrirEditorServidor()
{
    MedirNaJanela("abrir_editor_servidor", [](TMesaRemota &mesa, TfPrincipal &janela, int idaEVolta) {
        TAteMostrar editor("TfAgendamento", mesa.Rede());
        TAmostra amostra;
        mesa.Medir(idaEVolta, [&] {
            // F2 is the action's shortcut.
            amostra = editor.Medir([&] { janela.findChild<QAction *>(QStringLiteral("actNovo"))->trigger(); });
        });
        return amostra;
    });
}

// Prints: abrir_historico_servidor rtt_ms=<r> ... (the history shown with
// its default 30 days, the first time after the start: the book keeps the
// older days it read for the next time)
void MedirAbrirHistoricoServidor()
{
    TMesaRemota mesa("abrir_historico_servidor");
    for (const int idaEVolta : IdasEVoltas) {
        std::vector<TAmostra> amostras;
        for (int i = 0; i < Medicao::Repeticoes(); ++i) {
            mesa.Rede().DefinirIdaEVolta(std::chrono::milliseconds(0));
            const std::unique_ptr<TfPrincipal> janela = mesa.Iniciar();
            TMesaRemota::Assentar(*janela);
            TAteMostrar historico("TfHistorico", mesa.Rede());
            mesa.Medir(idaEVolta, [&] {
                amostras.push_back(
                    historico.Medir([&] { janela->findChild<QAction *>(QStringLiteral("actHistorico"))->trigger(); }));
            });
        }
        Imprimir("abrir_historico_servidor", mesa.Total(), idaEVolta, amostras);
    }
}

// Prints: trocar_dia_servidor rtt_ms=<r> ... (a week on and back in turn, by the calendar's keys, to the
// window painted)
void MedirTrocarDiaServidor()
{
    int vez = 0;
    MedirNaJanela("trocar_dia_servidor", [&vez](TMesaRemota &mesa, TfPrincipal &janela, int idaEVolta) {
        QWidget *grade = janela.findChild<QWidget *>(QStringLiteral("grdMes"));
        Medicao::Exigir(grade, QStringLiteral("sem a grade do calendário"));
        const Qt::Key tecla = vez++ % 2 ? Qt::Key_Up : Qt::Key_Down;
        const QDate antes = janela.Agenda().Dia();
        const TAmostra amostra = mesa.Medir(idaEVolta, [&] {
            QKeyEvent aperto(QEvent::KeyPress, tecla, Qt::NoModifier);
            QApplication::sendEvent(grade, &aperto);
            QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier);
            QApplication::sendEvent(grade, &solta);
            janela.repaint();
        });
        Medicao::Exigir(janela.Agenda().Dia() == antes.addDays(tecla == Qt::Key_Down ? 7 : -7),
                        QStringLiteral("a janela não mudou de dia"));
        return amostra;
    });
}

// Prints: gravar_atendimento_servidor rtt_ms=<r> ... (a new appointment
// stored by the book as the window's editor has it stored: check, write and
// versions)
void MedirGravarAtendimentoServidor()
{
    TMesaRemota mesa("gravar_atendimento_servidor");
    mesa.Entrar();
    const QDate dia = DiaLivre();
    const auto agenda = MesaDeTeste(dia);
    int n = 0;
    for (const int idaEVolta : IdasEVoltas) {
        std::vector<TAmostra> amostras;
        for (int i = 0; i < Medicao::Repeticoes(); ++i, ++n) {
            const TVisita visita = Nova(QStringLiteral("Nova %1").arg(n), dia.addDays(7 * n));
            amostras.push_back(mesa.Medir(idaEVolta, [&] { agenda->Criar(visita); }));
        }
        Imprimir("gravar_atendimento_servidor", mesa.Total(), idaEVolta, amostras);
    }
}

// Prints: concluir_servidor rtt_ms=<r> ... (a pending appointment concluded
// by the book with its service record)
void MedirConcluirServidor()
{
    TMesaRemota mesa("concluir_servidor");
    mesa.Entrar();
    const QDate dia = DiaLivre();
    const auto agenda = MesaDeTeste(dia);
    const int vezes = Medicao::Repeticoes() * int(std::size(IdasEVoltas));
    for (int n = 0; n < vezes; ++n)
        agenda->Criar(Nova(QStringLiteral("Concluir %1").arg(n), dia.addDays(7 * n)));
    int n = 0;
    for (const int idaEVolta : IdasEVoltas) {
        std::vector<TAmostra> amostras;
        for (int i = 0; i < Medicao::Repeticoes(); ++i, ++n) {
            const int indice = IndiceDe(*agenda, QStringLiteral("Concluir %1").arg(n));
            TVisita registro = agenda->Visitas()[indice];
            registro.Relato = QStringLiteral("Atendimento feito sem intercorrências.");
            registro.TemHorarioReal = true;
            registro.InicioReal = registro.Inicio + 5;
            registro.FimReal = registro.Fim + 5;
            amostras.push_back(mesa.Medir(idaEVolta, [&] { agenda->Concluir(indice, registro); }));
        }
        Imprimir("concluir_servidor", mesa.Total(), idaEVolta, amostras);
    }
}
