#include "FaltasRecentes.h"

QDate InicioDasFaltasRecentes(const QDate &hoje)
{
    return hoje.addMonths(-12).addDays(1);
}

int FaltasDe(const TFaltas &faltas, const QString &nome, const QString &telefone)
{
    return faltas.value(ChaveContato(nome, telefone));
}

QString SufixoFaltas(int faltas)
{
    if (faltas <= 0)
        return {};
    return faltas == 1 ? QStringLiteral(" · 1 falta em 12 meses")
                       : QStringLiteral(" · %1 faltas em 12 meses").arg(faltas);
}
