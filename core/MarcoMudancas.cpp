/*
 * Sorts change-log rows into news by comparing each number with the last one remembered for its
 * table and day, so overlapping reads report nothing twice.
 */
#include "MarcoMudancas.h"

#include <algorithm>

TMudancas TMarcoMudancas::Registrar(const QList<TLinhaMudanca> &linhas)
{
    TMudancas mudancas;
    for (const TLinhaMudanca &linha : linhas) {
        FUltima = std::max(FUltima, linha.Sequencia);
        // A key not met before starts at 0. The test is for difference, not growth, so a smaller
        // number arriving late still counts.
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
    // std::unique drops only neighbouring duplicates, so the sort must come first.
    std::sort(mudancas.Dias.begin(), mudancas.Dias.end());
    mudancas.Dias.erase(std::unique(mudancas.Dias.begin(), mudancas.Dias.end()), mudancas.Dias.end());
    return mudancas;
}
