#include "core/ConferenciaSerie.h"

#include "core/RegraAgendamento.h"
#include "core/SugestoesHorario.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The occurrence as the appointment it would become.
TVisita Proposta(const TOcorrencia &ocorrencia, const TVisita &modelo)
{
    // Only the day and time come from the occurrence; client, service and place stay the model's,
    // for the conflict test and its message.
    TVisita proposta = modelo;
    proposta.Dia = ocorrencia.Dia;
    proposta.Inicio = ocorrencia.Inicio;
    proposta.Fim = ocorrencia.Fim;
    return proposta;
}

std::span<const int> Ignorando(const int &ignorar)
{
    // The span points at the caller's own int, hence the reference parameter: that int must
    // outlive the span.
    return ignorar >= 0 ? std::span<const int>(&ignorar, 1) : std::span<const int>();
}

void Situar(TOcorrencia &ocorrencia, const TVisitas &visitas, const TPosicoesDoDia &doDia, const TDisponibilidade &d,
            std::span<const int> ignorar, const TVisita &modelo, const TMargens &m)
{
    const TVisita proposta = Proposta(ocorrencia, modelo);
    const TConferenciaHorario c = ConferirHorario(visitas, doDia(ocorrencia.Dia), proposta, ignorar, d, m);
    switch (c.Causa) {
    case crHorarioInvalido:
    case crConflito:
        ocorrencia.Situacao = soConflito;
        ocorrencia.Detalhe = c.Motivo;
        return;
    case crForaDoExpediente:
        ocorrencia.Situacao = soForaDoExpediente;
        ocorrencia.Detalhe = c.Motivo;
        return;
    case crNenhuma:
        break;
    }
    ocorrencia.Situacao = c.Feriado.isEmpty() ? soLivre : soFeriado;
    ocorrencia.Detalhe = c.Feriado;
}

} // namespace

QList<TOcorrencia> ConferirSerie(const TVisitas &visitas, const TPosicoesDoDia &doDia, const TDisponibilidade &d,
                                 const TVisita &modelo, const QList<QDate> &dias, int ignorar, const TMargens &m)
{
    QList<TOcorrencia> ocorrencias;
    ocorrencias.reserve(dias.size());
    for (const QDate &dia : dias) {
        TOcorrencia ocorrencia;
        // Taken before the append, so the first occurrence gets 1.
        ocorrencia.Numero = int(ocorrencias.size()) + 1;
        ocorrencia.Dia = dia;
        ocorrencia.Inicio = modelo.Inicio;
        ocorrencia.Fim = modelo.Fim;
        Situar(ocorrencia, visitas, doDia, d, Ignorando(ignorar), modelo, m);
        ocorrencias.append(std::move(ocorrencia));
    }
    return ocorrencias;
}

void SituarOcorrencias(QList<TOcorrencia> &ocorrencias, const TVisitas &visitas, const TPosicoesDoDia &doDia,
                       const TDisponibilidade &d, std::span<const int> movidas, const TVisita &modelo,
                       const TMargens &m)
{
    // The earlier occurrences as the appointments they become, so that one
    // landing by another keeps its margins as an appointment of the book does.
    TVisitas anteriores;
    anteriores.reserve(ocorrencias.size());
    for (qsizetype k = 0; k < ocorrencias.size(); ++k) {
        TOcorrencia &ocorrencia = ocorrencias[k];
        Situar(ocorrencia, visitas, doDia, d, movidas, modelo, m);
        const TVisita proposta = Proposta(ocorrencia, modelo);
        if (ocorrencia.Situacao != soConflito) {
            const QList<int> doMesmoDia = PosicoesDoDia(anteriores, ocorrencia.Dia);
            if (const int outra = BuscarConflito(anteriores, doMesmoDia, proposta, -1, m); outra >= 0) {
                ocorrencia.Situacao = soConflito;
                ocorrencia.Detalhe = MensagemConflito(proposta, anteriores[outra], m);
            }
        }
        anteriores.append(proposta);
    }
}

bool OcorrenciaAgendavel(const TOcorrencia &ocorrencia, const TDisponibilidade &d, bool excecao)
{
    switch (ocorrencia.Situacao) {
    case soLivre:
    case soFeriado:
        return true;
    case soForaDoExpediente:
        return d.PermitirForaExpediente && excecao;
    case soConflito:
        break;
    }
    return false;
}

QString PerguntaExcecaoSerie(const QList<TOcorrencia> &fora)
{
    QString texto = fora.size() == 1
        ? QStringLiteral("1 atendimento da série fica fora do expediente:")
        : QStringLiteral("%1 atendimentos da série ficam fora do expediente:").arg(fora.size());
    // A long list would push the question off the screen: the first ones name the rest.
    constexpr qsizetype Nomeadas = 8;
    for (const TOcorrencia &ocorrencia : fora.first(std::min(fora.size(), Nomeadas)))
        texto += QStringLiteral("\n%1º, %2, das %3 às %4: %5")
                     .arg(ocorrencia.Numero)
                     .arg(ocorrencia.Dia.toString(QStringLiteral("dd/MM/yyyy")), FormatarHora(ocorrencia.Inicio),
                          FormatarHora(ocorrencia.Fim), ocorrencia.Detalhe);
    if (fora.size() > Nomeadas)
        texto += QStringLiteral("\n… e mais %1.").arg(fora.size() - Nomeadas);
    return texto + ConfiraRotina
        + (fora.size() == 1 ? QStringLiteral("\n\nDeseja salvá-lo como exceção?")
                            : QStringLiteral("\n\nDeseja salvar os %1 como exceção?").arg(fora.size()));
}

bool MoverParaHorarioLivre(TOcorrencia &ocorrencia, const TVisitas &visitas, const TPosicoesDoDia &doDia,
                           const TDisponibilidade &d, const TVisita &modelo, const TMargens &m, int ignorar)
{
    const int duracao = ocorrencia.Fim - ocorrencia.Inicio;
    const TSugestoesHorario livres =
        ListarSugestoesHorario(visitas, doDia(ocorrencia.Dia), d, ocorrencia.Dia, QString::number(duracao), ignorar,
                               m, modelo.Servico, modelo.TipoAtendimento, modelo.IdProfissional);
    const THorarioLivre *melhor = nullptr;
    for (const THorarioLivre &horario : livres.Horarios)
        if (!melhor || std::abs(horario.Inicio - ocorrencia.Inicio) < std::abs(melhor->Inicio - ocorrencia.Inicio))
            melhor = &horario;
    if (!melhor)
        return false;
    ocorrencia.Inicio = melhor->Inicio;
    ocorrencia.Fim = melhor->Fim;
    Situar(ocorrencia, visitas, doDia, d, Ignorando(ignorar), modelo, m);
    return true;
}
