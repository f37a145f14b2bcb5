#include "forms/Cad_Servicos.h"

#include "core/AgendamentoOnline.h"
#include "core/CamposTexto.h"
#include "core/Localidade.h"
#include "core/Margens.h"
#include "core/RegrasCadastro.h"
#include "forms/CamposHelpers.h"
#include "forms/ExibirMensagem.h"
#include "storage/AgendaBanco.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Follows the order of Colunas() counted from 1, so a column added or moved there has to be added
// or moved here.
enum TColuna { ColNome = 1, ColPreco, ColExcluido };

QList<TColunaCadastro> Colunas()
{
    return {{QStringLiteral("Nome"), QStringLiteral("Serviço"), 340, Qt::AlignLeft | Qt::AlignVCenter, true},
            {QStringLiteral("Preco"), QStringLiteral("Preço (R$)"), 120, Qt::AlignRight | Qt::AlignVCenter, false},
            {QStringLiteral("Excluido"), QStringLiteral("Excluído"), 90, Qt::AlignCenter, false}};
}

const QString Falha = QStringLiteral("Não foi possível salvar os serviços.");

} // namespace

TfServicos::TfServicos(QWidget *dono)
    : TfCadastro(dono, Colunas()),
      FServicos([](TServicos &servicos, TAlteracoes<TServico> &alteracoes) { GravarServicos(servicos, alteracoes); })
{
    setObjectName(QStringLiteral("TfServicos"));
    setWindowTitle(QStringLiteral("Cadastro de serviços"));
    edtPesquisa->setPlaceholderText(QStringLiteral("Nome do serviço"));
    Filtro()->DefinirRegra([this](int linha) { return FiltrarServicos(linha); });

    edtNome = CriarCampoTexto(pnlCampos, QStringLiteral("&Nome do serviço"), QString(), 16, 16, 580);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(CamposTexto::NomeServico.Caracteres);
    edtPreco = CriarCampoTexto(pnlCampos, QStringLiteral("&Preço de referência (R$)"), QString(), 16, 78, 185);
    edtPreco->setObjectName(QStringLiteral("edtPreco"));
    edtPreco->setMaxLength(18);
    edtPreco->setAlignment(Qt::AlignRight);
    // Minutes this service keeps before and after each appointment in the book.
    edtPreparacao = CriarCampoTexto(pnlCampos, QStringLiteral("Preparação an&tes (min)"), QString(), 217, 78, 170);
    edtPreparacao->setObjectName(QStringLiteral("edtPreparacao"));
    edtPreparacao->setMaxLength(3);
    edtPreparacao->setAlignment(Qt::AlignRight);
    edtIntervalo = CriarCampoTexto(pnlCampos, QStringLiteral("Intervalo &depois (min)"), QString(), 403, 78, 170);
    edtIntervalo->setObjectName(QStringLiteral("edtIntervalo"));
    edtIntervalo->setMaxLength(3);
    edtIntervalo->setAlignment(Qt::AlignRight);
    chkAtivo = new QCheckBox(QStringLiteral("Serviço &ativo"), pnlCampos);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    chkAtivo->move(16, 138);
    chkAtivo->setChecked(true);
    // What the booking page offers: the service and how long it takes there.
    chkOnline = new QCheckBox(QStringLiteral("Disponível para agendamento &online"), pnlCampos);
    chkOnline->setObjectName(QStringLiteral("chkOnline"));
    chkOnline->move(16, 168);
    edtDuracaoOnline = CriarCampoTexto(pnlCampos, QStringLiteral("Duração na pá&gina (min)"), QString(), 403, 138, 170);
    edtDuracaoOnline->setObjectName(QStringLiteral("edtDuracaoOnline"));
    edtDuracaoOnline->setMaxLength(4);
    edtDuracaoOnline->setAlignment(Qt::AlignRight);
    edtDuracaoOnline->setPlaceholderText(QStringLiteral("padrão"));

    AdicionarCampo(edtNome, true);
    AdicionarCampo(edtPreco, true);
    AdicionarCampo(edtPreparacao, true);
    AdicionarCampo(edtIntervalo, true);
    AdicionarCampo(chkAtivo, false);
    AdicionarCampo(chkOnline, false);
    AdicionarCampo(edtDuracaoOnline, true);
    AncorarDireita(edtNome, true);
}

void TfServicos::Preparar()
{
    TServicos servicos;
    CarregarServicos(servicos);
    // The records go in before PreencherLista, which builds its rows from them.
    FServicos.Carregar(std::move(servicos));
    PreencherLista(-1);
    MostrarConsulta();
}

void TfServicos::PreencherLista(int indice)
{
    QList<TLinhaCadastro> linhas;
    linhas.reserve(FServicos.size());
    for (qsizetype i = 0; i < FServicos.size(); ++i) {
        const TServico &s = FServicos[i];
        // The row keeps the record's index, which PrepararEdicao later gets back through
        // IndiceAtual.
        linhas.append({int(i), {NomeComSituacao(s.Nome, s.Ativo, s.Excluido), TextoPrecoGrade(s.Preco),
                                TextoExcluido(s.Excluido)}});
    }
    PreencherTabela(std::move(linhas), indice);
}

