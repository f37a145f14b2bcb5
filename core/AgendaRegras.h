#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "core/Confirmacao.h"
#include "core/Consentimento.h"
#include "core/Pagamento.h"

#include <span>

// Scheduling records, time-of-day text and the pure scheduling rules.
// Times of day are minutes since midnight; an appointment occupies the
// half-open range [Inicio, Fim). Days are whole QDate values (a null QDate is
// "no day"). Money is a qint64 count of ten-thousandths.

// The codes as stored (SMALLINT columns). A damaged or hand-edited file may
// hold any other value of the column: it is carried unchanged, shown as
// unknown and never acted upon, so the type spans the column's whole range.
// A no-show came after the first three: a program that knows only those
// shows it as unknown and leaves it alone.
enum TEstado : qint16 { Agendado = 0, Concluido = 1, Cancelado = 2, NaoCompareceu = 3 };
enum TTipoAtendimento : qint16 { taVisitaExterna = 0, taEstabelecimento = 1 };
enum TModoAtendimento : qint16 { maAmbos = 0, maSoEstabelecimento = 1, maSoVisita = 2 };

extern const QString TextoEstado[4];          // indexed by a known TEstado
extern const QString TextoTipoAtendimento[2]; // indexed by a known TTipoAtendimento
extern const QString TextoModoAtendimento[3]; // indexed by a known TModoAtendimento
extern const QString TextoDesconhecido;       // the caption of any other stored code

bool EstadoConhecido(TEstado estado);
bool TipoConhecido(TTipoAtendimento tipo);
// The caption of a code, TextoDesconhecido for one outside its enumeration.
QString TextoDoEstado(TEstado estado);
QString TextoDoTipo(TTipoAtendimento tipo);
extern const QString NomeDiaSemana[8];        // short captions, index 1 (Seg) .. 7 (Dom)

// The one-off service the appointment editor always offers; no registered
// service may take its name.
inline const QString ServicoAvulso = QStringLiteral("Serviço avulso");

// Who created a stored row and who last changed it, and when: the store's
// user names and clock, filled in by the store.
struct TAutoria {
    QString CriadoPor;
    QDateTime CriadoEm;
    QString AlteradoPor;
    QDateTime AlteradoEm;

    bool operator==(const TAutoria &) const = default;
};

// An appointment's place in a series of appointments: the series' key and
// its number among the dates of the series' rule (1 for the first), and how
// many dates the rule gives. Serie 0: an appointment of its own. A series
// booked with some dates skipped holds fewer appointments than dates: the
// store also gives the appointment's place among those it holds and how
// many they are (0 until it has said).
struct TVinculoSerie {
    qint32 Serie = 0;
    qint32 Ocorrencia = 0;
    qint32 Total = 0;
    qint32 Posicao = 0;
    qint32 Agendados = 0;

    // The place and the count the user is told: among the appointments held,
    // or among the rule's dates until the store has counted them.
    qint32 Lugar() const { return Agendados > 0 ? Posicao : Ocorrencia; }
    qint32 DeQuantos() const { return Agendados > 0 ? Agendados : Total; }

    bool operator==(const TVinculoSerie &) const = default;
};

// The key of a book's first professional: every appointment stored before
// a book had professionals is theirs, and so is one made without saying whose.
inline constexpr qint32 PrimeiroProfissional = 1;

struct TVisita {
    qint32 ID = 0;
    // The register key of the professional who serves it: the conflict rule,
    // the margins and the working hours are that professional's.
    qint32 IdProfissional = PrimeiroProfissional;
    // The register key of the client, when the client came from the
    // register; 0 for a one-off client and for rows of the past nobody linked
    // (see IdentidadeCliente). Cliente and Telefone keep their copies.
    qint32 IdCliente = 0;
    QString Cliente;
    QString Telefone;
    QString Servico;
    QString Endereco;
    QString Relato;
    QString MotivoCancelamento;
    QDate Dia;
    qint32 Inicio = 0;
    qint32 Fim = 0;
    TEstado Estado = Agendado;
    TTipoAtendimento TipoAtendimento = taVisitaExterna;
    qint32 InicioReal = 0;
    qint32 FimReal = 0;
    bool TemHorarioReal = false;
    // The stored row's version: every write raises it, and a write over an
    // older one is refused, as another desk changed the row since. Like the
    // key, it and the authorship belong to the store.
    qint32 Versao = 0;
    TAutoria Autoria;
    // Set when the series is stored, and kept by every later change.
    TVinculoSerie Serie;
    TConfirmacao Confirmacao = cfNaoPerguntado;
    TPagamento Pagamento;
    // Booked by the client on the booking page ("Agendado pela internet");
    // the store says so, and keeps it through every later change.
    bool PelaInternet = false;

    bool operator==(const TVisita &) const = default;
};

struct TCliente {
    qint32 ID = 0;
    QString Nome;
    QString Telefone;
    QString Endereco;
    qint32 CodigoMunicipio = 0;
    bool Ativo = false;
    bool Excluido = false;
    qint32 Versao = 0; // as TVisita::Versao
    TConsentimento Consentimento = csNaoPerguntado;

    bool operator==(const TCliente &) const = default;
};

