#include "core/ColunasGrade.h"

#include <algorithm>

TColunasGrade::TColunasGrade(QList<qint32> profissionais, int largura)
    : FProfissionais(std::move(profissionais)), FVista(largura)
{
    const int colunas = std::max<int>(1, int(FProfissionais.size()));
    const int livre = largura - TGradeDia::EsquerdaFaixas;
    FLargura = std::max(LarguraMinima, livre / colunas - TGradeDia::MargemDireita);
}

int TColunasGrade::Esquerda(qsizetype coluna) const
{
    return TGradeDia::EsquerdaFaixas + int(coluna) * (FLargura + TGradeDia::MargemDireita);
}

int TColunasGrade::LarguraTotal() const
{
    return std::max(FVista, Esquerda(FProfissionais.size()));
}

qsizetype TColunasGrade::ColunaEm(int x) const
{
    if (x < TGradeDia::EsquerdaFaixas)
        return -1;
    const qsizetype coluna = (x - TGradeDia::EsquerdaFaixas) / (FLargura + TGradeDia::MargemDireita);
    if (coluna >= FProfissionais.size() || x >= Esquerda(coluna) + FLargura)
        return -1;
    return coluna;
}

QPoint TColunasGrade::NaColuna(qsizetype coluna, const QPoint &ponto) const
{
    return {ponto.x() - Esquerda(coluna) + TGradeDia::EsquerdaFaixas, ponto.y() - AlturaCabecalho};
}

QList<int> PosicoesDoProfissional(const TVisitas &visitas, TPosicoes doDia, qint32 profissional)
{
    QList<int> posicoes;
    for (const int i : doDia)
        if (visitas[i].IdProfissional == profissional)
            posicoes.append(i);
    return posicoes;
}

int LinhaDoProfissional(const TDiaAgenda &dia, const TVisitas &visitas, int minuto, qint32 profissional)
{
    for (qsizetype linha = 0; linha < dia.Indices.size(); ++linha) {
        const TVisita &visita = visitas[dia.Indices[linha]];
        if (visita.IdProfissional == profissional && visita.Estado != Cancelado && visita.Inicio <= minuto
            && minuto < visita.Fim)
            return int(linha);
    }
    return -1;
}

QList<qint32> ColunasDaGrade(const TAgenda &agenda, qint32 filtro)
{
    const QList<qint32> todas = agenda.ColunasDoDia();
    if (todas.size() < 2)
        return {};
    return todas.contains(filtro) ? QList<qint32>{filtro} : todas;
}

TGradeDia GradeDasColunas(const TAgenda &agenda, const QList<qint32> &colunas)
{
    const QDate &dia = agenda.Dia();
    qint32 base = colunas.isEmpty() ? PrimeiroProfissional : colunas.first();
    for (const qint32 id : colunas)
        if (DiaUtil(agenda.DisponibilidadeDe(id), dia)) {
            base = id;
            break;
        }
    TGradeDia grade(agenda.DisponibilidadeDe(base), dia);
    for (const qint32 id : colunas) {
        const TDisponibilidade d = agenda.DisponibilidadeDe(id);
        grade.IncluirHorario(d.Abertura, d.Fechamento);
    }
    for (const int i : agenda.DoDia().Blocos)
        grade.Incluir(agenda.Visitas()[i]);
    return grade;
}
