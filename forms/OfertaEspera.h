#pragma once

#include "core/ListaEspera.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;

// The offer of a freed time to the waiting list, shown after a cancellation:
// the entries it fits, in order of entry, each with the time offered.
// "Agendar" closes the window with the chosen offer for the caller to book;
// "Enviar oferta" hands it to the caller's sender and stays open, so that
// several clients can be asked before one is booked.
class TfOfertaEspera : public QDialog {
    Q_OBJECT

public:
    using TEnviarOferta = std::function<void(const TEncaixeEspera &)>;

    // `encaixes` index `lista`; `dia` is the day of the freed time.
    TfOfertaEspera(QWidget *dono, const TListaEspera &lista, const QList<TEncaixeEspera> &encaixes,
                   const QDate &dia, TEnviarOferta enviar);

    // The offer "Agendar" chose, after an accepted close.
    const TEncaixeEspera &Escolhido() const { return FEscolhido; }

private:
    // The selected offer; null without one.
    const TEncaixeEspera *Selecionado() const;

    QList<TEncaixeEspera> FEncaixes;
    TEnviarOferta FEnviar;
    TEncaixeEspera FEscolhido;

    QLabel *lblTitulo;
    QTreeWidget *lstClientes;
    QPushButton *btnAgendar;
    QPushButton *btnEnviar;
};

// "Há N clientes na lista de espera para este horário", in the singular for one.
QString TituloOfertaEspera(qsizetype clientes);
