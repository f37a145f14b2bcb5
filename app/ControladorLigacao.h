#pragma once

#include "core/Agenda.h"
#include "core/EstadoLigacao.h"

#include <QObject>
#include <functional>
#include <memory>

class TAcompanhamentoMudancas;

// With the book on a server: what the other desks commit, brought into the
// book as it happens, and the state of the live link for the status bar.
class TControladorLigacao : public QObject {
    Q_OBJECT

public:
    // `lerConfiguracao` reads the parameters and the margins again, as a
    // change of the parameters or of a service asks.
    TControladorLigacao(TAgenda &agenda, std::function<void()> lerConfiguracao, QObject *dono = nullptr);
    ~TControladorLigacao() override;

    // Starts following the server's changes.
    void Iniciar();
    // Looks for news now (the window came back to the foreground).
    void Verificar();

signals:
    // The book took in another desk's changes: the window shows the day again.
    void AgendaMudou();
    void EstadoMudou(TEstadoLigacao estado);

private:
    TAgenda &FAgenda;
    std::function<void()> FLerConfiguracao;
    std::unique_ptr<TAcompanhamentoMudancas> FAcompanhamento;
};
