#pragma once

#include "core/AgendaRegras.h"

#include <QString>

// The reminder message sent to a client: a template whose fields {cliente},
// {dia}, {hora}, {servico}, {local}, {empresa} and {profissional} are
// replaced by the appointment's values.
struct TCamposLembrete {
    QString Cliente;
    QString Dia;      // "segunda-feira, 16/12/2024"
    QString Hora;     // "09:00"
    QString Servico;
    QString Local;    // "No estabelecimento" or the visit's address
    QString Empresa;  // trade name of the company data
    QString Profissional; // the name of who serves it
};

// The template used until the user saves one of their own.
QString ModeloLembretePadrao();

TCamposLembrete CamposLembrete(const TVisita &visita, const QString &empresa, const QString &profissional);

// Indices of the pending appointments of `dia`, in time order: the ones a
// reminder is for. The first form looks only at `doDia`, the positions of the
// appointments of `dia`; the second finds them in the whole array.
QList<int> AtendimentosParaLembrete(const TVisitas &visitas, TPosicoes doDia, const QDate &dia);
QList<int> AtendimentosParaLembrete(const TVisitas &visitas, const QDate &dia);

// Replaces each known field once, in one pass: a value that itself looks
// like a field ("{hora}" in a client's name) stays as typed, and an unknown
// field is left as written.
QString PreencherLembrete(const QString &modelo, const TCamposLembrete &campos);

// The saved template file: an INI text in UTF-8 with one key, line breaks
// and backslashes escaped. Ler answers the default when the file is missing,
// unreadable, damaged or empty; Gravar replaces the file atomically, so a
// failure leaves the previous one whole, and throws ErroAgenda.
QString LerModeloLembrete(const QString &arquivo);
void GravarModeloLembrete(const QString &arquivo, const QString &modelo);
// The same for any message template in a file of its own: `padrao` answers
// where the reminder's default would, `oQue` names it in a failure.
QString LerModeloMensagem(const QString &arquivo, const QString &padrao);
void GravarModeloMensagem(const QString &arquivo, const QString &modelo, const QString &oQue);
