#pragma once

#include "AgendaRegras.h"

#include <QString>

class QWidget;

// "Exportar para calendário (.ics)": asks where to save through the
// presenter's file picker, writes the appointments as a calendar file and
// tells the user where it went or why it failed. `nomeSugerido` is the file
// name offered (without folder). False when the user gave up or it failed.
bool ExportarCalendario(QWidget *dono, const TVisitas &visitas, const QString &nomeSugerido);

// The file name offered for one appointment: "atendimento-2026-12-07-0900.ics".
QString NomeCalendario(const TVisita &visita);
