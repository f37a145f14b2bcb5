#pragma once

#include "core/AgendaRegras.h"
#include "core/Alteracoes.h"
#include "core/ConferenciaSerie.h"
#include "core/DiaAgenda.h"
#include "core/IndiceDias.h"
#include "core/Margens.h"
#include "core/Profissional.h"
#include "core/RegraAgendamento.h"

#include <QDate>
#include <functional>

// The appointment book: every appointment of every day, the working hours,
// the day being shown with its value, and what the store last received.
// Creating, editing, rescheduling, concluding and cancelling are its
// operations: each changes memory, stores the change at once and, when the
// write fails, puts memory back as it was and passes the ErroAgenda on, the
// day's value untouched. After a stored change the shown day follows the
// appointment and its value is worked out again. The day index follows every
// stored change, so what concerns one day costs that day's appointments, not
// the whole history.

// What a change to an occurrence of a series reaches.
enum TAbrangencia { abSomenteEste, abEsteESeguintes, abTodaSerie };

class TAgenda
{
public:
    // Stores the rows `alteracoes` names in one transaction and marks them
    // stored; throws ErroAgenda and changes nothing when it fails.
    using TGravador = std::function<void(TVisitas &visitas, TAlteracoes<TVisita> &alteracoes)>;

    // The stored appointments of the days from `desde` on and before `ate`;
    // a null bound leaves that side open. Throws ErroAgenda when reading fails.
    using TLeitor = std::function<TVisitas(const QDate &desde, const QDate &ate)>;

    // Stores, like TGravador, the pending rows together with a new series,
    // and gives the series and its rows their keys and links.
    using TGravadorSerie = std::function<void(TVisitas &visitas, TAlteracoes<TVisita> &alteracoes, TSerie &serie)>;

    explicit TAgenda(TGravador gravador, TLeitor leitor = {}, TGravadorSerie gravadorSerie = {});

    // Starts over from what the store holds for the first screen: the shown
    // day's month summary and every later day. Older days are read when asked
    // for (Abranger). Shows nothing new until Atualizar().
    void Carregar();
    // The first day Carregar() reads when `dia` is shown.
    static QDate InicioDaPrimeiraTela(const QDate &dia);
    // Starts over from `visitas`, every stored appointment from `desde` on
    // (every one when `desde` is null).
    void Carregar(TVisitas visitas, const QDate &desde = {});
    // Makes memory hold every appointment of the month summary of `dia` and
    // of every later day (every appointment when `dia` is null), reading the
    // older days and appending them, so the indexes given so far stay valid.
    // Throws ErroAgenda when reading fails, holding what it held.
    void Abranger(const QDate &dia);
    // Reads `dias` again, as another desk left them: changed appointments are
    // replaced where they sit and new ones appended, so every index given so
    // far stays valid. Days older than what memory holds are skipped (they are
    // read whole when asked for); a row that went to one of them is left
    // without a day, out of sight, until that day is read. Says whether
    // anything held changed; shows
    // nothing new until Atualizar(). Throws ErroAgenda when reading fails,
    // having taken in the days read before.
    bool Renovar(const QList<QDate> &dias);
    // The first day from which memory holds every appointment; null when it holds them all.
    const QDate &CarregadoDesde() const { return FCarregadoDesde; }
    void DefinirDisponibilidade(const TDisponibilidade &d) { FDisponibilidade = d; }
    // The services' margins and the travel time the editor and the grid go by.
    void DefinirMargens(TMargens m) { FMargens = std::move(m); }
    // The register of professionals, in register order: each appointment is
    // checked against its professional's hours and days off.
    void DefinirProfissionais(TProfissionais profissionais) { FProfissionais = std::move(profissionais); }
    const TProfissionais &Profissionais() const { return FProfissionais; }
    // The active professionals, in register order.
    TProfissionais ProfissionaisAtivos() const;
    // The keys of the columns of time a day has: each active professional's,
    // in register order, or the first professional's alone in a book given
    // no register of professionals.
    QList<qint32> ColunasDoDia() const;
    // The hours the professional of key `id` works by: the company's
    // parameters with that professional's days, hours, break and days off;
    // the company's own for a key the register does not hold.
    TDisponibilidade DisponibilidadeDe(qint32 id) const;
    // Shows `dia`, reading its month summary's older days first; throws
    // ErroAgenda when reading fails, still showing the day it showed.
    void MostrarDia(const QDate &dia);
    // Works the shown day's value out again, as of today's clock.
    void Atualizar();

    const TVisitas &Visitas() const { return FVisitas; }
    const TDisponibilidade &Disponibilidade() const { return FDisponibilidade; }
    const TMargens &Margens() const { return FMargens; }
    const QDate &Dia() const { return FDia; }
    const TDiaAgenda &DoDia() const { return FDoDia; }
    const TIndiceDias &Indice() const { return FIndice; }
    // The pending days the month calendar of the shown day counts, of the
    // professional of key `profissional` only unless it is 0.
    QList<QDate> DiasPendentes(qint32 profissional = 0) const
    {
        return ::DiasPendentes(FVisitas, FIndice, FDia, profissional);
    }

