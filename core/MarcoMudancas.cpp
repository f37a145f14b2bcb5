#include "core/MarcoMudancas.h"

#include <algorithm>

namespace {

void OrdenarDias(QList<QDate> &dias)
{
    std::sort(dias.begin(), dias.end());
    dias.erase(std::unique(dias.begin(), dias.end()), dias.end());
}

} // namespace

void TMudancas::Juntar(const TMudancas &outras)
{
    Dias += outras.Dias;
    OrdenarDias(Dias);
    Parametros |= outras.Parametros;
    Clientes |= outras.Clientes;
    Servicos |= outras.Servicos;
}

TMudancas TMarcoMudancas::Registrar(const QList<TLinhaMudanca> &linhas)
{
    TMudancas mudancas;
    for (const TLinhaMudanca &linha : linhas) {
        FUltima = std::max(FUltima, linha.Sequencia);
        qint64 &vista = FVistas[{linha.Tabela, linha.Dia.toJulianDay()}];
        if (vista == linha.Sequencia)
            continue;
        vista = linha.Sequencia;
        switch (linha.Tabela) {
        case 'A':
            mudancas.Dias.append(linha.Dia);
            break;
        case 'P':
            mudancas.Parametros = true;
            break;
        case 'C':
            mudancas.Clientes = true;
            break;
        case 'S':
            mudancas.Servicos = true;
            break;
        default:
            break;
        }
    }
    OrdenarDias(mudancas.Dias);
    return mudancas;
}
