#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// One line of the record of what was done with clients' data. A line names
// the client by register key and says what was done, never the data itself:
// erasing a client leaves the record as it is.
enum TOperacaoTratamento : qint16 { otExportacao = 1, otAnonimizacao = 2, otConsentimento = 3 };

extern const QString TextoOperacaoTratamento[4]; // index 0 unused; indexed by a known operation

QString TextoDaOperacao(TOperacaoTratamento operacao);

struct TLinhaTratamento {
    qint32 ID = 0;
    QDateTime Momento;
    TOperacaoTratamento Operacao = otExportacao;
    QString Descricao;
    QString Usuario; // who did it, as the store names the user

    bool operator==(const TLinhaTratamento &) const = default;
};

using TRegistroTratamento = QList<TLinhaTratamento>;
