#include "forms/Cad_Clientes.h"

#include "core/CamposTexto.h"
#include "core/Localidade.h"
#include "core/RegrasCadastro.h"
#include "forms/Aparencia.h"
#include "forms/CamposHelpers.h"
#include "forms/ExibirMensagem.h"
#include "forms/LarguraDeColuna.h"
#include "storage/AgendaBanco.h"

#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Column numbers of the grid, in the order of Colunas() but counted from 1: Nome is entry 0 there
// and column 1 here. Reordering one without the other would make the search read the wrong texts.
enum TColuna { ColNome = 1, ColTelefone, ColMunicipio, ColExcluido };

const QString Falha = QStringLiteral("Não foi possível salvar os clientes.");

QList<TColunaCadastro> Colunas()
{
    return {{QStringLiteral("Nome"), QStringLiteral("Nome"), 207, Qt::AlignLeft | Qt::AlignVCenter, true},
            {QStringLiteral("Telefone"), QStringLiteral("Telefone"), 111, Qt::AlignLeft | Qt::AlignVCenter, true,
             AmostraTelefone},
            {QStringLiteral("Municipio"), QStringLiteral("Município"), 164, Qt::AlignLeft | Qt::AlignVCenter, true},
            {QStringLiteral("Excluido"), QStringLiteral("Excluído"), 67, Qt::AlignCenter, false}};
}

// `topo` is the top of the label, and the list sits 21 below it. The buddy link makes the label's
// & shortcut move the focus to the list.
QComboBox *Lista(QWidget *dono, const QString &legenda, int esquerda, int topo, int largura)
{
    auto *lista = new QComboBox(dono);
    lista->setGeometry(esquerda, topo + 21, largura, 25);
    CriarRotulo(dono, legenda, esquerda, topo)->setBuddy(lista);
    return lista;
}

// Fills a drop-down list in its sorted order: the empty item first, then the
// texts in Brazilian alphabetical order, each carrying its code.
void PreencherOrdenada(QComboBox *lista, QList<std::pair<QString, qint32>> itens)
{
    // A plain string comparison would put "Águas" after "Zacarias"; the collator keeps accented
    // letters beside their base letter.
    QCollator ordem(LocalidadeBrasil());
    ordem.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(itens.begin(), itens.end(),
                     [&ordem](const auto &a, const auto &b) { return ordem.compare(a.first, b.first) < 0; });
    lista->clear();
    // The empty item is added after sorting so that it stays at index 0, which the callers select
    // to mean "none"; its code 0 means no municipality.
    lista->addItem(QString(), 0);
    for (const auto &[texto, codigo] : std::as_const(itens))
        lista->addItem(texto, codigo);
}

} // namespace

