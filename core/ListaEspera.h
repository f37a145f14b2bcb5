#pragma once

#include "core/AgendaRegras.h"
#include "core/Margens.h"
#include "core/SugestoesHorario.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The waiting list: clients who want a service on some weekdays and part of
// the day, between two dates, until a time that suits them frees up. Pure:
// which entries fit a day, and which fit the time a cancellation freed.

// The codes as stored (SMALLINT column); reading maps any other to Qualquer.
enum TPeriodoEspera : qint16 { peQualquer = 0, peManha = 1, peTarde = 2 };

extern const QString TextoPeriodoEspera[3]; // "Qualquer", "Manhã", "Tarde"

// The longest a waiting entry's service may take, in minutes: less than a day.
inline constexpr int MaximoDuracaoEspera = 1439;

// Every weekday, Monday (bit 1) to Sunday (bit 7).
inline constexpr TDiasSemana TodosOsDias = 0xFE;

struct TEntradaEspera {
    qint32 ID = 0;
    qint32 IDCliente = 0;
    QString Cliente;
    QString Telefone;
    qint32 IDServico = 0;
    QString Servico;
    qint32 Duracao = 0; // minutes the service takes
    qint32 IdProfissional = 0; // the professional the client prefers; 0 for any
    TDiasSemana Dias = TodosOsDias;
    TPeriodoEspera Periodo = peQualquer;
    QDate De;  // null: from any day
    QDate Ate; // null: with no end
    QString Observacao;
    QDateTime Criada;

    bool operator==(const TEntradaEspera &) const = default;
};

using TListaEspera = QList<TEntradaEspera>;

// An entry of the list (its index) and the free time offered to it.
struct TEncaixeEspera {
    qsizetype Entrada = -1;
    THorarioLivre Horario;

    bool operator==(const TEncaixeEspera &) const = default;
};

// The minute the afternoon begins: the start of the day's break, which is
// where the working day itself splits in two, or noon for a day without one.
int InicioDaTarde(const TDisponibilidade &d);

// The entry wants `dia`: its weekday is among the entry's and the day lies
// within De..Ate.
bool EsperaQuerODia(const TEntradaEspera &entrada, const QDate &dia);

// Whether a stored entry's duration and dates can be: 1 to
// MaximoDuracaoEspera minutes, and a start not after the end. A damaged file
// may hold anything.
bool DuracaoEsperaValida(const TEntradaEspera &entrada);
bool PrazoEsperaValido(const TEntradaEspera &entrada);

// The entries that a free slot of `dia` fits, each with the first such slot
// of its service's duration in its period, ordered by when they entered the
// list. The slots are those the appointment editor lists
// (ListarSugestoesHorario), so every rule about free time applies here too.
// `visitas` holds the day's appointments at the positions `doDia`. The
// margins `m` count as for a booking of the entry's service in the place
// the book suggests, which is where an offer books it. The time is that of
// the professional of key `profissional`, whose hours `d` are: an entry that
// prefers another professional is not offered it.
QList<TEncaixeEspera> EsperasNoDia(const TListaEspera &lista, const TVisitas &visitas, TPosicoes doDia,
                                   const TDisponibilidade &d, const QDate &dia, qint32 profissional,
                                   const TMargens &m = {});

// As EsperasNoDia, for the time [inicio, fim) of `dia` that has just freed
// up (a cancelled appointment's, in its professional's column): only slots overlapping it count, so an
// entry is offered what the freed time and its free neighbours hold together,
// at the freed start when it fits there, else at the first listed slot.
QList<TEncaixeEspera> EsperasNoHorarioLiberado(const TListaEspera &lista, const TVisitas &visitas,
                                               const TDisponibilidade &d, const QDate &dia, int inicio, int fim,
                                               qint32 profissional, const TMargens &m = {});

// The entries a booking of `visita` answers: same client (name and
// telephone) and service, each compared as the appointment editor matches a
// register's row to an appointment, without regard to case.
QList<qsizetype> EsperasAtendidas(const TListaEspera &lista, const TVisita &visita);

// The message offering a freed time to a waiting client, until the user
// saves one of their own; its fields are the reminder's (PreencherLembrete).
QString ModeloOfertaPadrao();
