#include "forms/Rel_AgendaDia.h"

#include "core/Confirmacao.h"
#include "core/DataCurta.h"
#include "core/Localidade.h"

#include <QAbstractItemModel>

namespace {

const QString Separador = QStringLiteral("  |  ");

QString Celula(const QAbstractItemModel &itens, int linha, int coluna)
{
    return itens.index(linha, coluna).data().toString();
}

} // namespace

TfRelAgendaDia::TfRelAgendaDia(QObject *dono) : TfRelatorioBase(dono)
{
    lblData.Nome = QStringLiteral("lblData");
    MontarCabecalho(bandaCabecalho, lblTitulo, QStringLiteral("Agenda do dia"), lblData);
    memAtendimento.Nome = QStringLiteral("memAtendimento");
    bandaAtendimento.Nome = QStringLiteral("bandaAtendimento");
    MontarDetalhe(bandaAtendimento, memAtendimento, 42, 55);
}

void TfRelAgendaDia::Carregar(const QDate &Dia, const QAbstractItemModel &Itens)
{
    TSecao todas;
    for (int linha = 0; linha < Itens.rowCount(); ++linha)
        todas.Linhas.append(linha);
    Carregar(Dia, Itens, {todas});
}

void TfRelAgendaDia::Carregar(const QDate &Dia, const QAbstractItemModel &Itens, const QList<TSecao> &Secoes)
{
    PrepararRodape();
    lblData.Texto = LocalidadeBrasil().toString(Dia, QStringLiteral("dddd, dd 'de' MMMM 'de' yyyy"));
    FTitulo = QStringLiteral("Agenda do dia - ") + DataCurta(Dia);
    FArquivoProposto = QStringLiteral("Agenda do dia ") + Dia.toString(Qt::ISODate) + QStringLiteral(".pdf");

    FLinhas.clear();
    for (const TSecao &secao : Secoes) {
        // In capitals, as the other reports head their parts, so that it never reads as an appointment.
        if (!secao.Titulo.isEmpty())
            FLinhas << LocalidadeBrasil().toUpper(secao.Titulo);
        if (secao.Linhas.isEmpty())
            FLinhas << QStringLiteral("Nenhum compromisso neste dia.");
        for (const int linha : secao.Linhas) {
            QString primeira = Celula(Itens, linha, 0) + Separador + Celula(Itens, linha, 1);
            const QString telefone = Celula(Itens, linha, 2);
            if (!telefone.isEmpty())
                primeira += Separador + telefone;
            QString segunda = Celula(Itens, linha, 3) + Separador + Celula(Itens, linha, 5);
            // Beside the state, the answer reads as a confirmation, never as a refused appointment.
            if (const QVariant codigo = Itens.index(linha, 6).data(DadoConfirmacao);
                codigo.isValid() && TConfirmacao(codigo.toInt()) != cfNaoPerguntado)
                segunda += Separador + FraseDaConfirmacao(TConfirmacao(codigo.toInt()));
            FLinhas << primeira + QStringLiteral("\r\n") + segunda + QStringLiteral("\r\n") + Celula(Itens, linha, 4);
        }
    }
}

void TfRelAgendaDia::Reiniciar()
{
    FIndice = 0;
}

bool TfRelAgendaDia::LerAtendimento()
{
    if (FIndice >= FLinhas.size())
        return false;
    // The base reads this memo before asking for the next entry.
    memAtendimento.Texto = FLinhas[FIndice];
    ++FIndice;
    return true;
}
