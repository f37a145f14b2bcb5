#pragma once

// Contrast as a reader meets it: the WCAG ratio of two colours, and of what
// was really drawn in an area of a picture.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>

// WCAG contrast ratio: 4.5 is the floor for body text, 3 for large bold text
// and for marks that are not text.
inline double ContrasteWcag(const QColor &a, const QColor &b)
{
    auto luminancia = [](const QColor &cor) {
        auto canal = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * canal(cor.redF()) + 0.7152 * canal(cor.greenF()) + 0.0722 * canal(cor.blueF());
    };
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What is drawn in `area`: the commonest colour there is the background and
// the pixel that stands out most from it the ink (a glyph's stem carries the
// full text colour; antialiased edges only lie between the two).
struct TTintaDesenhada {
    QColor Fundo;
    QColor Tinta;
    double Contraste = 1;
};

inline TTintaDesenhada TintaDesenhada(const QImage &imagem, const QRect &area)
{
    QHash<QRgb, int> contagem;
    const QRect dentro = area.intersected(imagem.rect());
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            ++contagem[imagem.pixel(x, y) | 0xFF000000u];
    TTintaDesenhada tinta;
    int maior = 0;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        if (it.value() > maior) {
            maior = it.value();
            tinta.Fundo = QColor(it.key());
        }
    tinta.Tinta = tinta.Fundo;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it) {
        const double contraste = ContrasteWcag(QColor(it.key()), tinta.Fundo);
        if (contraste > tinta.Contraste) {
            tinta.Contraste = contraste;
            tinta.Tinta = QColor(it.key());
        }
    }
    return tinta;
}
