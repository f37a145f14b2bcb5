#include "forms/Contraste.h"

#include <algorithm>
#include <cmath>

namespace {

double Luminancia(const QColor &cor)
{
    auto canal = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(cor.redF()) + 0.7152 * canal(cor.greenF()) + 0.0722 * canal(cor.blueF());
}

QColor Mistura(const QColor &de, const QColor &para, double fracao)
{
    auto canal = [fracao](int a, int b) { return int(std::lround(a + (b - a) * fracao)); };
    return QColor(canal(de.red(), para.red()), canal(de.green(), para.green()), canal(de.blue(), para.blue()));
}

} // namespace

double Contraste(const QColor &texto, const QColor &fundo)
{
    const double a = Luminancia(texto), b = Luminancia(fundo);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor CorDaDica(const QColor &texto, const QColor &fundo)
{
    // Half way at most; a step back at a time until the hint reads. A text
    // that does not read on the background itself is returned unchanged.
    for (double fracao = 0.5; fracao > 0; fracao -= 0.05) {
        const QColor dica = Mistura(texto, fundo, fracao);
        if (Contraste(dica, fundo) >= 4.6)
            return dica;
    }
    return texto;
}

QColor CorLegivel(const QColor &cor, const QColor &fundo, double minimo)
{
    for (double fracao = 0; fracao <= 1.0001; fracao += 0.05)
        for (const QColor &extremo : {QColor(Qt::black), QColor(Qt::white)}) {
            const QColor tom = Mistura(cor, extremo, fracao);
            if (Contraste(tom, fundo) >= minimo + 0.1)
                return tom;
        }
    // No tone of it reads: the extreme that stands out most.
    return Contraste(Qt::black, fundo) > Contraste(Qt::white, fundo) ? QColor(Qt::black) : QColor(Qt::white);
}
