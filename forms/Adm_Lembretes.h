#pragma once

#include "core/Agenda.h"
#include "core/ConsentimentoContatos.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QDateEdit;
class QLabel;
class QLayout;
class QPushButton;
class QTableWidget;

// Reminders by WhatsApp: the pending appointments of one day (the next
// working day at first), each with a button that opens the chat with the
// filled-in message and one that copies the message, and the client's
// confirmation, which the user sets there in one choice. Opening a reminder
// marks the appointment "Lembrete enviado" in the book, which stores it.
//
// The client register says who agreed to receive reminders: an appointment
// whose client refused is greyed out and nothing can be sent to it, the
// window counts the listed clients never asked, and the selected row's
// client's answer is stored from here as from the register.
class TfLembretes : public QDialog {
    Q_OBJECT

public:
    // Runs a change of the book and reports its failure; false when it failed.
    using TExecutar = std::function<bool(const std::function<void()> &)>;

    // The book outlives the window, which only asks it to read the days it
    // goes to and to store confirmations through `executar`. It lists the
    // appointments of the professional of key `profissional` only, unless it is 0.
    TfLembretes(QWidget *dono, TAgenda &agenda, const QString &empresa, const QString &arquivoModelo,
                TExecutar executar, qint32 profissional = 0);

    // The message for one appointment with the saved template.
    QString Mensagem(const TVisita &visita) const;

    // Opens the chat of appointment `indice` of the book; false when its
    // client refused reminders (as the register stands now), its telephone
    // cannot be used or no browser opened.
    bool Enviar(int indice);
    void Copiar(int indice);
    // Stores the client's answer for appointment `indice`; false when the
    // write failed (the list is then filled again, as the book may have
    // been read again).
    bool Confirmar(int indice, TConfirmacao confirmacao);

    QDate Dia() const;
    void MostrarDia(const QDate &dia);
    // Indices in the book of the rows shown, in order.
    const QList<int> &Linhas() const { return FLinhas; }

private:
    void Preencher();
    void EditarModelo();
    void MostrarConfirmacao(int linha);

    // Consent to reminders.
    QLayout *CriarConsentimento();
    // The register entry of the selected row's client, null without one.
    const TCliente *ClienteSelecionado() const;
    void HabilitarConsentimento();
    void GravarConsentimentoSelecionado(TConsentimento novo);

    TAgenda &FAgenda;
    QString FEmpresa;
    QString FArquivoModelo;
    QString FModelo;
    TExecutar FExecutar;
    qint32 FProfissional;
    QList<int> FLinhas;
    TConsentimentoContatos FContatos;

    QDateEdit *edtDia = nullptr;
    QLabel *lblResumo = nullptr;
    QTableWidget *tblLembretes = nullptr;
    QLabel *lblNaoPerguntados = nullptr;
    QPushButton *btnClienteAceita = nullptr;
    QPushButton *btnClienteRecusa = nullptr;
};
