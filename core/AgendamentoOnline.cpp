#include "core/AgendamentoOnline.h"

#include "core/Margens.h"

#include <algorithm>
#include <numeric>

namespace {

qint32 Limitar(qint32 valor, TLimiteAjuste limite)
{
    return std::clamp(valor, limite.Minimo, limite.Maximo);
}

} // namespace

qint32 LimitarDuracaoOnline(qint64 minutos)
{
    return qint32(std::clamp<qint64>(minutos, 0, 1439));
}

bool LerDuracaoOnline(const QString &texto, qint32 &minutos)
{
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty()) {
        minutos = 0;
        return true;
    }
    if (limpo.size() > 4 || !std::all_of(limpo.begin(), limpo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    const int valor = limpo.toInt();
    if (valor < 1 || valor > 1439)
        return false;
    minutos = valor;
    return true;
}

TAgendamentoOnline LimitarAgendamentoOnline(TAgendamentoOnline a)
{
    a.AntecedenciaHoras = Limitar(a.AntecedenciaHoras, LimiteAntecedencia);
    a.DiasAFrente = Limitar(a.DiasAFrente, LimiteDiasAFrente);
    a.LimiteCancelamentoHoras = Limitar(a.LimiteCancelamentoHoras, LimiteCancelamento);
    a.PendentesPorTelefone = Limitar(a.PendentesPorTelefone, LimitePendentes);
    a.ReservasPorOrigemHora = Limitar(a.ReservasPorOrigemHora, LimiteOrigemHora);
    if (!ConfirmacaoConhecida(a.Confirmacao))
        a.Confirmacao = cfNaoPerguntado;
    return a;
}

bool DentroDaJanelaOnline(const TAgendamentoOnline &a, const QDateTime &agora, const QDate &dia, qint32 inicio)
{
    if (!dia.isValid() || dia > UltimoDiaOnline(a, agora))
        return false;
    const QDateTime momento(dia, QTime(0, 0).addSecs(qint64(inicio) * 60));
    return momento >= agora.addSecs(qint64(a.AntecedenciaHoras) * 3600);
}

QDate UltimoDiaOnline(const TAgendamentoOnline &a, const QDateTime &agora)
{
    return agora.date().addDays(a.DiasAFrente);
}

THorariosLivres IniciosOnline(const TVisitas &doDia, const TDisponibilidade &d, const TMargens &m,
                              const TAgendamentoOnline &a, const QString &servico, qint32 duracao, const QDate &dia,
                              const QDateTime &agora)
{
    THorariosLivres livres;
    if (!a.Ativo || !DiaUtil(d, dia) || dia < agora.date() || dia > UltimoDiaOnline(a, agora))
        return livres;
    QList<int> posicoes(doDia.size());
    std::iota(posicoes.begin(), posicoes.end(), 0);
    const TSugestoesHorario sugestoes = ListarSugestoesHorario(doDia, posicoes, d, dia, QString::number(duracao), -1,
                                                               m, servico, taEstabelecimento, PrimeiroProfissional);
    for (const THorarioLivre &h : sugestoes.Horarios)
        if (DentroDaJanelaOnline(a, agora, dia, h.Inicio))
            livres.append(h);
    return livres;
}

QString TextoResultadoReserva(qint32 resultado)
{
    switch (resultado) {
    case rrReservada:
        return {};
    case rrOcupado:
        return QStringLiteral("Este horário acabou de ser ocupado. Escolha outro:");
    case rrForaDoExpediente:
        return QStringLiteral("Este horário está fora do horário de atendimento. Escolha outro:");
    case rrCedoDemais:
        return QStringLiteral("Este horário está próximo demais para agendar pela internet. Escolha outro:");
    case rrLongeDemais:
        return QStringLiteral("Este dia ainda não está aberto para agendamento. Escolha outro:");
    case rrServicoIndisponivel:
        return QStringLiteral("Este serviço não está disponível para agendamento pela internet.");
    case rrDesativado:
        return QStringLiteral("O agendamento pela internet está desativado no momento.");
    case rrLimiteTelefone:
        return QStringLiteral("Este telefone já tem agendamentos pendentes demais. Para outro horário, entre em "
                              "contato conosco.");
    case rrLimiteOrigem:
        return QStringLiteral("Muitos agendamentos feitos a partir desta rede na última hora. Tente de novo mais "
                              "tarde.");
    default:
        return QStringLiteral("Não foi possível agendar com os dados informados. Confira-os e tente de novo.");
    }
}

QString TextoResultadoCancelamento(qint32 resultado)
{
    switch (resultado) {
    case rcCancelada:
        return QStringLiteral("Seu agendamento foi cancelado.");
    case rcNaoEncontrada:
        return QStringLiteral("Este link de cancelamento não corresponde a nenhum agendamento.");
    case rcForaDoPrazo:
        return QStringLiteral("O prazo para cancelar pela internet já passou. Entre em contato conosco.");
    case rcJaCancelada:
        return QStringLiteral("Este agendamento já estava cancelado.");
    default:
        return QStringLiteral("Este agendamento já foi encerrado e não pode mais ser cancelado.");
    }
}
