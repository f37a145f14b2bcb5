#pragma once

#include <QLabel>

// A one-line label that gives way to its neighbours: where its place is
// narrower than its text, the text is cut with "…" (at the end, or in the
// middle where both ends say something) and the whole of it is the tooltip.
// text() is always the whole text. A text may begin with words that say
// what the rest is about (a state before the name it is of): those stay
// whole, and only the rest is cut, while the label has room for them.
class TRotuloElidido : public QLabel {
    Q_OBJECT

public:
    explicit TRotuloElidido(QWidget *dono = nullptr, Qt::TextElideMode corte = Qt::ElideRight);

    // Shows `inicio` followed by `resto`, cutting only `resto` while `inicio` fits.
    void DefinirTexto(const QString &inicio, const QString &resto);
    // The text as it is drawn in the label's present width.
    QString TextoVisivel() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *evento) override;
    bool event(QEvent *evento) override;

private:
    Qt::TextElideMode FCorte;
    QString FInicio; // what stays whole, while text() begins with it
};
