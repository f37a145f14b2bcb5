#include "forms/GradeProfissionais.h"

#include "forms/CorBGR.h"
#include "forms/CoresProfissional.h"
#include "forms/GradeDiaPintura.h"

#include <QPainter>

namespace {

// The header's words: the name, and why the column is closed on a day off.
QString Cabecalho(const TProfissional *p, const TDisponibilidade &d, const QDate &dia)
{
    QString texto = p ? p->Nome : QString();
    if (const TFolga *folga = FolgaDoDia(d.Folgas, dia))
        texto += folga->Motivo.trimmed().isEmpty() ? QStringLiteral(" · folga")
                                                   : QStringLiteral(" · folga (%1)").arg(folga->Motivo.trimmed());
    else if (!DiaUtil(d, dia))
        texto += QStringLiteral(" · sem expediente");
    return texto;
}

} // namespace

void PintarColunas(QPainter &pintor, const TAgenda &agenda, const TColunasGrade &colunas, int selecionada,
                   const QColor &corJanela)
{
    QList<qint32> ids;
    for (qsizetype k = 0; k < colunas.size(); ++k)
        ids.append(colunas.Profissional(k));
    const TGradeDia grade = GradeDasColunas(agenda, ids);
    const int altura = grade.Altura() + TColunasGrade::AlturaCabecalho;
    pintor.fillRect(0, 0, colunas.LarguraTotal(), altura, corJanela);
    {
        // The hour labels and lines, open from end to end so that the gaps
        // between columns stay plain; each column paints its own band over them.
        TDisponibilidade aberto = agenda.Disponibilidade();
        aberto.Abertura = grade.Inicio();
        aberto.Fechamento = grade.Fim();
        aberto.Pausa = false;
        pintor.save();
        pintor.translate(0, TColunasGrade::AlturaCabecalho);
        TPintorGrade(pintor, grade, colunas.LarguraTotal(), corJanela).PintarFundo(aberto);
        pintor.restore();
    }
    const TDiaAgenda &dia = agenda.DoDia();
    for (qsizetype k = 0; k < colunas.size(); ++k) {
        const qint32 id = colunas.Profissional(k);
        const TProfissional *p = ProfissionalDe(agenda.Profissionais(), id);
        TDisponibilidade d = agenda.DisponibilidadeDe(id);

        const QRect cabecalho(colunas.Esquerda(k), 0, colunas.LarguraColuna(), TColunasGrade::AlturaCabecalho - 4);
        pintor.fillRect(cabecalho.left(), cabecalho.top() + 2, cabecalho.width(), 4,
                        CorDoProfissional(p ? p->Cor : 0, corJanela));
        pintor.save();
        QFont negrito = pintor.font();
        negrito.setBold(true);
        pintor.setFont(negrito);
        pintor.setPen(CorBGR(CoresGrade::Texto));
        const QRect texto = cabecalho.adjusted(2, 6, -2, 0);
        pintor.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        pintor.fontMetrics().elidedText(Cabecalho(p, d, dia.Dia), Qt::ElideRight, texto.width()));
        pintor.restore();

        // A professional who does not work that day has no open band.
        if (!DiaUtil(d, dia.Dia)) {
            d.Abertura = d.Fechamento = grade.Inicio();
            d.Pausa = false;
        }
        pintor.save();
        pintor.translate(colunas.Esquerda(k) - TGradeDia::EsquerdaFaixas, TColunasGrade::AlturaCabecalho);
        pintor.setClipRect(TGradeDia::EsquerdaFaixas, 0, colunas.LarguraColuna(), grade.Altura());
        TPintorGrade coluna(pintor, grade, colunas.LarguraLocal(), corJanela);
        coluna.PintarFundo(d);
        if (!agenda.Margens().Nulas())
            for (const int indice : dia.Blocos)
                if (agenda.Visitas()[indice].IdProfissional == id)
                    coluna.PintarMargens(agenda.Visitas()[indice], agenda.Margens());
        for (const int indice : dia.Blocos)
            if (agenda.Visitas()[indice].IdProfissional == id)
                coluna.PintarBloco(agenda.Visitas()[indice], indice == selecionada);
        pintor.restore();
    }
}
