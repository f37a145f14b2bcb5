#pragma once

class QWidget;

// The five steps of the quick guide, in an information box over `dono`.
void MostrarGuiaRapido(QWidget *dono);
