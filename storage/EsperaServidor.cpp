#include "storage/EsperaServidor.h"

#include "storage/DM_Base.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace EsperaServidor {

namespace {

using namespace std::chrono_literals;

// Most calls answer within this: they are waited for without turning the
// event loop at all.
constexpr auto EsperaCurta = 3ms;
// From then on the program says the server is being waited for.
constexpr auto AvisoDepois = 2s;

std::atomic<TAviso> Aviso{nullptr};
std::atomic<bool> Instalada{false};
int Profundidade = 0; // on the windows' thread only

// The worker that runs the calls, one at a time; never destroyed, since a
// call of the engine may still be running when the program ends.
class TTrabalhador
{
public:
    TTrabalhador()
    {
        std::thread([this] { Rodar(); }).detach();
    }
    void Enviar(std::function<void()> tarefa)
    {
        {
            const std::lock_guard trava(FTrava);
            FTarefas.push_back(std::move(tarefa));
        }
        FAcordar.notify_one();
    }

private:
    void Rodar()
    {
        for (;;) {
            std::function<void()> tarefa;
            {
                std::unique_lock trava(FTrava);
                FAcordar.wait(trava, [this] { return !FTarefas.empty(); });
                tarefa = std::move(FTarefas.front());
                FTarefas.pop_front();
            }
            tarefa();
        }
    }

    std::mutex FTrava;
    std::condition_variable FAcordar;
    std::deque<std::function<void()>> FTarefas;
};

TTrabalhador &Trabalhador()
{
    static auto *trabalhador = new TTrabalhador;
    return *trabalhador;
}

// One call handed to the worker, shared by both sides.
struct TChamada {
    std::mutex Trava;
    std::condition_variable Pronta;
    bool Terminada = false;
    std::exception_ptr Falha;
    QPointer<QEventLoop> Laco; // the loop turning meanwhile, to be woken
};

} // namespace

void Instalar(TAviso aviso)
{
    Aviso = aviso;
    Instalada = true;
}

void Desinstalar()
{
    Instalada = false;
    Aviso = nullptr;
}

bool Desviaria()
{
    const QCoreApplication *aplicacao = QCoreApplication::instance();
    return Instalada && Profundidade == 0 && aplicacao && QThread::currentThread() == aplicacao->thread() &&
           DM_BaseCriado() && DM_Base().Servidor().has_value();
}

bool EmEspera()
{
    return Profundidade > 0;
}

void Rodar(const std::function<void()> &chamada)
{
    if (!Desviaria()) {
        chamada();
        return;
    }
    ++Profundidade;
    struct TSaida {
        ~TSaida() { --Profundidade; }
    } saida;
    const auto estado = std::make_shared<TChamada>();
    Trabalhador().Enviar([estado, &chamada] {
        try {
            chamada();
        } catch (...) {
            estado->Falha = std::current_exception();
        }
        const std::lock_guard trava(estado->Trava);
        estado->Terminada = true;
        estado->Pronta.notify_one();
        if (estado->Laco)
            QMetaObject::invokeMethod(estado->Laco.data(), &QEventLoop::quit, Qt::QueuedConnection);
    });
    {
        std::unique_lock trava(estado->Trava);
        if (!estado->Pronta.wait_for(trava, EsperaCurta, [&] { return estado->Terminada; })) {
            QEventLoop laco;
            estado->Laco = &laco;
            trava.unlock();
            bool avisado = false;
            QTimer aviso;
            aviso.setSingleShot(true);
            QObject::connect(&aviso, &QTimer::timeout, [&avisado] {
                if (const TAviso mostrar = Aviso.load()) {
                    avisado = true;
                    mostrar(true);
                }
            });
            aviso.start(AvisoDepois);
            laco.exec(QEventLoop::ExcludeUserInputEvents);
            trava.lock();
            // A quit may come before the loop turned: it turns until the end.
            while (!estado->Terminada) {
                trava.unlock();
                laco.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
                trava.lock();
            }
            estado->Laco = nullptr;
            trava.unlock();
            if (avisado)
                if (const TAviso esconder = Aviso.load())
                    esconder(false);
        }
    }
    if (estado->Falha)
        std::rethrow_exception(estado->Falha);
}

} // namespace EsperaServidor
