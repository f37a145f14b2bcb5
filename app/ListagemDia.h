#pragma once

#include <QDate>

class QWidget;
class TEmpresa;
class TListaDia;

// The shown day's listing in the report preview: the day's rows as the day
// list holds them, headed by the company's data. A failure is told.
void MostrarListagemDia(QWidget *dono, const QDate &dia, const TListaDia &lista, TEmpresa &empresa);
