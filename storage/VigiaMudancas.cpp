#include "storage/VigiaMudancas.h"

#include "core/ErroAgenda.h"
#include "storage/DM_Base.h"
#include "storage/EscutaMudancas.h"
#include "storage/LeiturasGuardadas.h"
#include "storage/RegistroMudancas.h"

using namespace std::chrono_literals;

namespace {

// A link that fell is tried again soon while the server restarts, then at
// a slower pace (a server down for good, or a network that is gone).
constexpr auto ReligarLogo = 100ms;
constexpr auto ReligarDepois = 3s;
constexpr auto PrazoReligarLogo = 15s;
// How often the live link is asked whether it answers: a question is one
// short round trip, and a link that does not answer is found within this
// and the bound on a call.
constexpr auto Pulso = 2s;

} // namespace

TVigiaMudancas::TVigiaMudancas(TMarcoMudancas marco, TAoLer aoLer, TAoLigar aoLigar)
    : FMarco(std::move(marco)), FAoLer(std::move(aoLer)), FAoLigar(std::move(aoLigar))
{
    FReligar.setSingleShot(true);
    connect(&FRelogio, &QTimer::timeout, this, &TVigiaMudancas::Verificar);
    connect(&FReligar, &QTimer::timeout, this, &TVigiaMudancas::Religar);
    connect(&FPulso, &QTimer::timeout, this, [this] {
        if (FEscuta->Ligada())
            Conferir();
    });
}

TVigiaMudancas::~TVigiaMudancas() = default;

void TVigiaMudancas::Iniciar(bool comEventos, std::chrono::milliseconds intervalo)
{
    if (comEventos) {
        // The engine calls from its own thread; this one takes over.
        FEscuta = std::make_unique<TEscutaMudancas>(
            [this] { QMetaObject::invokeMethod(this, &TVigiaMudancas::Avisado, Qt::QueuedConnection); },
            [this] { QMetaObject::invokeMethod(this, [this] { Conferir(); }, Qt::QueuedConnection); });
        Religar();
        FPulso.start(Pulso);
    } else {
        Ler();
    }
    FRelogio.start(intervalo);
}

void TVigiaMudancas::Avisado()
{
    // The event itself says the link answers: only a failed re-arming needs a new one.
    try {
        FEscuta->Rearmar();
    } catch (const ErroAgenda &) {
        Religar();
        return;
    }
    Ler();
}

bool TVigiaMudancas::Conferir()
{
    if (FEscuta->Viva())
        return true;
    // The link's own connection did not answer: the server does not, until
    // a reading says otherwise, and the desk's kept attachments go with it.
    FLeu = false;
    Informar();
    DM_Base().DescartarGuardadas();
    Religar();
    return false;
}

void TVigiaMudancas::Verificar()
{
    if (FEscuta && !FEscuta->Ligada()) {
        Religar();
        return;
    }
    if (FEscuta && !Conferir())
        return;
    Ler();
}

void TVigiaMudancas::Religar()
{
    FReligar.stop();
    try {
        FEscuta->Ligar();
    } catch (const ErroAgenda &) {
        if (!FCaida.isValid())
            FCaida.start();
        // Whether the server itself answers: the reading says, and brings
        // in what changed meanwhile when it does.
        Ler();
        FReligar.start(std::chrono::milliseconds(FCaida.elapsed()) < PrazoReligarLogo ? ReligarLogo : ReligarDepois);
        return;
    }
    FCaida.invalidate();
    // What others committed while the link was down is read now.
    Ler();
}

void TVigiaMudancas::Ler()
{
    try {
        TMarcoMudancas depois = FMarco;
        const TMudancas mudancas = depois.Registrar(LerMudancas(FMarco.Ultima()));
        FMarco = std::move(depois);
        // What a reading kept for a changed table is not given again.
        LeiturasGuardadas::Esquecer(mudancas);
        FLeu = true;
        FAoLer(mudancas);
    } catch (const ErroAgenda &) {
        FLeu = false;
    }
    Informar();
}

void TVigiaMudancas::Informar()
{
    const TEstadoLigacao estado = !FLeu                           ? TEstadoLigacao::SemServidor
                                  : FEscuta && FEscuta->Ligada() ? TEstadoLigacao::AoVivo
                                                                 : TEstadoLigacao::SemEventos;
    if (int(estado) == FInformado)
        return;
    FInformado = int(estado);
    // Only the live link tells of every change as it comes: without it,
    // every reading asks the server.
    LeiturasGuardadas::DefinirAoVivo(estado == TEstadoLigacao::AoVivo);
    FAoLigar(estado);
}
