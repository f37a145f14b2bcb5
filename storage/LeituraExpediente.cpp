#include "storage/LeituraExpediente.h"

#include "core/AgendaRegras.h"

void LerExpediente(TConsulta &c, TDisponibilidade &d)
{
    d.Dias = 0;
    for (int dia = 1; dia <= 7; ++dia)
        if (c.Logico(QStringLiteral("DIA_%1").arg(dia).toLatin1().constData()))
            d.Dias |= DiaNoConjunto(dia);
    d.Abertura = qint32(c.Inteiro("ABERTURA"));
    d.Fechamento = qint32(c.Inteiro("FECHAMENTO"));
    d.Pausa = c.Logico("PAUSA");
    d.InicioPausa = qint32(c.Inteiro("INICIO_PAUSA"));
    d.FimPausa = qint32(c.Inteiro("FIM_PAUSA"));
    d.Duracao = qint32(c.Inteiro("DURACAO"));
    d.HoraCheia = c.Logico("HORA_CHEIA");
}
