#include "forms/Adm_ListaEspera.h"

#include "core/ErroAgenda.h"
#include "forms/Cfg_ModeloLembrete.h"
#include "forms/ExibirMensagem.h"
#include "forms/Mod_ListaEspera.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Data(const QDate &dia)
{
    return dia.toString(QStringLiteral("dd/MM/yyyy"));
}

QString Periodo(const TEntradaEspera &e)
{
    if (!PrazoEsperaValido(e))
        return QStringLiteral("Prazo inválido");
    if (e.De.isNull() && e.Ate.isNull())
        return QStringLiteral("Sem prazo");
    if (e.Ate.isNull())
        return QStringLiteral("A partir de ") + Data(e.De);
    if (e.De.isNull())
        return QStringLiteral("Até ") + Data(e.Ate);
    return Data(e.De) + QStringLiteral(" a ") + Data(e.Ate);
}

} // namespace

// The names are indexed from 1 to 7, so entry 0 of the array is not used here. Days 1 and 3 give
// two names parted by a comma; an empty set gives an empty text.
QString TextoDiasEspera(TDiasSemana dias)
{
    QStringList nomes;
    for (int dia = 1; dia <= 7; ++dia)
        if (ContemDia(dias, dia))
            nomes << NomeDiaSemana[dia];
    return nomes.join(QStringLiteral(", "));
}

TfListaEspera::TfListaEspera(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("TfListaEspera"));
    setWindowTitle(QStringLiteral("Lista de espera"));
    if (dono)
        setFont(dono->font());
    resize(900, 420);

    lstEntradas = new QTreeWidget(this);
    lstEntradas->setObjectName(QStringLiteral("lstEntradas"));
    lstEntradas->setRootIsDecorated(false);
    lstEntradas->setAlternatingRowColors(true);
    lstEntradas->setHeaderLabels({QStringLiteral("Cliente"), QStringLiteral("Serviço"), QStringLiteral("Dias"),
                                  QStringLiteral("Período"), QStringLiteral("De – até"), QStringLiteral("Observação"),
                                  QStringLiteral("Entrada")});
    // The last section would otherwise stretch as well and share the free room with column 5, the
    // note, which is meant to take all of it.
    lstEntradas->header()->setStretchLastSection(false);
    lstEntradas->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lstEntradas->header()->setSectionResizeMode(5, QHeaderView::Stretch);
    connect(lstEntradas, &QTreeWidget::itemDoubleClicked, this, &TfListaEspera::Alterar);

    btnIncluir = new QPushButton(QStringLiteral("&Incluir"), this);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    connect(btnIncluir, &QPushButton::clicked, this, &TfListaEspera::Incluir);
    btnAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    connect(btnAlterar, &QPushButton::clicked, this, &TfListaEspera::Alterar);
    btnExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    connect(btnExcluir, &QPushButton::clicked, this, &TfListaEspera::Excluir);
    auto *btnModelo = new QPushButton(QStringLiteral("&Modelo da oferta"), this);
    btnModelo->setObjectName(QStringLiteral("btnModelo"));
    // The path is read at the click, not when the window is built, since Preparar sets it later.
    connect(btnModelo, &QPushButton::clicked, this, [this] {
        TfModeloLembrete modelo(this, FArquivoModelo,
                                {QStringLiteral("Modelo da oferta da lista de espera"), ModeloOfertaPadrao(),
                                 QStringLiteral("o modelo da oferta")});
        modelo.exec();
    });
    auto *btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir, btnModelo}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    botoes->addWidget(btnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstEntradas, 1);
    layout->addLayout(botoes);
}

void TfListaEspera::Preparar(TAcessoListaEspera acesso, const TClientes &clientes, const TServicos &servicos,
                             const TEntradaEspera &nova, const QString &arquivoModelo,
                             const TProfissionais &profissionais)
{
    FProfissionais = profissionais;
    FArquivoModelo = arquivoModelo;
    FAcesso = std::move(acesso);
    FClientes = clientes;
    FServicos = servicos;
    FNova = nova;
    FLista = FAcesso.Carregar();
    Listar(0);
}

void TfListaEspera::Listar(qint32 selecionar)
{
    lstEntradas->clear();
    for (const TEntradaEspera &e : std::as_const(FLista)) {
        auto *item = new QTreeWidgetItem(
            lstEntradas, {e.Cliente.trimmed().isEmpty() ? QStringLiteral("Desconhecido") : e.Cliente,
                          e.Servico + (DuracaoEsperaValida(e) ? QStringLiteral(" (%1 min)").arg(e.Duracao)
                                                              : QStringLiteral(" (duração inválida)")),
                          TextoDiasEspera(e.Dias),
                          TextoPeriodoEspera[e.Periodo], Periodo(e), e.Observacao,
                          e.Criada.toString(QStringLiteral("dd/MM/yyyy HH:mm"))});
        if (e.ID == selecionar)
            lstEntradas->setCurrentItem(item);
    }
    if (!lstEntradas->currentItem() && lstEntradas->topLevelItemCount() > 0)
        lstEntradas->setCurrentItem(lstEntradas->topLevelItem(0));
    btnAlterar->setEnabled(!FLista.isEmpty());
    btnExcluir->setEnabled(!FLista.isEmpty());
}

// Valid as an index into FLista because Listar adds the items in list order, all at the top level,
// and the table is not sorted. Turning sorting on would break this. The result is -1 with no
// current item.
int TfListaEspera::IndiceSelecionado() const
{
    return lstEntradas->currentItem() ? lstEntradas->indexOfTopLevelItem(lstEntradas->currentItem()) : -1;
}

void TfListaEspera::Incluir()
{
    // Passed by value, so FNova stays as it was for the next new entry.
    Editar(FNova);
}

void TfListaEspera::Alterar()
{
    const int indice = IndiceSelecionado();
    if (indice >= 0)
        Editar(FLista[indice]);
}

void TfListaEspera::Editar(TEntradaEspera entrada)
{
    TfEntradaEspera editor(this);
    editor.Preparar(entrada, FClientes, FServicos, FProfissionais);
    if (editor.exec() != QDialog::Accepted)
        return;
    entrada = editor.Entrada();
    try {
        FAcesso.Gravar(entrada);
        FLista = FAcesso.Carregar();
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, QStringLiteral("Não foi possível gravar a lista de espera.\n") + erro.Mensagem(), mtErro,
                       mbOK);
        return;
    }
    Listar(entrada.ID);
}

void TfListaEspera::Excluir()
{
    const int indice = IndiceSelecionado();
    if (indice < 0)
        return;
    const TEntradaEspera entrada = FLista[indice];
    if (ExibirMensagem(this, QStringLiteral("Excluir %1 da lista de espera?").arg(entrada.Cliente), mtConfirmacao,
                       mbSim | mbNao)
        != mrSim)
        return;
    try {
        FAcesso.Excluir(entrada.ID);
        FLista = FAcesso.Carregar();
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, QStringLiteral("Não foi possível excluir da lista de espera.\n") + erro.Mensagem(),
                       mtErro, mbOK);
        return;
    }
    // After the deletion the same index holds the entry that followed: deleting index 2 of 5
    // selects the old index 3. Deleting the last one gives 0, which selects the first row.
    Listar(indice < FLista.size() ? FLista[indice].ID : 0);
}
