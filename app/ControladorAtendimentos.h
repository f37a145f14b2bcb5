#pragma once

#include "app/Relator.h"
#include "core/Agenda.h"

#include <QObject>
#include <functional>

class TEmpresa;
struct TCobrancaAtendimento;

// The actions on appointments: new, edit, reschedule, conclude, cancel and
// the no-show. Each runs its dialog and, unless the user went back, the
// book's operation, which stores the change at once and undoes it in memory
// when the write fails. An occurrence of a series with others still to come
// asks first how far the change goes. What was stored, and the time a change
// freed, are signalled: the window shows the one, the waiting list offers the
// other.
class TControladorAtendimentos : public QObject {
    Q_OBJECT

public:
    // `selecionada` gives the book index of the appointment the window has
    // selected (or -1), which the picker of an action starts on.
    TControladorAtendimentos(TAgenda &agenda, TEmpresa &empresa, TRelator relator, std::function<int()> selecionada,
                             QObject *dono = nullptr);

    // The actions of the tool bar: each on an appointment of the shown day
    // the user picks.
    void Novo();
    void EditarEscolhido(bool remarcar);
    void ConcluirEscolhido();
    void CancelarEscolhido();
    void RegistrarFaltaEscolhida();

    // A new appointment on the shown day from `inicio` (the opening when
    // negative), ending no later than `limite`.
    void Agendar(int inicio, int limite);
    // A click on the shown day's free time at `minuto` of the column of
    // `profissional`: a new appointment of theirs in the gap there, when the
    // minute is within their working hours.
    void AgendarNoMinuto(int minuto, qint32 profissional);
    // The editor over `proposta`, a new appointment, and the booking.
    void AgendarProposta(const TVisita &proposta);
    void Editar(int indice, bool remarcar);
    void Concluir(int indice);
    void Cancelar(int indice);
    void RegistrarFalta(int indice);
    // A double click on a block: asks what to do with a pending
    // appointment; a finished one is only consulted.
    void AgirNoBloco(int indice);

signals:
    // The appointment at `indice` was stored: the window shows its day and selects it.
    void Gravado(int indice);
    // A cancellation was stored: the window shows the day again.
    void Cancelado();
    // `agendada` was booked: the waiting entries it answers may leave the list.
    void Agendado(const TVisita &agendada);
    // `liberado` was cancelled, moved or shortened: its time may be offered.
    void HorarioLiberado(const TVisita &liberado);
    // Some of the book's days were read again behind an open editor.
    void Relida();
    // The user asked for the record of a finished appointment.
    void ConsultaPedida(int indice);

private:
    // Runs a save from the appointment editor: when another desk booked the
    // time or changed the appointment first, gives that sentence for the
    // editor's warning area (the editor stays open with what was typed) and
    // reads `dias` again behind it; otherwise as TRelator::Salvar, empty.
    // `gravada` says whether it was stored.
    QString GravarDoEditor(const std::function<void()> &operacao, const QList<QDate> &dias, bool &gravada);
    // Index of the appointment of the shown day that the user picks for `acao`, or -1.
    int EscolherAgendamento(const QString &acao, int imagem);
    // How far a change (`acao`: "Alterar", "Cancelar") of an occurrence of a
    // series with others still to come goes; false when the user gave up.
    bool PerguntarAbrangencia(int indice, const QString &acao, TAbrangencia &abrangencia);
    // The reference price of the appointment's service and the company's PIX
    // data, for the service record; what cannot be read is told and left out.
    TCobrancaAtendimento CobrancaDe(const TVisita &visita);

    TAgenda &FAgenda;
    TEmpresa &FEmpresa;
    TRelator FRelator;
    std::function<int()> FSelecionada;
};
