#include "CaixaPintura.h"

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

void TCaixaPintura::mouseDoubleClickEvent(QMouseEvent *)
{
    emit ClicarDuasVezes();
}