TfClientes::TfClientes(QWidget *dono)
    : TfCadastro(dono, Colunas()),
      FClientes([](TClientes &clientes, TAlteracoes<TCliente> &alteracoes) { GravarClientes(clientes, alteracoes); })
{
    setObjectName(QStringLiteral("TfClientes"));
    setWindowTitle(QStringLiteral("Cadastro de clientes"));
    setMinimumHeight(360);
    edtPesquisa->setPlaceholderText(QStringLiteral("Nome, telefone ou município"));
    // The rule reads the search text at the moment it runs, so it is set once and never replaced
    // when the text changes.
    Filtro()->DefinirRegra([this](int linha) { return FiltrarClientes(linha); });

    edtNome = CriarCampoTexto(pnlCampos, QStringLiteral("&Nome"), QString(), 16, 16, 580);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(CamposTexto::NomeCliente.Caracteres);
    edtTelefone = CriarCampoTexto(pnlCampos, QStringLiteral("&Telefone"), QString(), 16, 78, 185);
    edtTelefone->setObjectName(QStringLiteral("edtTelefone"));
    edtTelefone->setMaxLength(CamposTexto::TelefoneCliente.Caracteres);
    cboUF = Lista(pnlCampos, QStringLiteral("&UF"), 16, 130, 70);
    cboUF->setObjectName(QStringLiteral("cboUF"));
    cboMunicipio = Lista(pnlCampos, QStringLiteral("&Município (opcional)"), 99, 130, 393);
    cboMunicipio->setObjectName(QStringLiteral("cboMunicipio"));
    cboMunicipio->setEnabled(false);
    btnLimparMunicipio = new QPushButton(QStringLiteral("&Limpar"), pnlCampos);
    btnLimparMunicipio->setObjectName(QStringLiteral("btnLimparMunicipio"));
    btnLimparMunicipio->setGeometry(504, 151, 92, 25);
    btnLimparMunicipio->setToolTip(QStringLiteral("Limpar UF e município"));
    btnLimparMunicipio->setFocusPolicy(Qt::NoFocus);
    btnLimparMunicipio->setAutoDefault(false);
    btnLimparMunicipio->setCursor(Qt::PointingHandCursor);
    ManterEstiloSimples(btnLimparMunicipio);
    edtEndereco = CriarCampoTexto(pnlCampos, QStringLiteral("&Endereço para visita (opcional)"), QString(), 16, 183, 580);
    edtEndereco->setObjectName(QStringLiteral("edtEndereco"));
    edtEndereco->setMaxLength(CamposTexto::EnderecoCliente.Caracteres);
    chkAtivo = new QCheckBox(QStringLiteral("Cliente &ativo"), pnlCampos);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    chkAtivo->move(16, 242);
    chkAtivo->setChecked(true);
    cboConsentimento = Lista(pnlCampos, QStringLiteral("Lembretes &por mensagem"), 220, 78, 200);
    cboConsentimento->setObjectName(QStringLiteral("cboConsentimento"));
    // Tab follows the order of creation by default; the consent list is created last but stands
    // beside the telephone, so it is moved in between.
    setTabOrder(edtTelefone, cboConsentimento);
    setTabOrder(cboConsentimento, cboUF);

    for (QWidget *campo : {static_cast<QWidget *>(edtNome), static_cast<QWidget *>(edtTelefone),
                           static_cast<QWidget *>(edtEndereco)})
        AdicionarCampo(campo, true);
    for (QWidget *campo : {static_cast<QWidget *>(cboUF), static_cast<QWidget *>(cboMunicipio),
                           static_cast<QWidget *>(chkAtivo), static_cast<QWidget *>(cboConsentimento)})
        AdicionarCampo(campo, false);
    AncorarDireita(edtNome, true);
    AncorarDireita(cboMunicipio, true);
    AncorarDireita(btnLimparMunicipio, false);
    AncorarDireita(edtEndereco, true);

    // `activated` comes only from a choice by the user, not from setCurrentIndex. MostrarMunicipio
    // can therefore select a state in code without TrocarUF clearing the municipality.
    connect(cboUF, &QComboBox::activated, this, &TfClientes::TrocarUF);
    connect(btnLimparMunicipio, &QPushButton::clicked, this, &TfClientes::LimparMunicipio);
    CriarBotoesPrivacidade();
}

void TfClientes::Preparar()
{
    TClientes clientes;
    CarregarClientes(clientes);
    FClientes.Carregar(std::move(clientes));
    // The catalogue must be in place before PreencherLista, which turns each client's municipality
    // code into a name.
    FMunicipios = CarregarMunicipios();

    cboUF->setUpdatesEnabled(false);
    QList<std::pair<QString, qint32>> ufs;
    // Collects each state once, however many municipalities it has. The code stored with a state
    // is 0 because only its text is ever used.
    for (const TMunicipio &m : std::as_const(FMunicipios))
        if (std::none_of(ufs.cbegin(), ufs.cend(), [&m](const auto &uf) { return uf.first == m.UF; }))
            ufs.append({m.UF, 0});
    PreencherOrdenada(cboUF, ufs);
    cboUF->setUpdatesEnabled(true);

    // Comes after the states are filled in, as it selects the empty state and then rebuilds the
    // municipality list from it.
    LimparMunicipio();
    PreencherLista(-1);
    MostrarConsulta();
}

