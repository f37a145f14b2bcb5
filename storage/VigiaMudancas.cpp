#include "VigiaMudancas.h"

#include "ErroAgenda.h"
#include "EscutaMudancas.h"
#include "RegistroMudancas.h"

using namespace std::chrono_literals;

namespace {

// A link that fell is tried again soon while the server restarts, then at
// a slower pace (a server down for good, or a network that is gone).
constexpr auto ReligarLogo = 100ms;
constexpr auto ReligarDepois = 3s;
constexpr auto PrazoReligarLogo = 15s;

} // namespace

TVigiaMudancas::TVigiaMudancas(TMarcoMudancas marco, TAoLer aoLer, TAoLigar aoLigar)
    : FMarco(std::move(marco)), FAoLer(std::move(aoLer)), FAoLigar(std::move(aoLigar))
{
    FReligar.setSingleShot(true);
    connect(&FRelogio, &QTimer::timeout, this, &TVigiaMudancas::Verificar);
    connect(&FReligar, &QTimer::timeout, this, &TVigiaMudancas::Religar);
}

TVigiaMudancas::~TVigiaMudancas() = default;

void TVigiaMudancas::Iniciar(bool comEventos, std::chrono::milliseconds intervalo)
{
    if (comEventos) {
        // The engine calls from its own thread; this one takes over.
        FEscuta = std::make_unique<TEscutaMudancas>(
            [this] { QMetaObject::invokeMethod(this, &TVigiaMudancas::Avisado, Qt::QueuedConnection); },
            [this] { QMetaObject::invokeMethod(this, &TVigiaMudancas::Conferir, Qt::QueuedConnection); });
        Religar();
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

void TVigiaMudancas::Conferir()
{
    if (FEscuta->Viva())
        return;
    Informar();
    Religar();
}

void TVigiaMudancas::Verificar()
{
    if (FEscuta && !FEscuta->Viva()) {
        Religar();
        return;
    }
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
        Informar();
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
        FLeu = true;
        FAoLer(mudancas);
    } catch (const ErroAgenda &) {
        FLeu = false;
    }
    Informar();
}

void TVigiaMudancas::Informar()
{
    const bool aoVivo = FEscuta && FEscuta->Ligada() && FLeu;
    if (int(aoVivo) == FInformado)
        return;
    FInformado = int(aoVivo);
    FAoLigar(aoVivo);
}
