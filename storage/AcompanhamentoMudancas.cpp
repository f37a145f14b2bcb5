#include "AcompanhamentoMudancas.h"

#include "ErroAgenda.h"
#include "EscutaMudancas.h"
#include "RegistroMudancas.h"

TAcompanhamentoMudancas::TAcompanhamentoMudancas(TAoMudar aoMudar, TAoLigar aoLigar)
    : FAoMudar(std::move(aoMudar)), FAoLigar(std::move(aoLigar))
{
    QObject::connect(&FRelogio, &QTimer::timeout, &FRelogio, [this] { Verificar(); });
}

TAcompanhamentoMudancas::~TAcompanhamentoMudancas() = default;

void TAcompanhamentoMudancas::Iniciar(bool comEventos, std::chrono::milliseconds intervalo)
{
    // A log the store does not give now is read whole at the first check
    // that succeeds: every day in it is then read again.
    try {
        FMarco.TomarNota(LerMudancas(0));
    } catch (const ErroAgenda &) {
    }
    if (comEventos) {
        // The engine calls from its own thread; the timer's thread takes over.
        FEscuta = std::make_unique<TEscutaMudancas>(
            [this] { QMetaObject::invokeMethod(&FRelogio, [this] { Avisado(); }, Qt::QueuedConnection); });
        Ligar();
    }
    FRelogio.start(intervalo);
    Informar(FEscuta && FEscuta->Ligada());
}

void TAcompanhamentoMudancas::Avisado()
{
    // The event itself says the link answers: only a failed re-arming needs a new one.
    try {
        FEscuta->Rearmar();
    } catch (const ErroAgenda &) {
        Ligar();
    }
    if (Ler())
        Informar(FEscuta->Ligada());
}

void TAcompanhamentoMudancas::Verificar()
{
    if (!Ler())
        return;
    if (FEscuta && !FEscuta->Viva())
        Ligar();
    Informar(FEscuta && FEscuta->Ligada());
}

bool TAcompanhamentoMudancas::Ler()
{
    if (FEsperar && FEsperar())
        return false;
    try {
        TMarcoMudancas depois = FMarco;
        const TMudancas mudancas = depois.Registrar(LerMudancas(FMarco.Ultima()));
        if (!mudancas.Vazia())
            FAoMudar(mudancas);
        FMarco = std::move(depois);
        return true;
    } catch (const ErroAgenda &) {
        Informar(false);
        return false;
    }
}

void TAcompanhamentoMudancas::Ligar()
{
    try {
        FEscuta->Ligar();
    } catch (const ErroAgenda &) {
        // The clock's checks go on and try again.
    }
}

void TAcompanhamentoMudancas::Informar(bool aoVivo)
{
    if (aoVivo == FAoVivo)
        return;
    FAoVivo = aoVivo;
    if (FAoLigar)
        FAoLigar(aoVivo);
}
