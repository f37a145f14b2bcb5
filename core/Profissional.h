#pragma once

#include "core/AgendaRegras.h"

#include <QList>
#include <QString>

// Who serves the appointments: each professional has a column of time of
// their own, their own working days, hours and break, their days off, and
// the services they perform. A book with one professional behaves as a
// book of one column always did.

// The colours of the grid's columns: an index into a fixed palette
// (forms/CoresProfissional), each readable under every appearance.
inline constexpr qint16 QuantidadeCoresProfissional = 8;
// A stored colour outside the palette (a damaged file) is shown as the first.
qint16 LimitarCorProfissional(qint32 cor);

// The working days, hours and break of one professional.
struct TExpediente {
    TDiasSemana Dias = 62;
    qint32 Abertura = 480;
    qint32 Fechamento = 1020;
    qint32 InicioPausa = 720;
    qint32 FimPausa = 780;
    bool Pausa = true;

    bool operator==(const TExpediente &) const = default;
};

// The company's "Dias e horários", which a new professional starts from.
TExpediente ExpedienteDe(const TDisponibilidade &d);

inline constexpr qsizetype TamanhoMaximoNomeProfissional = 60;

struct TProfissional {
    qint32 ID = 0;
    QString Nome;
    qint16 Cor = 0;
    bool Ativo = false;
    bool Excluido = false;
    qint32 Versao = 0; // as TVisita::Versao
    // Performs every service, the ones registered later too; otherwise only
    // those whose keys Servicos holds.
    bool TodosServicos = true;
    QList<qint32> Servicos;
    TExpediente Expediente;
    TFolgas Folgas;

    bool operator==(const TProfissional &) const = default;
};

using TProfissionais = QList<TProfissional>;

// The professional of key `id` among `profissionais`; null when none has it.
const TProfissional *ProfissionalDe(const TProfissionais &profissionais, qint32 id);
// Their name; empty for a key the register does not hold.
QString NomeDoProfissional(const TProfissionais &profissionais, qint32 id);

// The company's operational parameters with the professional's working
// days, hours, break and days off: what the booking rule, the free-slot
// list and the grid go by for that professional's column.
TDisponibilidade DisponibilidadeDoProfissional(const TDisponibilidade &empresa, const TProfissional &p);

// Whether `p` performs the service of that name: the one-off service is
// everyone's; a registered one by its key in `servicos`; a name no
// registered service has (a renamed or deleted one of an old appointment)
// only by a professional who performs every service.
bool RealizaServico(const TProfissional &p, const TServicos &servicos, const QString &servico);

// The active professionals, in register order, who perform `servico`.
TProfissionais ProfissionaisDoServico(const TProfissionais &profissionais, const TServicos &servicos,
                                      const QString &servico);

// Why `p` cannot be stored as entry `indice` (-1: a new one) of
// `profissionais`: a name empty or longer than 60, the name of another entry
// not deleted (letters a to z compared without regard to case, as client
// names are), hours that do not make sense, or a day off that ends before it
// starts. Empty when it can.
QString RecusaProfissional(const TProfissionais &profissionais, qsizetype indice, const TProfissional &p);

// The name the first professional of a book takes: the company's trade
// name, or "Profissional" when it has none.
QString NomeDoPrimeiroProfissional(const QString &nomeFantasia);
