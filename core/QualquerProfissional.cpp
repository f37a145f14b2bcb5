#include "core/QualquerProfissional.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

// One free start of one professional: `Ordem` is the professional's place
// in register order, so a stable sort by start keeps that order among equals.
struct TInicioLivre {
    qint32 Inicio;
    qint32 Fim;
    qsizetype Ordem;
};

} // namespace

TSugestoesQualquer ListarSugestoesQualquer(const TVisitas &visitas, TPosicoes doDia, const TDisponibilidade &empresa,
                                           const TProfissionais &profissionais, const QDate &dia,
                                           const QString &duracao, int ignorar, const TMargens &m,
                                           const QString &servico, TTipoAtendimento tipo)
{
    TSugestoesQualquer resultado;
    QVarLengthArray<TInicioLivre, 256> inicios;
    for (qsizetype k = 0; k < profissionais.size(); ++k) {
        const TSugestoesHorario sugestoes = ListarSugestoesHorario(
            visitas, doDia, DisponibilidadeDoProfissional(empresa, profissionais[k]), dia, duracao, ignorar, m,
            servico, tipo, profissionais[k].ID);
        if (resultado.Legenda.isEmpty() || !sugestoes.Horarios.isEmpty())
            resultado.Legenda = sugestoes.Legenda;
        // Every professional says the same of a duration that is not one; of
        // a day with nothing, the last one's words stand when nobody lists any.
        if (!sugestoes.Mensagem.isEmpty())
            resultado.Mensagem = sugestoes.Mensagem;
        for (const THorarioLivre &h : sugestoes.Horarios)
            inicios.append({h.Inicio, h.Fim, k});
    }
    if (inicios.isEmpty()) {
        if (resultado.Mensagem.isEmpty())
            resultado.Mensagem = QStringLiteral("Nenhum horário livre para essa duração.");
        return resultado;
    }
    resultado.Mensagem.clear();
    std::stable_sort(inicios.begin(), inicios.end(),
                     [](const TInicioLivre &a, const TInicioLivre &b) { return a.Inicio < b.Inicio; });
    for (const TInicioLivre &i : inicios) {
        if (resultado.Horarios.isEmpty() || resultado.Horarios.last().Horario.Inicio != i.Inicio)
            resultado.Horarios.append(THorarioDeQualquer{THorarioLivre{i.Inicio, i.Fim}, {}});
        resultado.Horarios.last().Livres.append(profissionais[i.Ordem].ID);
    }
    return resultado;
}

qint32 EscolherProfissional(const TVisitas &visitas, TPosicoes doDia, const QDate &dia, const QList<qint32> &livres)
{
    qint32 escolhido = 0;
    qsizetype menos = 0;
    for (const qint32 id : livres) {
        qsizetype quantos = 0;
        for (const int i : doDia)
            if (visitas[i].IdProfissional == id && OcupaODia(visitas[i], dia))
                ++quantos;
        if (escolhido == 0 || quantos < menos) {
            escolhido = id;
            menos = quantos;
        }
    }
    return escolhido;
}
