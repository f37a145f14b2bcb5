// The client register's two privacy commands: the client's data exported to
// a PDF and a JSON file, and the client anonymised at the client's request.
#include "forms/Cad_Clientes.h"

#include "core/ErroAgenda.h"
#include "forms/Aparencia.h"
#include "forms/Apresentador.h"
#include "forms/ExibirMensagem.h"
#include "forms/ExportacaoCliente.h"
#include "forms/IncluirAtendimentos.h"
#include "storage/AgendaBanco.h"
#include "storage/AnonimizacaoBanco.h"
#include "storage/EsquemaBanco.h"
#include "storage/ReescritaBanco.h"

#include <QBoxLayout>
#include <QDir>
#include <QItemSelectionModel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace {

QPushButton *BotaoPrivacidade(QWidget *dono, const char *nome, const QString &legenda, const QString &dica)
{
    auto *botao = new QPushButton(legenda, dono);
    botao->setObjectName(QLatin1String(nome));
    botao->setToolTip(dica);
    botao->setFixedHeight(28);
    // As the footer's buttons: Tab and Enter stay with the search box and the grid.
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setAutoDefault(false);
    botao->setCursor(Qt::PointingHandCursor);
    ManterEstiloSimples(botao);
    return botao;
}

// What the confirmation says goes, what stays, and what backups still hold.
QString PerguntaAnonimizar(const TCliente &cliente)
{
    return QStringLiteral(
               "Anonimizar o cliente \"%1\"?\r\n\r\n"
               "Serão apagados de vez: o nome, o telefone, o endereço e o município do cadastro; o nome, o telefone "
               "e o endereço copiados em cada atendimento dele; o registro do atendimento e o motivo do "
               "cancelamento desses atendimentos; e as observações das suas entradas na lista de espera. "
               "O cadastro passa a se chamar \"%2\" e fica inativo.\r\n\r\n"
               "Continuam na agenda: as datas, os horários, os serviços, as situações e os valores cobrados dos "
               "atendimentos, para que os totais não mudem.\r\n\r\n"
               "%3\r\n\r\n"
               "Os backups feitos antes desta anonimização continuam com os dados antigos até que sejam apagados "
               "da pasta de backup (e da segunda pasta, se houver).\r\n\r\n"
               "Esta operação não pode ser desfeita.")
        .arg(cliente.Nome, NomeAnonimizado(cliente.ID),
             BancoNoServidor()
                 ? QStringLiteral("No servidor, o arquivo do banco guarda versões antigas dos registros, com os "
                                  "dados apagados, até o próximo backup e restauração feitos no servidor.")
                 : QStringLiteral("Em seguida o arquivo do banco é regravado por inteiro (backup e restauração), para "
                                  "que nenhuma parte dele guarde os dados apagados."));
}

} // namespace

void TfClientes::CriarBotoesPrivacidade()
{
    auto *barra = new QWidget(dbgConsulta->parentWidget());
    barra->setObjectName(QStringLiteral("pnlPrivacidade"));
    auto *linha = new QHBoxLayout(barra);
    linha->setContentsMargins(0, 8, 0, 4);
    linha->setSpacing(8);
    btnExportarDados = BotaoPrivacidade(barra, "btnExportarDados", QStringLiteral("Exportar dados do cliente…"),
                                        QStringLiteral("Tudo o que a agenda guarda sobre o cliente, em PDF e JSON"));
    btnAnonimizar = BotaoPrivacidade(barra, "btnAnonimizar", QStringLiteral("Anonimizar cliente…"),
                                     QStringLiteral("Apagar os dados pessoais do cliente, mantendo os totais"));
    linha->addWidget(btnExportarDados);
    linha->addWidget(btnAnonimizar);
    // The stretch takes up the spare width and keeps both buttons at the left.
    linha->addStretch();
    // Under the grid of the consultation page, so the buttons go with it.
    if (auto *consulta = qobject_cast<QBoxLayout *>(dbgConsulta->parentWidget()->layout()))
        consulta->addWidget(barra);

    connect(btnExportarDados, &QPushButton::clicked, this, &TfClientes::ExportarDadosCliente);
    connect(btnAnonimizar, &QPushButton::clicked, this, &TfClientes::AnonimizarClienteAtual);
    // The grid must already have its model at this point: setModel gives a view a new selection
    // model, and this connection would stay with the old one.
    connect(dbgConsulta->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfClientes::HabilitarBotoesPrivacidade);
    // A model reset clears the current row without currentRowChanged being sent, so the filter's
    // own signals are followed too. They also cover a search that leaves no row or brings rows
    // back.
    connect(Filtro(), &QAbstractItemModel::modelReset, this, &TfClientes::HabilitarBotoesPrivacidade);
    connect(Filtro(), &QAbstractItemModel::layoutChanged, this, &TfClientes::HabilitarBotoesPrivacidade);
    connect(Filtro(), &QAbstractItemModel::rowsRemoved, this, &TfClientes::HabilitarBotoesPrivacidade);
    connect(Filtro(), &QAbstractItemModel::rowsInserted, this, &TfClientes::HabilitarBotoesPrivacidade);
    // No signal has arrived yet, so the first state is set by hand.
    HabilitarBotoesPrivacidade();
}