// Builds one row for each client, deleted ones included. The index goes into the row itself, so
// the record can be found whatever place the row has on screen.
void TfClientes::PreencherLista(int indice)
{
    QList<TLinhaCadastro> linhas;
    linhas.reserve(FClientes.size());
    for (qsizetype i = 0; i < FClientes.size(); ++i) {
        const TCliente &c = FClientes[i];
        linhas.append({int(i),
                       {NomeComSituacao(c.Nome, c.Ativo, c.Excluido), c.Telefone, DescricaoMunicipio(c.CodigoMunicipio),
                        TextoExcluido(c.Excluido)}});
    }
    PreencherTabela(std::move(linhas), indice);
}

// Code 0 gives an empty text, a known code gives the form "Campinas / SP", and a code outside the
// catalogue gives its bare number, so a client's unknown municipality still shows in the grid.
QString TfClientes::DescricaoMunicipio(qint32 codigo) const
{
    if (codigo == 0)
        return QString();
    const int i = LocalizarMunicipio(FMunicipios, codigo);
    if (i < 0)
        return QString::number(codigo);
    return FMunicipios[i].Nome + QStringLiteral(" / ") + FMunicipios[i].UF;
}

void TfClientes::AplicarFiltro(const QString &Texto)
{
    FBusca = Texto;
    // Must be set before filtering starts, because FiltrarClientes compares against it. It is
    // converted once here instead of once for each row.
    FBuscaMaiuscula = LocalidadeBrasil().toUpper(FBusca);
    Filtro()->Filtrar(!FBusca.isEmpty());
}

// Upper-casing by the Brazilian rules ignores case but keeps accents: "jose"
// does not find "José", "JOSÉ" does. The texts are the grid's, so "inativo"
// finds the inactive clients and "/ SP" the clients of a state.
bool TfClientes::FiltrarClientes(int linha) const
{
    for (int coluna : {ColNome, ColTelefone, ColMunicipio})
        if (Tabela()->Maiusculo(linha, coluna).contains(FBuscaMaiuscula))
            return true;
    return false;
}

// Gives 0 both for the empty item and for a list with nothing selected, the same value a client
// without a municipality has.
int TfClientes::MunicipioEscolhido() const
{
    return cboMunicipio->currentIndex() < 0 ? 0 : cboMunicipio->currentData().toInt();
}

// Rebuilds the municipality list for the state now selected in cboUF and selects `codigo`, or the
// empty item when it is 0. With no state and the unknown code 999, the list holds the empty item
// and "Município 999", the latter is selected and the list stays enabled.
void TfClientes::ListarMunicipios(qint32 codigo)
{
    const QString uf = cboUF->currentText();
    QList<std::pair<QString, qint32>> itens;
    if (!uf.isEmpty())
        for (const TMunicipio &m : std::as_const(FMunicipios))
            if (m.UF == uf)
                itens.append({m.Nome, m.Codigo});
    // A code the catalogue does not know is kept, shown by its number.
    if (codigo != 0 && LocalizarMunicipio(FMunicipios, codigo) < 0)
        itens.append({QStringLiteral("Município ") + QString::number(codigo), codigo});
    PreencherOrdenada(cboMunicipio, itens);
    cboMunicipio->setCurrentIndex(0);
    // findData gives -1 for a code that is not listed; the lower limit of 0 turns that into the
    // empty item instead of no selection.
    if (codigo != 0)
        cboMunicipio->setCurrentIndex(std::max(0, cboMunicipio->findData(codigo)));
    cboMunicipio->setEnabled(codigo != 0 || !uf.isEmpty());
}

void TfClientes::MostrarMunicipio(qint32 codigo)
{
    const int i = LocalizarMunicipio(FMunicipios, codigo);
    // The state has to be selected first, since ListarMunicipios reads it from the list. A code
    // without a catalogue entry leaves the state empty.
    cboUF->setCurrentIndex(i < 0 ? 0 : std::max(0, cboUF->findText(FMunicipios[i].UF)));
    ListarMunicipios(codigo);
}

