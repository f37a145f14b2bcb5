#pragma once

#include <QtGlobal>

class QWidget;
class TAgenda;
class TEmpresa;
class TListaDia;

// The shown day's listing in the report preview: the day's rows as the day
// list holds them, headed by the company's data, in one part per
// professional under the grid's filter `profissional` (see
// SecoesPorProfissional). A failure is told.
void MostrarListagemDia(QWidget *dono, const TAgenda &agenda, qint32 profissional, const TListaDia &lista,
                        TEmpresa &empresa);
