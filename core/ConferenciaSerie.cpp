#include "ConferenciaSerie.h"

#include "FeriadosNacionais.h"
#include "SugestoesHorario.h"

#include <cstdlib>

namespace {

void Situar(TOcorrencia &ocorrencia, const TVisitas &visitas, const TPosicoesDoDia &doDia, const TDisponibilidade &d,
            int ignorar)
{
    TVisita proposta;
    proposta.Dia = ocorrencia.Dia;
    proposta.Inicio = ocorrencia.Inicio;
    proposta.Fim = ocorrencia.Fim;
    const int conflito = BuscarConflito(visitas, doDia(ocorrencia.Dia), proposta, ignorar);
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
        Situar(ocorrencia, visitas, doDia, d, ignorar);
        ocorrencias.append(std::move(ocorrencia));
    }
    return ocorrencias;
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
    Situar(ocorrencia, visitas, doDia, d, ignorar);
    return true;
}
