#include "core/FaltasRecentes.h"

QDate InicioDasFaltasRecentes(const QDate &hoje)
{
    // On 10/03/2025 this gives 11/03/2024.
    return hoje.addMonths(-12).addDays(1);
}

QString ChaveFaltasCliente(qint32 idCliente)
{
    // No folded name holds a '#' before any letter: the two kinds of key never meet.
    return u'#' + QString::number(idCliente);
}

int FaltasDe(const TFaltas &faltas, const TCliente &cliente)
{
    return (cliente.ID > 0 ? faltas.value(ChaveFaltasCliente(cliente.ID)) : 0)
        + faltas.value(ChaveContato(cliente.Nome, cliente.Telefone));
}

QString SufixoFaltas(int faltas)
{
    if (faltas <= 0)
        return {};
    return faltas == 1 ? QStringLiteral(" · 1 falta em 12 meses")
                       : QStringLiteral(" · %1 faltas em 12 meses").arg(faltas);
}