struct TServico {
    qint32 ID = 0;
    QString Nome;
    qint64 Preco = 0; // ten-thousandths
    bool Ativo = false;
    bool Excluido = false;
    qint32 Versao = 0; // as TVisita::Versao
    // Minutes the service keeps before and after each appointment (see Margens.h).
    qint32 PreparacaoAntes = 0;
    qint32 IntervaloDepois = 0;
    // Offered on the booking page, for DuracaoOnline minutes (0: the book's
    // default duration).
    bool AgendaOnline = false;
    qint32 DuracaoOnline = 0;

    bool operator==(const TServico &) const = default;
};

// Weekday set: bit n (1 = Monday .. 7 = Sunday) set for a working day.
using TDiasSemana = quint8;

constexpr TDiasSemana DiaNoConjunto(int diaSemana) { return TDiasSemana(1u << diaSemana); }
constexpr bool ContemDia(TDiasSemana dias, int diaSemana) { return (dias >> diaSemana) & 1u; }

// Days a professional does not work, from Inicio to Fim inclusive ("Folgas e
// férias"), with the reason the owner gave.
struct TFolga {
    QDate Inicio;
    QDate Fim;
    QString Motivo;

    bool operator==(const TFolga &) const = default;
};
using TFolgas = QList<TFolga>;

// The folga among `folgas` that holds `dia`; null when none does.
const TFolga *FolgaDoDia(const TFolgas &folgas, const QDate &dia);

struct TDisponibilidade {
    TDiasSemana Dias = 62; // Monday to Friday
    qint32 Abertura = 480;
    qint32 Fechamento = 1020;
    qint32 InicioPausa = 720;
    qint32 FimPausa = 780;
    qint32 Duracao = 45;
    bool Pausa = true;
    bool HoraCheia = false;
    bool PermitirForaExpediente = true;
    TModoAtendimento ModoAtendimento = maAmbos;
    TTipoAtendimento AtendimentoPreferido = taEstabelecimento;
    bool ExibirConcluidos = false;
    qint32 DiasConcluidos = 7;
    // Minutes of travel between consecutive appointments when one is a visit (see Margens.h).
    qint32 Deslocamento = 0;
    // The days off of the professional these hours are for; the company's own
    // hours have none (see DisponibilidadeDoProfissional).
    TFolgas Folgas;

    bool operator==(const TDisponibilidade &) const = default;
};

using TVisitas = QList<TVisita>;
// Positions in a TVisitas, ascending: the appointments of one day as the
// rules about one day look at them (TIndiceDias keeps them for the book).
using TPosicoes = std::span<const int>;
using TClientes = QList<TCliente>;
using TServicos = QList<TServico>;

// Time of day as HH:MM.
bool LerHora(const QString &texto, int &minutos);
QString FormatarHora(int minutos);

// "No estabelecimento" for the premises, the visit's address as it stands for
// a visit, TextoDesconhecido for an unknown place.
QString LocalAtendimento(const TVisita &visita);

bool DisponibilidadeValida(const TDisponibilidade &d);
// The weekday of `dia` is in d.Dias and no day off holds it; a null day is never a working day.
bool DiaUtil(const TDisponibilidade &d, const QDate &dia);
bool HorarioNoExpediente(const TDisponibilidade &d, int inicio, int fim, const QDate &dia);
QDate ProximoDiaUtil(const TDisponibilidade &d, const QDate &dia);

// Why a time lies outside the working hours, and what to do about it.
struct TForaExpediente {
    QString Motivo;
    QString Conselho;
};
// For a time HorarioNoExpediente refuses on `dia`.
TForaExpediente ExplicarForaExpediente(const TDisponibilidade &d, const QDate &dia, int inicio, int fim);
// Takes time on `dia`: on that day and not cancelled (an unknown state keeps its time).
inline bool OcupaODia(const TVisita &v, const QDate &dia)
{
    return v.Estado != Cancelado && v.Dia == dia;
}
// The half-open ranges [inicio, fim) and [outroInicio, outroFim) overlap.
inline bool HorariosSobrepostos(int inicio, int fim, int outroInicio, int outroFim)
{
    return inicio < outroFim && outroInicio < fim;
}
// Two appointments compete for time only when the same professional serves both.
inline bool MesmoProfissional(const TVisita &v, const TVisita &outra)
{
    return v.IdProfissional == outra.IdProfissional;
}
// The first appointment, in array order, other than the one at `ignorar`,
// of the proposal's professional, neither cancelled nor on another day, whose time overlaps the proposal's; -1
// when none does. The first form looks only at `doDia`, the positions of the
// proposal's day; the second at the whole array.
int BuscarConflito(const TVisitas &visitas, TPosicoes doDia, const TVisita &proposta, int ignorar);
int BuscarConflito(const TVisitas &visitas, const TVisita &proposta, int ignorar);
// The warning of a proposal that overlaps the appointment of `cliente` from
// `inicio` to `fim`, in the editor and in the store alike.
QString MensagemConflito(const QString &cliente, int inicio, int fim);
// The positions of the appointments of `dia`, found by looking at every one.
QList<int> PosicoesDoDia(const TVisitas &visitas, const QDate &dia);
bool TipoPermitido(const TDisponibilidade &d, TTipoAtendimento tipo);
TTipoAtendimento TipoSugerido(const TDisponibilidade &d);
bool ConcluidoVisivel(const TDisponibilidade &d, const QDate &dia, const QDate &hoje);
