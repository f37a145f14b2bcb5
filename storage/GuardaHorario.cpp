#include "storage/GuardaHorario.h"
#include "storage/firebird/FbConexao.h"

#include "core/ErroAgenda.h"
#include "core/Margens.h"
#include "core/RegraAgendamento.h"
#include "storage/AgendaBanco.h"
#include "storage/ProfissionaisBanco.h"

const QString TravaDoDiaPsql = QStringLiteral(
    "UPDATE SIST_TRAVA_PROFISSIONAL SET DIA = DIA WHERE DIA = :DIA AND ID_PROFISSIONAL = :PROFISSIONAL; "
    "IF (ROW_COUNT = 0) THEN "
    "BEGIN "
    "  IN AUTONOMOUS TRANSACTION DO "
    "  BEGIN "
    "    INSERT INTO SIST_TRAVA_PROFISSIONAL (DIA, ID_PROFISSIONAL) VALUES (:DIA, :PROFISSIONAL); "
    "    WHEN GDSCODE unique_key_violation DO BEGIN END "
    "  END "
    "  UPDATE SIST_TRAVA_PROFISSIONAL SET DIA = DIA WHERE DIA = :DIA AND ID_PROFISSIONAL = :PROFISSIONAL; "
    "END");

namespace {

// Takes the lock row of the day and professional for the rest of the
// transaction, creating it the first time that column of the day is booked:
// writers of one professional's day wait for each other, and those of two
// professionals do not. The row is created in a transaction of its own, so
// that two desks creating it at once do not fail each other's saves: the
// second finds it there.
void TravarDia(TConexao &conexao, const QDate &dia, qint32 profissional)
{
    TComando travar(conexao, QStringLiteral("EXECUTE BLOCK (DIA DATE = ?, PROFISSIONAL INTEGER = ?) AS BEGIN ") +
                                 TravaDoDiaPsql + QStringLiteral(" END"));
    travar.Data(0, dia);
    travar.Inteiro(1, profissional);
    travar.Executar();
}

// The other appointments of the professional's day that take time, as every
// desk committed them and as this save wrote them: what the rule looks at.
TVisitas OutrasDoDia(TConexao &conexao, const TVisita &atual)
{
    TComando ler(conexao, QStringLiteral(
        "SELECT ID, CLIENTE, SERVICO, TIPO_ATENDIMENTO, INICIO, FIM, ESTADO FROM MOD_ATENDIMENTOS "
        "WHERE DIA = ? AND ESTADO <> ? AND ID <> ? AND ID_PROFISSIONAL = ? ORDER BY ID"));
    ler.Data(0, atual.Dia);
    ler.Inteiro(1, Cancelado);
    ler.Inteiro(2, atual.ID);
    ler.Inteiro(3, atual.IdProfissional);
    TConsulta c = ler.Abrir();
    TVisitas outras;
    while (c.Proxima()) {
        TVisita v;
        v.ID = qint32(c.Inteiro(0));
        v.Cliente = c.Texto(1);
        v.Servico = c.Texto(2);
        v.TipoAtendimento = TTipoAtendimento(c.Inteiro(3));
        v.Inicio = qint32(c.Inteiro(4));
        v.Fim = qint32(c.Inteiro(5));
        v.Estado = TEstado(c.Inteiro(6));
        v.Dia = atual.Dia;
        v.IdProfissional = atual.IdProfissional;
        outras.append(std::move(v));
    }
    return outras;
}

} // namespace

void GuardarHorario(TConexao &conexao, const TVisita &atual, const std::optional<TVisita> *guardado)
{
    const TVisita *anterior = guardado && *guardado ? &**guardado : nullptr;
    if (!TomaNovoHorario(atual, atual.ID == 0 ? nullptr : anterior))
        return;
    TravarDia(conexao, atual.Dia, atual.IdProfissional);
    // The book's own rule, against what every desk committed, with the
    // margins and the professional's hours as stored now. A time outside
    // the hours that the parameters allow as an exception was asked about
    // at the desk.
    const TDisponibilidade d = DisponibilidadeDoProfissional(conexao, atual.IdProfissional);
    const TMargens m = MargensDe(LerServicos(conexao), d);
    const TVisitas outras = OutrasDoDia(conexao, atual);
    QList<int> posicoes(outras.size());
    for (int i = 0; i < posicoes.size(); ++i)
        posicoes[i] = i;
    const TConferenciaHorario conferencia = ConferirHorario(outras, posicoes, atual, {}, d, m);
    if (!conferencia.Aceita(true))
        throw ErroAgendaDesatualizada(conferencia.Recusa());
}
