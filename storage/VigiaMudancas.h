#pragma once

#include "core/EstadoLigacao.h"
#include "core/MarcoMudancas.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

class TEscutaMudancas;

// The part of following the store that waits on the network: the live link,
// its re-linking and the reads of the change log. Lives on a thread of its
// own, so a server that does not answer never holds a window up; it hands
// every reading and every change of the link's state over through the two
// functions, which run on that thread and should only pass them on.
class TVigiaMudancas : public QObject
{
public:
    // What one reading found (maybe nothing: the reading still answered).
    using TAoLer = std::function<void(const TMudancas &)>;
    // The link's state, whenever it changes.
    using TAoLigar = std::function<void(TEstadoLigacao estado)>;

    TVigiaMudancas(TMarcoMudancas marco, TAoLer aoLer, TAoLigar aoLigar);
    ~TVigiaMudancas() override;

    // On the vigil's thread: opens the live link unless `comEventos` is
    // false, and reads the log every `intervalo`.
    void Iniciar(bool comEventos, std::chrono::milliseconds intervalo);
    // On the vigil's thread: reads now and, with the live link, asks whether
    // it still answers.
    void Verificar();

private:
    void Avisado();
    // Whether the live link still answers; one that does not is linked again.
    bool Conferir();
    void Religar();
    void Ler();
    void Informar();

    TMarcoMudancas FMarco;
    TAoLer FAoLer;
    TAoLigar FAoLigar;
    std::unique_ptr<TEscutaMudancas> FEscuta;
    QTimer FRelogio{this};
    QTimer FReligar{this};
    QTimer FPulso{this};  // a link cut without a word is found within a few seconds
    QElapsedTimer FCaida; // since when the link is down
    bool FLeu = false;    // the last reading answered
    int FInformado = -1;  // the state last handed over, as a number
};
