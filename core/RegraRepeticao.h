#pragma once

#include "core/AgendaRegras.h"

#include <QDate>
#include <QList>
#include <QString>

// How a series of appointments repeats, and the dates it gives. A series
// always ends, after a number of occurrences or on a date, and never holds
// more than MaximoOcorrencias.

// Stored as a number: any value may come back from a damaged file.
enum TFrequencia : int { frSemanal = 1, frDiaria = 2, frMensal = 3 };

constexpr int MaximoOcorrencias = 104;
constexpr int MaximoIntervalo = 99;

struct TRegraRepeticao {
    TFrequencia Frequencia = frSemanal;
    // Every `Intervalo` weeks, days or months.
    int Intervalo = 1;
    // Weekly: the weekdays of each repeating week; none means the first
    // day's own weekday.
    TDiasSemana DiasSemana = 0;
    // Ends after `Ocorrencias` occurrences when positive, otherwise on `Ate`
    // (the last day that may hold one).
    int Ocorrencias = 0;
    QDate Ate;

    bool operator==(const TRegraRepeticao &) const = default;
};

// A stored series: its rule, from the first occurrence's day, the time every
// occurrence was booked at and how many dates the rule gives. Its
// occurrences are ordinary appointments that name it (TVinculoSerie);
// one moved, changed, skipped or cancelled since no longer matches its date.
struct TSerie {
    qint32 ID = 0;
    TRegraRepeticao Regra;
    QDate Inicio;
    qint32 HoraInicio = 0;
    qint32 HoraFim = 0;
    qint32 Total = 0;

    bool operator==(const TSerie &) const = default;
};

struct TDatasSerie {
    // The occurrences' days, ascending, the first on or after the series'
    // first day; at most MaximoOcorrencias.
    QList<QDate> Datas;
    // Why the rule gives no series; empty when it gives one.
    QString Mensagem;
    // A monthly series on a day some months lack (29 to 31) skips those months.
    bool PulaMeses = false;
};

// The days of the series that starts on `inicio` and repeats by `regra`.
TDatasSerie DatasDaSerie(const TRegraRepeticao &regra, const QDate &inicio);

// "Toda semana: terça e quinta, 10 vezes": the rule of the series that
// starts on `inicio` in a few words, for the dialog and the appointment's hint.
QString DescreverRegra(const TRegraRepeticao &regra, const QDate &inicio);

// Whether an appointment's place in its series can be told: Lugar() from 1
// to DeQuantos(), which is at most MaximoOcorrencias. A damaged file may
// hold any pair of stored numbers.
bool PosicaoConhecida(const TVinculoSerie &vinculo);
