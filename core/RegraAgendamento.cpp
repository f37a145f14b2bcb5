#include "core/RegraAgendamento.h"

#include "core/FeriadosNacionais.h"

namespace {

constexpr qint32 MinutosDoDia = 1440;

} // namespace

const QString ConfiraRotina = QStringLiteral("\nConfira a rotina em Configurações > Dias e horários.");

QString TConferenciaHorario::Recusa() const
{
    if (Causa != crForaDoExpediente)
        return Motivo;
    if (!ExcecaoPermitida)
        return Motivo + QStringLiteral("\nOs parâmetros operacionais não permitem exceções. ") + Conselho;
    return Motivo + QStringLiteral("\nSó pode ser salvo como exceção. ") + Conselho;
}

bool TomaNovoHorario(const TVisita &proposta, const TVisita *guardada)
{
    if (proposta.Estado == Cancelado)
        return false;
    if (!guardada)
        return true;
    return guardada->Estado == Cancelado || guardada->Dia != proposta.Dia || guardada->Inicio != proposta.Inicio
        || guardada->Fim != proposta.Fim;
}

TConferenciaHorario ConferirHorario(const TVisitas &visitas, TPosicoes doDia, const TVisita &proposta,
                                    std::span<const int> ignorar, const TDisponibilidade &d, const TMargens &m,
                                    const TVisita *guardada)
{
    TConferenciaHorario c;
    c.Feriado = AvisoFeriado(proposta.Dia);
    if (!TomaNovoHorario(proposta, guardada))
        return c;
    if (!proposta.Dia.isValid()) {
        c.Causa = crHorarioInvalido;
        c.Motivo = QStringLiteral("Informe a data do atendimento.");
        return c;
    }
    if (proposta.Fim <= proposta.Inicio) {
        c.Causa = crHorarioInvalido;
        c.Motivo = QStringLiteral("O horário de fim precisa ser posterior ao início no mesmo dia.");
        return c;
    }
    if (proposta.Inicio < 0 || proposta.Fim > MinutosDoDia) {
        c.Causa = crHorarioInvalido;
        c.Motivo = QStringLiteral("O horário precisa ficar dentro do dia: o atendimento passaria da meia-noite.");
        return c;
    }
    c.Conflito = BuscarConflito(visitas, doDia, proposta, ignorar, m);
    if (c.Conflito >= 0) {
        c.Causa = crConflito;
        c.Motivo = MensagemConflito(proposta, visitas[c.Conflito], m);
        return c;
    }
    if (!HorarioNoExpediente(d, proposta.Inicio, proposta.Fim, proposta.Dia)) {
        const TForaExpediente fora = ExplicarForaExpediente(d, proposta.Dia, proposta.Inicio, proposta.Fim);
        c.Causa = crForaDoExpediente;
        c.Motivo = fora.Motivo;
        c.Conselho = fora.Conselho;
        c.ExcecaoPermitida = d.PermitirForaExpediente;
    }
    return c;
}

QString PerguntaExcecao(const TConferenciaHorario &conferencia)
{
    return conferencia.Motivo + ConfiraRotina + QStringLiteral("\n\nDeseja salvar somente este agendamento como exceção?");
}

