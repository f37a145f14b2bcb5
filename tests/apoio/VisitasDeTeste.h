#pragma once

// Builders of the records tests start from: minutes of a time of day, an
// appointment at the premises, and the usual working hours.

#include "core/Agenda.h"
#include "core/AgendaRegras.h"

#include <algorithm>

inline int H(int horas, int minutos = 0)
{
    return horas * 60 + minutos;
}

inline TVisita VisitaDeTeste(const QString &cliente, const QDate &dia, int inicio, int fim,
                             TEstado estado = Agendado)
{
    TVisita v;
    v.Cliente = cliente;
    v.Telefone = QStringLiteral("(11) 5555-0000");
    v.Servico = QStringLiteral("Corte");
    v.TipoAtendimento = taEstabelecimento;
    v.Dia = dia;
    v.Inicio = inicio;
    v.Fim = fim;
    v.Estado = estado;
    return v;
}

// Monday to Friday, 08:00-17:00, break 12:00-13:00, 45 minutes, both places.
// Ana's concluded appointment of 09:00 to 10:00 on `dia`, paid `valor` by Pix.
inline TVisita ConcluidaPagaDeTeste(const QDate &dia, qint64 valor)
{
    TVisita v = VisitaDeTeste(QStringLiteral("Ana"), dia, H(9), H(10), Concluido);
    v.Pagamento = {.Registrado = true, .Valor = valor, .Forma = fpPix};
    return v;
}

inline TDisponibilidade ExpedienteDeTeste(bool exibirConcluidos = true, int diasConcluidos = 7)
{
    TDisponibilidade d;
    d.Dias = 62;
    d.Abertura = H(8);
    d.Fechamento = H(17);
    d.Pausa = true;
    d.InicioPausa = H(12);
    d.FimPausa = H(13);
    d.Duracao = 45;
    d.ModoAtendimento = maAmbos;
    d.AtendimentoPreferido = taEstabelecimento;
    d.ExibirConcluidos = exibirConcluidos;
    d.DiasConcluidos = diasConcluidos;
    return d;
}

// The IDs the book's day index lists for `dia`, sorted.
inline QList<qint32> ChavesIndexadas(const TAgenda &agenda, const QDate &dia)
{
    QList<qint32> chaves;
    for (const int i : agenda.Indice().Posicoes(dia))
        chaves << agenda.Visitas()[i].ID;
    std::sort(chaves.begin(), chaves.end());
    return chaves;
}
