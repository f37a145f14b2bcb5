#include "forms/CoresGrafico.h"

#include "forms/Contraste.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QPalette>

const QList<QColor> &TonsDoGrafico()
{
    static const QList<QColor> tons{QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00), QColor(0xCC, 0x79, 0xA7),
                                    QColor(0x00, 0x9E, 0x73), QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9)};
    return tons;
}

void ColorirGrafico(QChart *grafico, const QPalette &paleta, const QList<QColor> &tons)
{
    const QColor fundo = paleta.color(QPalette::Base);
    const QColor texto = paleta.color(QPalette::Text);
    // Grid lines: half way to the text, seen but quieter than the bars.
    QColor grade = texto;
    // The mean of each channel: black text on a white field gives a mid grey.
    grade.setRgbF((texto.redF() + fundo.redF()) / 2, (texto.greenF() + fundo.greenF()) / 2,
                  (texto.blueF() + fundo.blueF()) / 2);

    grafico->setBackgroundBrush(fundo);
    grafico->setBackgroundPen(Qt::NoPen);
    grafico->setBackgroundRoundness(0);
    grafico->setPlotAreaBackgroundVisible(false);
    grafico->setTitleBrush(texto);
    grafico->legend()->setLabelColor(texto);
    for (QAbstractAxis *eixo : grafico->axes()) {
        eixo->setLabelsColor(texto);
        eixo->setTitleBrush(texto);
        eixo->setLinePenColor(grade);
        eixo->setGridLineColor(grade);
    }
    // The default also keeps the list from being empty, which the remainder by its size below
    // depends on.
    const QList<QColor> &usados = tons.isEmpty() ? TonsDoGrafico() : tons;
    // Counts across all series, so a second series continues where the first stopped. With the six
    // default hues, the seventh set takes the first again.
    int proximo = 0;
    for (QAbstractSeries *serie : grafico->series()) {
        auto *barras = qobject_cast<QAbstractBarSeries *>(serie);
        if (!barras)
            continue;
        for (QBarSet *conjunto : barras->barSets()) {
            conjunto->setColor(CorLegivel(usados[proximo++ % usados.size()], fundo, 3));
            // A line of the background between touching bars keeps them apart.
            conjunto->setBorderColor(fundo);
            conjunto->setLabelColor(texto);
        }
    }
}
