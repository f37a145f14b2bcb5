#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A push button for dialogs laid out by Qt's layouts: named, a hand cursor,
// never taking Enter for itself, and the plain look whatever appearance is
// active.
QPushButton *BotaoSimples(QWidget *dono, const char *nome, const QString &legenda);