void TfClientes::RegravarBanco()
{
    if (BancoNoServidor())
        return;
    QProgressDialog progresso(QStringLiteral("Regravando o arquivo do banco…"), QString(), 0, 100, this);
    progresso.setObjectName(QStringLiteral("dlgRegravacao"));
    progresso.setWindowTitle(QStringLiteral("Anonimizar cliente"));
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(0);
    try {
        ReescreverBanco([&progresso](const QString &etapa, int porCento) {
            progresso.setLabelText(etapa);
            progresso.setValue(porCento);
        });
    } catch (const ErroAgenda &erro) {
        progresso.close();
        ExibirMensagem(this,
                       QStringLiteral("O cliente foi anonimizado, mas o arquivo do banco não pôde ser regravado: "
                                      "partes dele ainda guardam os dados apagados até a próxima regravação, "
                                      "backup e restauração.\r\n")
                           + erro.Mensagem(),
                       mtAviso, mbOK);
    }
}

bool TfClientes::EscolherSoltos(const TCliente &cliente, const QString &acao, QList<qint32> &incluidos)
{
    TVisitas soltos;
    try {
        soltos = AtendimentosSoltosDoCliente(cliente.ID);
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, QStringLiteral("Não foi possível ler os atendimentos do cliente.\r\n") + erro.Mensagem(),
                       mtErro, mbOK);
        return false;
    }
    return EscolherAtendimentosSoltos(this, cliente, soltos, acao, incluidos);
}

void TfClientes::HabilitarBotoesPrivacidade()
{
    const bool atual = TemRegistroAtual();
    btnExportarDados->setEnabled(atual);
    btnAnonimizar->setEnabled(atual);
}

void TfClientes::ExportarDadosCliente()
{
    const int indice = IndiceAtual();
    if (indice < 0)
        return;
    const TCliente cliente = FClientes[indice];
    QList<qint32> incluidos;
    if (!EscolherSoltos(cliente, QStringLiteral("exportar"), incluidos))
        return;
    const QString escolhido = Apresentador().EscolherArquivoParaSalvar(
        this, QStringLiteral("Exportar dados do cliente"),
        ArquivoEmDocumentos(QStringLiteral("Dados do cliente %1").arg(cliente.ID)),
        QStringLiteral("PDF e JSON (*.pdf *.json)"));
    if (escolhido.isEmpty())
        return;
    const TArquivosCliente arquivos = ArquivosDoCliente(escolhido);
    try {
        TDadosEmpresaAgenda empresa;
        CarregarEmpresa(empresa);
        ExportarCliente(cliente.ID, incluidos, arquivos, empresa,
                        [this](qint32 codigo) { return DescricaoMunicipio(codigo); });
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, QStringLiteral("Não foi possível exportar os dados do cliente.\r\n") + erro.Mensagem(),
                       mtErro, mbOK);
        return;
    }
    ExibirMensagem(this,
                   QStringLiteral("Dados do cliente salvos em:\r\n%1\r\n%2")
                       .arg(QDir::toNativeSeparators(arquivos.Pdf), QDir::toNativeSeparators(arquivos.Json)),
                   mtInformacao, mbOK);
}

void TfClientes::AnonimizarClienteAtual()
{
    const int indice = IndiceAtual();
    if (indice < 0)
        return;
    const TCliente cliente = FClientes[indice];
    QList<qint32> incluidos;
    if (!EscolherSoltos(cliente, QStringLiteral("anonimizar"), incluidos))
        return;
    if (ExibirMensagem(this, PerguntaAnonimizar(cliente), mtConfirmacao, mbSim | mbNao) != mrSim)
        return;
    try {
        AnonimizarCliente(cliente.ID, incluidos);
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, QStringLiteral("Não foi possível anonimizar o cliente.\r\n") + erro.Mensagem(), mtErro,
                       mbOK);
        return;
    }
    FAnonimizou = true;
    RegravarBanco();
    // The entry changed in the store, with a new version: read the register again.
    try {
        TClientes clientes;
        CarregarClientes(clientes);
        FClientes.Carregar(std::move(clientes));
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this,
                       QStringLiteral("O cliente foi anonimizado, mas o cadastro não pôde ser lido de novo. Feche-o "
                                      "e abra-o outra vez.\r\n")
                           + erro.Mensagem(),
                       mtAviso, mbOK);
        return;
    }
    edtPesquisa->clear();
    PreencherLista(indice);
    ExibirMensagem(this, QStringLiteral("O cliente foi anonimizado: \"%1\".").arg(NomeAnonimizado(cliente.ID)),
                   mtInformacao, mbOK);
}
