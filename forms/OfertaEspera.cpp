#include "forms/OfertaEspera.h"

#include "core/DataCurta.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

QString TituloOfertaEspera(qsizetype clientes)
{
    return clientes == 1 ? QStringLiteral("Há 1 cliente na lista de espera para este horário")
                         : QStringLiteral("Há %1 clientes na lista de espera para este horário").arg(clientes);
}

// `lista` is read only while the rows are filled, so it needn't outlive the constructor; the
// offers are copied, since the buttons use them later. Each offer's Entrada must be a valid index
// of `lista`.
TfOfertaEspera::TfOfertaEspera(QWidget *dono, const TListaEspera &lista, const QList<TEncaixeEspera> &encaixes,
                               const QDate &dia, TEnviarOferta enviar)
    : QDialog(dono), FEncaixes(encaixes), FEnviar(std::move(enviar))
{
    setObjectName(QStringLiteral("TfOfertaEspera"));
    setWindowTitle(QStringLiteral("Lista de espera"));
    if (dono)
        setFont(dono->font());
    resize(640, 300);

    lblTitulo = new QLabel(TituloOfertaEspera(encaixes.size()), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrito = lblTitulo->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.15);
    lblTitulo->setFont(negrito);
    auto *lblDia = new QLabel(QStringLiteral("Horário liberado em %1.").arg(DataCurta(dia)), this);
    lblDia->setObjectName(QStringLiteral("lblDia"));

    lstClientes = new QTreeWidget(this);
    lstClientes->setObjectName(QStringLiteral("lstClientes"));
    lstClientes->setRootIsDecorated(false);
    lstClientes->setHeaderLabels({QStringLiteral("Cliente"), QStringLiteral("Serviço"), QStringLiteral("Horário"),
                                  QStringLiteral("Na lista desde"), QStringLiteral("Observação")});
    lstClientes->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Row n must stay offer n: sorting the tree or skipping an offer here would make Selecionado
    // return the wrong one.
    for (const TEncaixeEspera &encaixe : encaixes) {
        const TEntradaEspera &e = lista[encaixe.Entrada];
        new QTreeWidgetItem(lstClientes, {e.Cliente, e.Servico, encaixe.Horario.Texto(),
                                          e.Criada.toString(QStringLiteral("dd/MM/yyyy")), e.Observacao});
    }
    // With the first row current, both buttons work at once. Without offers no row is current, and
    // they do nothing.
    if (!encaixes.isEmpty())
        lstClientes->setCurrentItem(lstClientes->topLevelItem(0));

    btnAgendar = new QPushButton(QStringLiteral("&Agendar"), this);
    btnAgendar->setObjectName(QStringLiteral("btnAgendar"));
    btnAgendar->setDefault(true);
    connect(btnAgendar, &QPushButton::clicked, this, [this] {
        if (const TEncaixeEspera *encaixe = Selecionado()) {
            // Copied before the window closes, so that Escolhido is already set when exec returns.
            FEscolhido = *encaixe;
            accept();
        }
    });
    // A double click goes through the button, so it books by the same path as Agendar.
    connect(lstClientes, &QTreeWidget::itemDoubleClicked, btnAgendar, &QPushButton::click);
    btnEnviar = new QPushButton(QStringLiteral("&Enviar oferta"), this);
    btnEnviar->setObjectName(QStringLiteral("btnEnviar"));
    // Without auto-default this button doesn't become the default when focused, which keeps Enter
    // on Agendar.
    btnEnviar->setAutoDefault(false);
    connect(btnEnviar, &QPushButton::clicked, this, [this] {
        if (const TEncaixeEspera *encaixe = Selecionado())
            FEnviar(*encaixe);
    });
    auto *btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setAutoDefault(false);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAgendar);
    botoes->addWidget(btnEnviar);
    botoes->addStretch();
    botoes->addWidget(btnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitulo);
    layout->addWidget(lblDia);
    layout->addWidget(lstClientes, 1);
    layout->addLayout(botoes);
    lstClientes->setFocus();
}

const TEncaixeEspera *TfOfertaEspera::Selecionado() const
{
    const int linha = lstClientes->currentItem() ? lstClientes->indexOfTopLevelItem(lstClientes->currentItem()) : -1;
    // Points into FEncaixes, which doesn't change after construction, so it holds as long as the
    // dialog does.
    return linha >= 0 ? &FEncaixes[linha] : nullptr;
}
