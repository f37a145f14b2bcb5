#include "app/CaixaPintura.h"

#include <QMouseEvent>
#include <QPainter>

TCaixaPintura::TCaixaPintura(QWidget *parent)
    : QWidget(parent)
{
}

void TCaixaPintura::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.setFont(font());
    emit Pintar(pintor);
}

void TCaixaPintura::mousePressEvent(QMouseEvent *evento)
{
    emit Pressionar(evento->button(), evento->position().toPoint());
}

void TCaixaPintura::mouseMoveEvent(QMouseEvent *evento)
{
    emit Mover(evento->position().toPoint());
}

void TCaixaPintura::mouseDoubleClickEvent(QMouseEvent *evento)
{
    QWidget::mouseDoubleClickEvent(evento); // its second press is a press like any other
    // Only the left button double-clicks; a quick pair of right clicks opens nothing.
    if (evento->button() == Qt::LeftButton)
        emit ClicarDuasVezes();
}
