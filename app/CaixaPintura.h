#pragma once

#include <QPoint>
#include <QWidget>

class QPainter;

// A paint box: a plain widget whose picture and mouse handling belong to its
// owner, who connects to these signals (directly: the painter lives only
// during the paint event).
class TCaixaPintura : public QWidget
{
    Q_OBJECT

public:
    explicit TCaixaPintura(QWidget *parent = nullptr);

signals:
    void Pintar(QPainter &pintor);
    void Pressionar(Qt::MouseButton botao, const QPoint &ponto);
    void Mover(const QPoint &ponto);
    void ClicarDuasVezes(); // left button only

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;
};
