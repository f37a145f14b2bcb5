#include "core/Margens.h"

#include <QStringList>

#include <algorithm>

qint32 LimitarMargem(qint64 minutos)
{
    // The clamp runs in 64 bits before the narrowing, so a huge value becomes 240 instead of
    // wrapping round.
    return qint32(std::clamp<qint64>(minutos, 0, MargemMaxima));
}

bool LerMargem(const QString &texto, qint32 &minutos)
{
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty()) {
        minutos = 0;
        return true;
    }
    // At most three digits reach toInt, so it cannot overflow, and signs or inner spaces are
    // refused. A refusal leaves `minutos` as it was: "240" is read, "241" and "-5" are not.
    if (limpo.size() > 3 || !std::all_of(limpo.begin(), limpo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    const int valor = limpo.toInt();
    if (valor > MargemMaxima)
        return false;
    minutos = valor;
    return true;
}

TMargens MargensDe(const TServicos &servicos, const TDisponibilidade &d)
{
    TMargens m;
    for (const TServico &s : servicos) {
        const TMargemServico margem{LimitarMargem(s.PreparacaoAntes), LimitarMargem(s.IntervaloDepois)};
        // A stored zero margin would make Nulas() false and cost BuscarConflito its short path.
        if (margem != TMargemServico())
            m.PorServico.insert(s.Nome, margem);
    }
    m.Deslocamento = LimitarMargem(d.Deslocamento);
    return m;
}

TMargemServico MargemDoServico(const TMargens &m, const QString &servico)
{
    // A service without an entry gets the default value, both margins 0.
    return m.PorServico.value(servico);
}

qint32 DeslocamentoEntre(const TMargens &m, TTipoAtendimento um, TTipoAtendimento outro)
{
    return um == taEstabelecimento && outro == taEstabelecimento ? 0 : m.Deslocamento;
}

TFaixa FaixaOcupada(const TVisita &outra, const TMargens &m, const QString &servico, TTipoAtendimento tipo)
{
    const TMargemServico propria = MargemDoServico(m, servico);
    const TMargemServico dela = MargemDoServico(m, outra.Servico);
    const qint64 deslocamento = DeslocamentoEntre(m, tipo, outra.TipoAtendimento);
    // With `outra` at 600-660, its margins 10 before and 5 after, the new service's 15 before and
    // 20 after, and 30 of travel, the range is 600-10-30-20 = 540 to 660+5+30+15 = 710. A new
    // appointment may end at 540 or start at 710.
    return {qint64(outra.Inicio) - dela.Antes - deslocamento - propria.Depois,
            qint64(outra.Fim) + dela.Depois + deslocamento + propria.Antes};
}

TFaixa FaixaEstendida(const TVisita &visita, const TMargens &m)
{
    const TMargemServico margem = MargemDoServico(m, visita.Servico);
    const qint64 deslocamento = DeslocamentoEntre(m, visita.TipoAtendimento, visita.TipoAtendimento);
    return {qint64(visita.Inicio) - margem.Antes - deslocamento, qint64(visita.Fim) + margem.Depois + deslocamento};
}

int BuscarConflito(const TVisitas &visitas, TPosicoes doDia, const TVisita &proposta, int ignorar,
                   const TMargens &m)
{
    if (m.Nulas())
        return BuscarConflito(visitas, doDia, proposta, ignorar);
    // A negative `ignorar` gives an empty span, so no appointment is passed over.
    return BuscarConflito(visitas, doDia, proposta,
                          ignorar >= 0 ? std::span<const int>(&ignorar, 1) : std::span<const int>(), m);
}

int BuscarConflito(const TVisitas &visitas, TPosicoes doDia, const TVisita &proposta,
                   std::span<const int> ignorar, const TMargens &m)
{
    for (const int i : doDia) {
        const TVisita &v = visitas[i];
        if (!OcupaODia(v, proposta.Dia) || !MesmoProfissional(v, proposta)
            || std::binary_search(ignorar.begin(), ignorar.end(), i))
            continue;
        const TFaixa faixa = FaixaOcupada(v, m, proposta.Servico, proposta.TipoAtendimento);
        if (proposta.Inicio < faixa.Fim && faixa.Inicio < proposta.Fim)
            return i;
    }
    return -1;
}

namespace {

QString Minutos(qint32 minutos)
{
    return QString::number(minutos) + QStringLiteral(" min");
}

} // namespace

QString MensagemConflito(const TVisita &proposta, const TVisita &outra, const TMargens &m)
{
    if (HorariosSobrepostos(proposta.Inicio, proposta.Fim, outra.Inicio, outra.Fim))
        return MensagemConflito(outra.Cliente, outra.Inicio, outra.Fim);
    // In the order they fall between the two: the earlier one's interval,
    // the travel, the later one's preparation.
    const bool antes = proposta.Fim <= outra.Inicio;
    const TVisita &primeira = antes ? proposta : outra;
    const TVisita &segunda = antes ? outra : proposta;
    const qint32 intervalo = MargemDoServico(m, primeira.Servico).Depois;
    const qint32 deslocamento = DeslocamentoEntre(m, primeira.TipoAtendimento, segunda.TipoAtendimento);
    const qint32 preparacao = MargemDoServico(m, segunda.Servico).Antes;
    QStringList partes;
    if (intervalo > 0)
        partes << QStringLiteral("o intervalo de %1 depois do serviço %2").arg(Minutos(intervalo), primeira.Servico);
    if (deslocamento > 0)
        partes << QStringLiteral("o intervalo de deslocamento de %1 entre visitas").arg(Minutos(deslocamento));
    if (preparacao > 0)
        partes << QStringLiteral("a preparação de %1 do serviço %2").arg(Minutos(preparacao), segunda.Servico);
    // With no margin to name, the sentence falls back to the plain one about the other
    // appointment's time.
    if (partes.isEmpty())
        return MensagemConflito(outra.Cliente, outra.Inicio, outra.Fim);
    // The last part is taken off to be joined with "e", giving "A, B e C". What remains in
    // `partes` also picks the verb below: empty means a single margin, hence "não cabe".
    QString margens = partes.takeLast();
    if (!partes.isEmpty())
        margens = partes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + margens;
    margens[0] = margens[0].toUpper();
    return QStringLiteral("%1 %2 entre este atendimento e o de %3 (%4 - %5).")
        .arg(margens, partes.isEmpty() ? QStringLiteral("não cabe") : QStringLiteral("não cabem"), outra.Cliente,
             FormatarHora(outra.Inicio), FormatarHora(outra.Fim));
}
