#include "forms/IncluirAtendimentos.h"

#include "core/DataCurta.h"
#include "core/IdentidadeCliente.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfIncluirAtendimentos::TfIncluirAtendimentos(QWidget *dono, const TCliente &cliente, const TVisitas &soltos,
                                             const QString &acao)
    : QDialog(dono), FSoltos(soltos)
{
    setObjectName(QStringLiteral("TfIncluirAtendimentos"));
    setWindowTitle(QStringLiteral("Atendimentos a %1").arg(acao));
    resize(720, 420);
    auto *layout = new QVBoxLayout(this);
    auto *explicacao = new QLabel(
        QStringLiteral("Estes atendimentos não estão ligados ao cadastro de \"%1\", mas têm o mesmo telefone ou o "
                       "mesmo nome. Marque os que são deste cliente para %2 com os dele; os desmarcados ficam "
                       "como estão.")
            .arg(cliente.Nome, acao),
        this);
    explicacao->setObjectName(QStringLiteral("lblExplicacao"));
    explicacao->setWordWrap(true);
    layout->addWidget(explicacao);

    lstAtendimentos = new QTreeWidget(this);
    lstAtendimentos->setObjectName(QStringLiteral("lstAtendimentos"));
    lstAtendimentos->setRootIsDecorated(false);
    lstAtendimentos->setHeaderLabels(
        {QStringLiteral("Data"), QStringLiteral("Horário"), QStringLiteral("Cliente"), QStringLiteral("Telefone"),
         QStringLiteral("Serviço"), QStringLiteral("Situação")});
    const QString contato = ChaveContato(cliente.Nome, cliente.Telefone);
    for (const TVisita &v : soltos) {
        auto *linha = new QTreeWidgetItem(lstAtendimentos);
        // Names and telephones are the user's text, shown as typed.
        linha->setText(0, DataCurta(v.Dia));
        linha->setText(1, FormatarHora(v.Inicio) + QStringLiteral("–") + FormatarHora(v.Fim));
        linha->setText(2, v.Cliente);
        linha->setText(3, v.Telefone);
        linha->setText(4, v.Servico);
        linha->setText(5, TextoDoEstado(v.Estado));
        linha->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        linha->setCheckState(0, ChaveContato(v.Cliente, v.Telefone) == contato ? Qt::Checked : Qt::Unchecked);
    }
    lstAtendimentos->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(lstAtendimentos);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *continuar = new QPushButton(QStringLiteral("&Continuar"), this);
    continuar->setObjectName(QStringLiteral("btnContinuar"));
    continuar->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(continuar);
    botoes->addWidget(cancelar);
    layout->addLayout(botoes);
    connect(continuar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

QList<qint32> TfIncluirAtendimentos::Incluidos() const
{
    QList<qint32> ids;
    for (int i = 0; i < lstAtendimentos->topLevelItemCount(); ++i)
        if (lstAtendimentos->topLevelItem(i)->checkState(0) == Qt::Checked)
            ids.append(FSoltos[i].ID);
    return ids;
}

bool EscolherAtendimentosSoltos(QWidget *dono, const TCliente &cliente, const TVisitas &soltos, const QString &acao,
                                QList<qint32> &incluidos)
{
    incluidos.clear();
    if (soltos.isEmpty())
        return true;
    TfIncluirAtendimentos dialogo(dono, cliente, soltos, acao);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    incluidos = dialogo.Incluidos();
    return true;
}
