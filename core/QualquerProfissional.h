#pragma once

#include "core/Margens.h"
#include "core/Profissional.h"
#include "core/SugestoesHorario.h"

#include <QList>

// "Qualquer profissional": the free starts of everyone who performs the
// service merged into one list, each with who is free at it, and the one a
// booking at such a start goes to.

struct THorarioDeQualquer {
    THorarioLivre Horario;
    // The keys of the professionals free at it, in register order.
    QList<qint32> Livres;

    bool operator==(const THorarioDeQualquer &) const = default;
};

struct TSugestoesQualquer {
    QString Legenda;
    // Ascending by start; empty whenever Mensagem is set.
    QList<THorarioDeQualquer> Horarios;
    // Why there is no list, as ListarSugestoesHorario says it.
    QString Mensagem;
};

// Each of `profissionais` (those who perform `servico`, in register order)
// listed by ListarSugestoesHorario with their own hours over the company's
// parameters `empresa`, merged by start.
TSugestoesQualquer ListarSugestoesQualquer(const TVisitas &visitas, TPosicoes doDia, const TDisponibilidade &empresa,
                                           const TProfissionais &profissionais, const QDate &dia,
                                           const QString &duracao, int ignorar, const TMargens &m,
                                           const QString &servico, TTipoAtendimento tipo);

// Who of `livres` (keys, in register order) takes the booking: the one with
// the fewest appointments taking time on `dia`, the first of them in
// register order on a tie; 0 when `livres` is empty.
qint32 EscolherProfissional(const TVisitas &visitas, TPosicoes doDia, const QDate &dia, const QList<qint32> &livres);
