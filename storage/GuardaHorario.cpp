#include "GuardaHorario.h"

#include "ErroAgenda.h"

namespace {

bool MudouDeHorario(const TVisita &atual, const std::optional<TVisita> *guardado)
{
    if (atual.Estado == Cancelado)
        return false;
    if (atual.ID == 0 || !guardado || !*guardado)
        return true;
    const TVisita &antes = **guardado;
    return antes.Estado == Cancelado || antes.Dia != atual.Dia || antes.Inicio != atual.Inicio
        || antes.Fim != atual.Fim;
}

// Takes the day's lock row for the rest of the transaction, creating it the
// first time the day is booked. The row is created in a transaction of its
// own, so that two desks creating it at once do not fail each other's
// saves: the second finds it there.
void TravarDia(TConexao &conexao, const QDate &dia)
{
    TComando travar(conexao, QStringLiteral(
        "EXECUTE BLOCK (DIA DATE = ?) AS "
        "BEGIN "
        "  UPDATE SIST_TRAVA_DIA SET DIA = DIA WHERE DIA = :DIA; "
        "  IF (ROW_COUNT = 0) THEN "
        "  BEGIN "
        "    IN AUTONOMOUS TRANSACTION DO "
        "    BEGIN "
        "      INSERT INTO SIST_TRAVA_DIA (DIA) VALUES (:DIA); "
        "      WHEN GDSCODE unique_key_violation DO BEGIN END "
        "    END "
        "    UPDATE SIST_TRAVA_DIA SET DIA = DIA WHERE DIA = :DIA; "
        "  END "
        "END"));
    travar.Data(0, dia);
    travar.Executar();
}

} // namespace

void GuardarHorario(TConexao &conexao, const TVisita &atual, const std::optional<TVisita> *guardado)
{
    if (!MudouDeHorario(atual, guardado))
        return;
    TravarDia(conexao, atual.Dia);
    // The same overlap as the book's rule, against what every desk committed.
    TComando conferir(conexao, QStringLiteral(
        "SELECT FIRST 1 CLIENTE, INICIO, FIM FROM MOD_ATENDIMENTOS WHERE DIA = ? AND ESTADO <> ? AND ID <> ? "
        "AND INICIO < ? AND FIM > ? ORDER BY ID"));
    conferir.Data(0, atual.Dia);
    conferir.Inteiro(1, Cancelado);
    conferir.Inteiro(2, atual.ID);
    conferir.Inteiro(3, atual.Fim);
    conferir.Inteiro(4, atual.Inicio);
    TConsulta outra = conferir.Abrir();
    if (outra.Proxima())
        throw ErroAgendaDesatualizada(
            MensagemConflito(outra.Texto(0), int(outra.Inteiro(1)), int(outra.Inteiro(2))));
}