void TfServicos::AplicarFiltro(const QString &Texto)
{
    FBusca = Texto;
    // Converted before the filter runs, as FiltrarServicos compares it with the upper-cased names
    // of the grid.
    FBuscaMaiuscula = LocalidadeBrasil().toUpper(FBusca);
    Filtro()->Filtrar(!FBusca.isEmpty());
}

// The grid's name is searched, so "inativo" finds the inactive services; the
// price is not.
bool TfServicos::FiltrarServicos(int linha) const
{
    return Tabela()->Maiusculo(linha, ColNome).contains(FBuscaMaiuscula);
}

TLeituraPreco TfServicos::LerPreco(qint64 &valor) const
{
    // The leading :: is needed: without it the name would find this one-argument member instead of
    // the free function that parses the text.
    return ::LerPreco(edtPreco->text(), valor);
}

void TfServicos::PrepararEdicao(bool Novo)
{
    if (Novo) {
        FIndice = -1;
        edtNome->clear();
        edtPreco->setText(TextoPreco(0));
        edtPreparacao->setText(QStringLiteral("0"));
        edtIntervalo->setText(QStringLiteral("0"));
        chkAtivo->setEnabled(true);
        chkAtivo->setChecked(true);
        chkOnline->setChecked(false);
        edtDuracaoOnline->clear();
    } else {
        FIndice = IndiceAtual();
        const TServico &s = FServicos[FIndice];
        edtNome->setText(s.Nome);
        edtPreco->setText(TextoPreco(s.Preco));
        edtPreparacao->setText(QString::number(s.PreparacaoAntes));
        edtIntervalo->setText(QString::number(s.IntervaloDepois));
        chkAtivo->setEnabled(!s.Excluido);
        chkAtivo->setChecked(s.Ativo && !s.Excluido);
        chkOnline->setChecked(s.AgendaOnline);
        edtDuracaoOnline->setText(s.DuracaoOnline > 0 ? QString::number(s.DuracaoOnline) : QString());
    }
    edtNome->setFocus();
}

bool TfServicos::HaAlteracoes()
{
    TServico servico;
    bool margensValidas = false;
    return ServicoEditado(servico, margensValidas) != lpValido || !margensValidas
        || !LerDuracaoOnline(edtDuracaoOnline->text(), servico.DuracaoOnline)
        || ServicoAlterado(FIndice < 0 ? nullptr : &FServicos[FIndice], servico);
}

TLeituraPreco TfServicos::ServicoEditado(TServico &servico, bool &margensValidas) const
{
    servico.Nome = edtNome->text().trimmed();
    servico.Ativo = chkAtivo->isChecked();
    servico.AgendaOnline = chkOnline->isChecked();
    margensValidas = LerMargem(edtPreparacao->text(), servico.PreparacaoAntes)
        && LerMargem(edtIntervalo->text(), servico.IntervaloDepois);
    return LerPreco(servico.Preco);
}

bool TfServicos::SalvarRegistro()
{
    TServico servico;
    bool margensValidas = false;
    const TLeituraPreco preco = ServicoEditado(servico, margensValidas);
    if (servico.Nome.isEmpty() || NomeServicoReservado(servico.Nome)) {
        ExibirMensagem(this,
                       QStringLiteral("Informe um nome para o serviço. \u201CServiço avulso\u201D já é uma opção da Agenda."),
                       mtAviso, mbOK);
        return false;
    }
    switch (preco) {
    case lpValido:
        break;
    case lpInvalido:
        ExibirMensagem(this, QStringLiteral("Informe um preço igual ou maior que zero, com até duas casas decimais."),
                       mtAviso, mbOK);
        edtPreco->setFocus();
        return false;
    case lpGrandeDemais:
        ExibirMensagem(this,
                       QStringLiteral("Informe um preço de até %1.").arg(TextoPrecoGrade(PrecoMaximo)), mtAviso, mbOK);
        edtPreco->setFocus();
        return false;
    }
    if (!margensValidas) {
        ExibirMensagem(this,
                       QStringLiteral("Informe a preparação e o intervalo em minutos, de 0 a %1.").arg(MargemMaxima),
                       mtAviso, mbOK);
        edtPreparacao->setFocus();
        return false;
    }
    if (!LerDuracaoOnline(edtDuracaoOnline->text(), servico.DuracaoOnline)) {
        ExibirMensagem(this,
                       QStringLiteral("Informe a duração na página em minutos, de 1 a 1439, ou deixe-a em branco para "
                                      "usar a duração padrão da agenda."),
                       mtAviso, mbOK);
        edtDuracaoOnline->setFocus();
        return false;
    }
    if (ServicoDuplicado(FServicos.Lista(), FIndice, servico.Nome)) {
        ExibirMensagem(this, QStringLiteral("Já existe um serviço com esse nome."), mtAviso, mbOK);
        return false;
    }

    return SalvarEntrada(FServicos, FIndice, servico, Falha);
}

void TfServicos::ExcluirRegistro()
{
    // Works on the current row of the grid, not on FIndice, which belongs to the editing page.
    ExcluirAtual(FServicos, QStringLiteral("serviços"), Falha);
}
