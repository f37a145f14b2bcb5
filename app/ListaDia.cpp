#include "app/ListaDia.h"

#include "forms/Rel_AgendaDia.h"

TListaDia::TListaDia(QObject *parent)
    : QStandardItemModel(0, 7, parent)
{
    setHorizontalHeaderLabels({QStringLiteral("Horário"), QStringLiteral("Cliente"), QStringLiteral("Telefone"),
                               QStringLiteral("Serviço"), QStringLiteral("Local / endereço"),
                               QStringLiteral("Situação"), QStringLiteral("Confirmação")});
}

void TListaDia::Preencher(const TVisitas &visitas, const QList<int> &indices)
{
    setRowCount(0);
    for (int indice : indices) {
        const TVisita &v = visitas[indice];
        auto *horario = new QStandardItem(FormatarHora(v.Inicio) + QStringLiteral(" - ") + FormatarHora(v.Fim));
        horario->setData(indice + 1, DadoIndice);
        auto *confirmacao =
            new QStandardItem(v.Confirmacao == cfNaoPerguntado ? QString() : TextoDaConfirmacao(v.Confirmacao));
        confirmacao->setData(int(v.Confirmacao), TfRelAgendaDia::DadoConfirmacao);
        appendRow({horario, new QStandardItem(v.Cliente), new QStandardItem(v.Telefone), new QStandardItem(v.Servico),
                   new QStandardItem(LocalAtendimento(v)), new QStandardItem(TextoDoEstado(v.Estado)), confirmacao});
    }
    SelecionarLinha(-1);
}

int TListaDia::Indice(int linha) const
{
    if (linha < 0 || linha >= rowCount())
        return -1;
    return item(linha)->data(DadoIndice).toInt() - 1;
}

int TListaDia::LinhaDoIndice(int indice) const
{
    for (int linha = 0; linha < rowCount(); ++linha)
        if (Indice(linha) == indice)
            return linha;
    return -1;
}

void TListaDia::SelecionarLinha(int linha)
{
    if (linha < -1 || linha >= rowCount())
        linha = -1;
    if (linha == FLinhaSelecionada)
        return;
    FLinhaSelecionada = linha;
    emit SelecaoAlterada();
}
