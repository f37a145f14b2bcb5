#include "bench/AgendaDeMedicao.h"

#include <algorithm>

namespace AgendaDeMedicao {

TVisita Visita(int i)
{
    TVisita v;
    v.Cliente = QStringLiteral("Cliente %1").arg(i);
    v.Telefone = QStringLiteral("(11) 9%1").arg(10000000 + i);
    v.Servico = QStringLiteral("Serviço %1").arg(i % 17);
    v.Endereco = i % 2 ? QString() : QStringLiteral("Rua das Flores, %1").arg(i);
    // Index 25 falls on day 25 / 12 = 2, 3 January, in slot 1: 480 + 45 = 525 minutes, 08:45.
    v.Dia = PrimeiroDia.addDays(i / PorDia);
    v.Inicio = 480 + (i % PorDia) * 45;
    v.Fim = v.Inicio + 45;
    v.Estado = TEstado(i % 3);
    v.TipoAtendimento = TTipoAtendimento(i % 2);
    v.Relato = v.Estado == Concluido ? QStringLiteral("Atendimento feito sem intercorrências.") : QString();
    v.MotivoCancelamento = v.Estado == Cancelado ? QStringLiteral("Cliente desmarcou.") : QString();
    // Only concluded appointments carry real times, five minutes after the planned ones; the
    // others keep 0.
    v.TemHorarioReal = v.Estado == Concluido;
    v.InicioReal = v.TemHorarioReal ? v.Inicio + 5 : 0;
    v.FimReal = v.TemHorarioReal ? v.Fim + 5 : 0;
    return v;
}

TVisitas Agenda(int quantidade)
{
    TVisitas visitas;
    visitas.reserve(quantidade);
    for (int i = 0; i < quantidade; ++i)
        visitas.append(Visita(i));
    return visitas;
}

TVisitas AgendaAte(int quantidade, const QDate &ultimo, int dias)
{
    TVisitas visitas = Agenda(quantidade);
    const qint64 porDia = std::max<qint64>(1, (qint64(quantidade) + dias - 1) / dias);
    for (int i = 0; i < visitas.size(); ++i)
        visitas[i].Dia = ultimo.addDays(-(qint64(visitas.size()) - 1 - i) / porDia);
    return visitas;
}

} // namespace AgendaDeMedicao
