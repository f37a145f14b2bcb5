#pragma once

#include "core/EstadoLigacao.h"
#include "core/MarcoMudancas.h"

#include <QObject>
#include <QThread>

#include <chrono>
#include <functional>

class TVigiaMudancas;

// Keeps a desk's book up with what other desks commit: at every event of the
// live link, at every tick of a slower clock (events can stop without notice
// when the link drops) and whenever the owner asks, the change log is read
// past what was seen and the news handed over. The link and the readings live
// on a thread of their own (TVigiaMudancas), so a server that does not answer
// holds no window up; the news and the link's state come to the owner's thread.
class TAcompanhamentoMudancas
{
public:
    // Takes the news in; throws ErroAgenda when it cannot, and then hears of
    // them again at the next check.
    using TAoMudar = std::function<void(const TMudancas &)>;
    // Told whenever the link's state changes.
    using TAoLigar = std::function<void(TEstadoLigacao estado)>;

    TAcompanhamentoMudancas(TAoMudar aoMudar, TAoLigar aoLigar);
    ~TAcompanhamentoMudancas();

    // Takes note of where the log stands (call before the book first reads
    // the store), then opens the live link unless `comEventos` is false, and
    // checks every `intervalo`.
    void Iniciar(bool comEventos = true, std::chrono::milliseconds intervalo = std::chrono::seconds(30));
    // Checks now, and hands over the news kept while the owner said to wait.
    void Verificar();
    // While `esperar` says so, news wait (a window open over the book).
    void DefinirEspera(std::function<bool()> esperar) { FEsperar = std::move(esperar); }
    TEstadoLigacao Estado() const { return FEstado; }
    bool AoVivo() const { return FEstado == TEstadoLigacao::AoVivo; }

private:
    void Entregar();
    void Informar(TEstadoLigacao estado);

    TAoMudar FAoMudar;
    TAoLigar FAoLigar;
    std::function<bool()> FEsperar;
    TMudancas FPendentes; // read, not yet taken in
    // Until the vigil first tells: not live, as nothing is known yet.
    TEstadoLigacao FEstado = TEstadoLigacao::SemEventos;
    QObject FContexto;    // where the vigil's news arrive; gone, they are dropped
    QThread FLinha;
    TVigiaMudancas *FVigia = nullptr;
};