void TfClientes::TrocarUF()
{
    ListarMunicipios(0);
}

void TfClientes::LimparMunicipio()
{
    cboUF->setCurrentIndex(0);
    ListarMunicipios(0);
}

// The three answers; a stored code outside them is listed as unknown and
// kept as it is unless the user picks an answer.
void TfClientes::MostrarConsentimento(TConsentimento consentimento)
{
    cboConsentimento->clear();
    for (const TConsentimento c : {csNaoPerguntado, csAceita, csRecusa})
        cboConsentimento->addItem(TextoConsentimento[c], int(c));
    if (!ConsentimentoConhecido(consentimento))
        cboConsentimento->addItem(TextoDoConsentimento(consentimento), int(consentimento));
    // The selection is found by code and not by position, so an unknown code finds the extra item
    // just added for it.
    cboConsentimento->setCurrentIndex(cboConsentimento->findData(int(consentimento)));
}

void TfClientes::PrepararEdicao(bool Novo)
{
    if (Novo) {
        FIndice = -1;
        edtNome->clear();
        edtTelefone->clear();
        edtEndereco->clear();
        chkAtivo->setEnabled(true);
        chkAtivo->setChecked(true);
        LimparMunicipio();
        MostrarConsentimento(csNaoPerguntado);
    } else {
        // Editing needs a current row: its index goes straight into FClientes. FIndice keeps it
        // for the comparison and the saving that follow.
        FIndice = IndiceAtual();
        const TCliente &c = FClientes[FIndice];
        edtNome->setText(c.Nome);
        edtTelefone->setText(c.Telefone);
        edtEndereco->setText(c.Endereco);
        // A deleted client shows as inactive with the box locked, so saving other changes to it
        // cannot mark it active.
        chkAtivo->setEnabled(!c.Excluido);
        chkAtivo->setChecked(c.Ativo && !c.Excluido);
        MostrarMunicipio(c.CodigoMunicipio);
        MostrarConsentimento(c.Consentimento);
    }
    edtNome->setFocus();
}

bool TfClientes::HaAlteracoes()
{
    // A new client has no stored record to compare with, so null is passed in its place.
    return ClienteAlterado(FIndice < 0 ? nullptr : &FClientes[FIndice], ClienteEditado());
}

// The editing page as a client record.
TCliente TfClientes::ClienteEditado() const
{
    // Only what the page shows is filled in; ID and Excluido keep their initial values. The link
    // to the stored record is FIndice, which SalvarRegistro passes along.
    TCliente cliente;
    // Outer blanks are dropped here, so a name made only of spaces counts as empty when saving,
    // and added spaces alone are no change.
    cliente.Nome = edtNome->text().trimmed();
    cliente.Telefone = edtTelefone->text().trimmed();
    cliente.Endereco = edtEndereco->text().trimmed();
    cliente.CodigoMunicipio = MunicipioEscolhido();
    cliente.Ativo = chkAtivo->isChecked();
    cliente.Consentimento = TConsentimento(cboConsentimento->currentData().toInt());
    return cliente;
}

bool TfClientes::SalvarRegistro()
{
    const TCliente cliente = ClienteEditado();
    if (cliente.Nome.isEmpty() || cliente.Telefone.isEmpty()) {
        // When both are missing, the focus goes to the name, the first field of the page.
        ExibirMensagem(this, QStringLiteral("Informe nome e telefone."), mtAviso, mbOK);
        (cliente.Nome.isEmpty() ? edtNome : edtTelefone)->setFocus();
        return false;
    }
    // FIndice goes along so that the check knows which entry is being edited.
    if (ClienteDuplicado(FClientes.Lista(), FIndice, cliente)) {
        ExibirMensagem(this, QStringLiteral("Já existe um cliente com esse nome e telefone."), mtInformacao, mbOK);
        return false;
    }
    return SalvarEntrada(FClientes, FIndice, cliente, Falha);
}

void TfClientes::ExcluirRegistro()
{
    ExcluirAtual(FClientes, QStringLiteral("clientes"), Falha);
}