    bool VisivelNoDia(const TVisita &visita) const;
    // Pending, with a client and already stored: concluded and cancelled ones never change again.
    bool PodeAlterar(int indice) const;
    // A new appointment on the shown day starting at `inicio` (the opening
    // when negative), of the usual length but ending no later than `limite`,
    // served by the professional of key `profissional` (0: the first active one).
    TVisita Proposta(int inicio = -1, int limite = 1439, qint32 profissional = 0) const;

    // The booking rule (RegraAgendamento) for `proposta` against the book:
    // a new appointment, or the one at `indice` changed into it.
    TConferenciaHorario Conferir(const TVisita &proposta, int indice = -1) const;
    // The rows a change of the one at `indice` would move to a new day or
    // time, each as it would land (its number, day, time and situation).
    QList<TOcorrencia> ConferirMudanca(int indice, const TVisita &visita, TAbrangencia abrangencia) const;

    // Each gives the appointment's index; the key, version, authorship and
    // place in a series stay the book's, whatever `visita` holds. What the
    // booking rule refuses is refused with its sentence; a time outside the
    // hours goes in only with `excecao`, the user's answer to the question.
    int Criar(const TVisita &visita, bool excecao = false);
    // Stores the chosen occurrences of `pedido`, each an appointment like
    // `modelo` on its day and time, with the series, in one write; gives the
    // index of the first. Each occurrence is checked as a single booking,
    // and against the others; one the rule refuses refuses the series.
    int CriarSerie(const TVisita &modelo, const TPedidoSerie &pedido);

    // The rows a change of the appointment at `indice` reaches, ascending by
    // occurrence: itself and, in a series, the other occurrences still
    // scheduled from today on, those after it or all of them. Concluded and
    // cancelled ones never change.
    QList<int> Abrangidas(int indice, TAbrangencia abrangencia) const;

    // A change that reaches other occurrences gives them the same client,
    // service and place, and moves them by the same days and minutes, with
    // the new length; each row that moves is checked where it lands as a
    // single booking is, and one that cannot be booked there refuses the
    // whole change. `excecao` answers for every row that lands outside the
    // hours.
    void Editar(int indice, const TVisita &visita, TAbrangencia abrangencia = abSomenteEste, bool excecao = false);
    void Remarcar(int indice, const TVisita &visita, TAbrangencia abrangencia = abSomenteEste, bool excecao = false);
    void Concluir(int indice, const TVisita &registro);
    // Empty when a no-show may be recorded on the appointment now; before its
    // start, the sentence that says from when it may.
    QString RecusaFalta(int indice) const;
    // Records that the client did not come; refused before the appointment's start.
    void RegistrarFalta(int indice);
    void Cancelar(int indice, const QString &motivo, TAbrangencia abrangencia = abSomenteEste);
    // Marks whether the client confirmed; the shown day stays where it is.
    void DefinirConfirmacao(int indice, TConfirmacao confirmacao);
    // The mark of a reminder just sent: only an appointment not asked yet
    // takes it, as the client's answer outweighs a further reminder.
    void MarcarLembreteEnviado(int indice);

    // Stores whatever changed since the last write.
    void Gravar();

private:
    bool Receber(const TVisita &lida);
    void Substituir(int indice, TVisita nova);
    // Stores every (index, value) in one write; memory and index as before when it fails.
    void SubstituirVarias(QList<std::pair<int, TVisita>> novas);
    // The rows of `abrangidas` as the change of `indice` into `nova` leaves
    // them, with `destinos` their occurrences where they land.
    QList<std::pair<int, TVisita>> Destinos(int indice, const TVisita &nova, const QList<int> &abrangidas,
                                            QList<TOcorrencia> &destinos) const;
    // The same, checked: throws the first refusal.
    QList<std::pair<int, TVisita>> Acompanhar(int indice, const TVisita &nova, const QList<int> &abrangidas,
                                              bool excecao) const;
    // Throws the sentence of an occurrence that cannot be stored where it lands.
    void RecusarOcorrencia(const TOcorrencia &destino, bool excecao, const QString &nada) const;
    void Seguir(int indice);

    TGravador FGravador;
    TLeitor FLeitor;
    TGravadorSerie FGravadorSerie;
    TVisitas FVisitas;
    QDate FCarregadoDesde;
    TIndiceDias FIndice;
    TAlteracoes<TVisita> FAlteracoes;
    TDisponibilidade FDisponibilidade;
    TMargens FMargens;
    TProfissionais FProfissionais;
    QDate FDia;
    TDiaAgenda FDoDia;
};
