#include "ConferenciaSerie.h"

#include "FeriadosNacionais.h"
#include "SugestoesHorario.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The first appointment of the occurrence's day it overlaps, passing over
// those at `ignorar` (ascending); -1 when none.
int BuscarConflito(const TVisitas &visitas, TPosicoes doDia, const TOcorrencia &ocorrencia,
                   std::span<const int> ignorar)
{
    for (const int i : doDia) {
        const TVisita &v = visitas[i];
        if (OcupaODia(v, ocorrencia.Dia) && HorariosSobrepostos(ocorrencia.Inicio, ocorrencia.Fim, v.Inicio, v.Fim)
            && !std::binary_search(ignorar.begin(), ignorar.end(), i))
            return i;
    }
    return -1;
}

std::span<const int> Ignorando(const int &ignorar)
{
    return ignorar >= 0 ? std::span<const int>(&ignorar, 1) : std::span<const int>();
}

void Situar(TOcorrencia &ocorrencia, const TVisitas &visitas, const TPosicoesDoDia &doDia, const TDisponibilidade &d,
            std::span<const int> ignorar)
{
    const int conflito = BuscarConflito(visitas, doDia(ocorrencia.Dia), ocorrencia, ignorar);
    if (conflito >= 0) {
        const TVisita &outra = visitas[conflito];
        ocorrencia.Situacao = soConflito;
        ocorrencia.Detalhe = MensagemConflito(outra.Cliente, outra.Inicio, outra.Fim);
    } else if (!HorarioNoExpediente(d, ocorrencia.Inicio, ocorrencia.Fim, ocorrencia.Dia)) {
        ocorrencia.Situacao = soForaDoExpediente;
        ocorrencia.Detalhe = ExplicarForaExpediente(d, ocorrencia.Dia, ocorrencia.Inicio, ocorrencia.Fim).Motivo;
    } else if (const QString feriado = AvisoFeriado(ocorrencia.Dia); !feriado.isEmpty()) {
        ocorrencia.Situacao = soFeriado;
        ocorrencia.Detalhe = feriado;
    } else {
        ocorrencia.Situacao = soLivre;
        ocorrencia.Detalhe.clear();
    }
}

} // namespace

QList<TOcorrencia> ConferirSerie(const TVisitas &visitas, const TPosicoesDoDia &doDia, const TDisponibilidade &d,
                                 const TVisita &modelo, const QList<QDate> &dias, int ignorar)
{
    QList<TOcorrencia> ocorrencias;
    ocorrencias.reserve(dias.size());
    for (const QDate &dia : dias) {
        TOcorrencia ocorrencia;
        ocorrencia.Numero = int(ocorrencias.size()) + 1;
        ocorrencia.Dia = dia;
        ocorrencia.Inicio = modelo.Inicio;
        ocorrencia.Fim = modelo.Fim;
        Situar(ocorrencia, visitas, doDia, d, Ignorando(ignorar));
        ocorrencias.append(std::move(ocorrencia));
    }
    return ocorrencias;
}

void SituarOcorrencias(QList<TOcorrencia> &ocorrencias, const TVisitas &visitas, const TPosicoesDoDia &doDia,
                       const TDisponibilidade &d, std::span<const int> movidas, const QString &cliente)
{
    for (qsizetype k = 0; k < ocorrencias.size(); ++k) {
        TOcorrencia &ocorrencia = ocorrencias[k];
        Situar(ocorrencia, visitas, doDia, d, movidas);
        if (ocorrencia.Situacao == soConflito)
            continue;
        for (qsizetype j = 0; j < k; ++j) {
            const TOcorrencia &outra = ocorrencias[j];
            if (outra.Dia == ocorrencia.Dia
                && HorariosSobrepostos(ocorrencia.Inicio, ocorrencia.Fim, outra.Inicio, outra.Fim)) {
                ocorrencia.Situacao = soConflito;
                ocorrencia.Detalhe = MensagemConflito(cliente, outra.Inicio, outra.Fim);
                break;
            }
        }
    }
}

bool OcorrenciaAgendavel(const TOcorrencia &ocorrencia, const TDisponibilidade &d)
{
    switch (ocorrencia.Situacao) {
    case soLivre:
    case soFeriado:
        return true;
    case soForaDoExpediente:
        return d.PermitirForaExpediente;
    case soConflito:
        break;
    }
    return false;
}

bool MoverParaHorarioLivre(TOcorrencia &ocorrencia, const TVisitas &visitas, const TPosicoesDoDia &doDia,
                           const TDisponibilidade &d, int ignorar)
{
    const int duracao = ocorrencia.Fim - ocorrencia.Inicio;
    const TSugestoesHorario livres = ListarSugestoesHorario(visitas, doDia(ocorrencia.Dia), d, ocorrencia.Dia,
                                                            QString::number(duracao), ignorar);
    const THorarioLivre *melhor = nullptr;
    for (const THorarioLivre &horario : livres.Horarios)
        if (!melhor || std::abs(horario.Inicio - ocorrencia.Inicio) < std::abs(melhor->Inicio - ocorrencia.Inicio))
            melhor = &horario;
    if (!melhor)
        return false;
    ocorrencia.Inicio = melhor->Inicio;
    ocorrencia.Fim = melhor->Fim;
    Situar(ocorrencia, visitas, doDia, d, Ignorando(ignorar));
    return true;
}
