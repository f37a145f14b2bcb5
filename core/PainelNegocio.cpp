#include "core/PainelNegocio.h"

#include "core/Pagamento.h"

#include <QHash>

#include <algorithm>

QDate InicioDoPainel(const QDate &mes)
{
    // Goes back 12 months from the first of the month: any day of March 2025 gives 1 March 2024.
    return QDate(mes.year(), mes.month(), 1).addMonths(1 - MesesDoPainel);
}

TPainelNegocio MontarPainel(const TVisitas &visitas, const QDate &mes)
{
    TPainelNegocio painel;
    if (!mes.isValid())
        return painel;
    painel.Inicio = InicioDoPainel(mes);
    painel.Fim = QDate(mes.year(), mes.month(), 1).addMonths(1).addDays(-1);
    for (int i = 0; i < MesesDoPainel; ++i)
        painel.Meses.append({.Mes = painel.Inicio.addMonths(i)});
    const qint64 primeiro = painel.Inicio.toJulianDay();
    const qint64 ultimo = painel.Fim.toJulianDay();
    const int mesInicial = painel.Inicio.year() * 12 + painel.Inicio.month();

    // Keys into the lists, so that each appointment costs one look-up.
    QHash<QString, qsizetype> servicos;
    QHash<QString, qint32> motivos;
    QHash<qint32, qsizetype> profissionais;
    for (const TVisita &v : visitas) {
        const qint64 dia = v.Dia.toJulianDay();
        if (!v.Dia.isValid() || dia < primeiro || dia > ultimo || !EstadoConhecido(v.Estado))
            continue;
        int ano, numeroMes, diaDoMes;
        v.Dia.getDate(&ano, &numeroMes, &diaDoMes);
        TMesPainel &doMes = painel.Meses[ano * 12 + numeroMes - mesInicial];
        const auto doProfissional = [&]() -> TProfissionalPainel & {
            auto p = profissionais.constFind(v.IdProfissional);
            if (p == profissionais.cend()) {
                p = profissionais.insert(v.IdProfissional, painel.Profissionais.size());
                painel.Profissionais.append(TProfissionalPainel{.Profissional = v.IdProfissional});
            }
            return painel.Profissionais[*p];
        };
        switch (v.Estado) {
        case Concluido: {
            ++doMes.Concluidos;
            const QString &nome = v.Servico.isEmpty() ? SemServico : v.Servico;
            auto servico = servicos.constFind(nome);
            if (servico == servicos.cend()) {
                servico = servicos.insert(nome, painel.Servicos.size());
                painel.Servicos.append({.Servico = nome});
            }
            TServicoPainel &s = painel.Servicos[*servico];
            ++s.Atendimentos;
            TProfissionalPainel &p = doProfissional();
            ++p.Concluidos;
            if (!v.Pagamento.Registrado) {
                ++doMes.SemValor;
                ++painel.SemValor;
                ++s.SemValor;
                ++p.SemValor;
            } else if (!ValorAdmissivel(v.Pagamento.Valor)) {
                ++painel.ValorInvalido;
            } else {
                // Admissible amounts only: no sum of them comes near qint64's limits.
                doMes.Receita += v.Pagamento.Valor;
                painel.Receita += v.Pagamento.Valor;
                s.Receita += v.Pagamento.Valor;
                p.Receita += v.Pagamento.Valor;
            }
            break;
        }
        case Cancelado:
            ++doMes.Cancelados;
            // A reason of blanks says no more than an empty one.
            ++motivos[v.MotivoCancelamento.trimmed().isEmpty() ? SemMotivo : v.MotivoCancelamento];
            continue; // a cancelled appointment kept no time busy
        case NaoCompareceu:
            ++doMes.Faltas;
            break;
        default:
            break;
        }
        TProfissionalPainel &p = doProfissional();
        ++p.Atendimentos;
        p.Minutos += std::max(0, v.Fim - v.Inicio);
        ++painel.DiasDaSemana[v.Dia.dayOfWeek() - 1];
        if (v.Inicio >= 0 && v.Inicio < 24 * 60)
            ++painel.Horas[v.Inicio / 60];
    }

    std::sort(painel.Servicos.begin(), painel.Servicos.end(), [](const TServicoPainel &a, const TServicoPainel &b) {
        return a.Receita != b.Receita ? a.Receita > b.Receita : a.Servico < b.Servico;
    });
    std::sort(painel.Profissionais.begin(), painel.Profissionais.end(),
              [](const TProfissionalPainel &a, const TProfissionalPainel &b) {
                  return a.Profissional < b.Profissional;
              });
    for (auto it = motivos.cbegin(); it != motivos.cend(); ++it)
        painel.Motivos.append({it.key(), it.value()});
    const auto antes = [](const TMotivoPainel &a, const TMotivoPainel &b) {
        return a.Cancelamentos != b.Cancelamentos ? a.Cancelamentos > b.Cancelamentos : a.Motivo < b.Motivo;
    };
    const qsizetype listados = std::min<qsizetype>(MotivosDoPainel, painel.Motivos.size());
    std::partial_sort(painel.Motivos.begin(), painel.Motivos.begin() + listados, painel.Motivos.end(), antes);
    painel.Motivos.resize(listados);
    return painel;
}
