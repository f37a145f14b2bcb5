#include "GuardaHorario.h"

#include "AgendaBanco.h"
#include "ErroAgenda.h"
#include "Margens.h"
#include "RegraAgendamento.h"

const QString TravaDoDiaPsql = QStringLiteral(
    "UPDATE SIST_TRAVA_DIA SET DIA = DIA WHERE DIA = :DIA; "
    "IF (ROW_COUNT = 0) THEN "
    "BEGIN "
    "  IN AUTONOMOUS TRANSACTION DO "
    "  BEGIN "
    "    INSERT INTO SIST_TRAVA_DIA (DIA) VALUES (:DIA); "
    "    WHEN GDSCODE unique_key_violation DO BEGIN END "
    "  END "
    "  UPDATE SIST_TRAVA_DIA SET DIA = DIA WHERE DIA = :DIA; "
    "END");

namespace {

// Takes the day's lock row for the rest of the transaction.
void TravarDia(TConexao &conexao, const QDate &dia)
{
    TComando travar(conexao, QStringLiteral("EXECUTE BLOCK (DIA DATE = ?) AS BEGIN ") + TravaDoDiaPsql
                                 + QStringLiteral(" END"));
    travar.Data(0, dia);
    travar.Executar();
}

// The other appointments of the day that take time, as every desk
// committed them and as this save wrote them: what the rule looks at.
TVisitas OutrasDoDia(TConexao &conexao, const TVisita &atual)
{
    TComando ler(conexao, QStringLiteral(
        "SELECT ID, CLIENTE, SERVICO, TIPO_ATENDIMENTO, INICIO, FIM, ESTADO FROM MOD_ATENDIMENTOS "
        "WHERE DIA = ? AND ESTADO <> ? AND ID <> ? ORDER BY ID"));
    ler.Data(0, atual.Dia);
    ler.Inteiro(1, Cancelado);
    ler.Inteiro(2, atual.ID);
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
    TravarDia(conexao, atual.Dia);
    // The book's own rule, against what every desk committed, with the
    // margins and hours as stored now. A time outside the hours that the
    // parameters allow as an exception was asked about at the desk.
    const TDisponibilidade d = LerDisponibilidade(conexao);
    const TMargens m = MargensDe(LerServicos(conexao), d);
    const TVisitas outras = OutrasDoDia(conexao, atual);
    QList<int> posicoes(outras.size());
    for (int i = 0; i < posicoes.size(); ++i)
        posicoes[i] = i;
    const TConferenciaHorario conferencia = ConferirHorario(outras, posicoes, atual, {}, d, m);
    if (!conferencia.Aceita(true))
        throw ErroAgendaDesatualizada(conferencia.Recusa());
}
