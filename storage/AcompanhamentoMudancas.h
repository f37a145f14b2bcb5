#pragma once

#include "MarcoMudancas.h"

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

class TEscutaMudancas;

// Keeps a desk's book up with what other desks commit: at every event of the
// live link, at every tick of a slower clock (events can stop without notice
// when the link drops) and whenever the owner asks, it reads the change log
// past what it saw and hands the news over. Lives on the owner's thread.
class TAcompanhamentoMudancas
{
public:
    // Takes the news in; throws ErroAgenda when it cannot, and then hears of
    // them again at the next check.
    using TAoMudar = std::function<void(const TMudancas &)>;
    // Told whenever the live link comes up or goes down.
    using TAoLigar = std::function<void(bool aoVivo)>;

    TAcompanhamentoMudancas(TAoMudar aoMudar, TAoLigar aoLigar);
    ~TAcompanhamentoMudancas();

    // Takes note of where the log stands (call before the book first reads
    // the store), opens the live link unless `comEventos` is false, and
    // checks every `intervalo`.
    void Iniciar(bool comEventos = true, std::chrono::milliseconds intervalo = std::chrono::seconds(30));
    // Checks now, unless the owner said to wait; a check the store does not
    // answer is left to the next one.
    void Verificar();
    // While `esperar` says so, checks wait (a window open over the book).
    void DefinirEspera(std::function<bool()> esperar) { FEsperar = std::move(esperar); }
    bool AoVivo() const { return FAoVivo; }

private:
    void Avisado();
    // Reads the log and hands the news over; false when it waited or the
    // store did not answer.
    bool Ler();
    void Ligar();
    void Informar(bool aoVivo);

    TAoMudar FAoMudar;
    TAoLigar FAoLigar;
    std::function<bool()> FEsperar;
    TMarcoMudancas FMarco;
    QTimer FRelogio;
    std::unique_ptr<TEscutaMudancas> FEscuta;
    bool FAoVivo = false;
};
