#include "core/HorarioLiberado.h"

bool LiberaHorario(const TVisita &antes, const TVisita &depois)
{
    return depois.Dia != antes.Dia || depois.Inicio > antes.Inicio || depois.Fim < antes.Fim;
}

bool HorarioJaPassou(const TVisita &visita, const QDateTime &agora)
{
    return QDateTime(visita.Dia, QTime(0, 0)).addSecs(qint64(visita.Fim) * 60) <= agora;
}
