#include "forms/Cad_Profissionais.h"

#include "core/Localidade.h"
#include "forms/CamposHelpers.h"
#include "forms/CoresProfissional.h"
#include "forms/DiasHorarios.h"
#include "forms/ExibirMensagem.h"
#include "storage/AgendaBanco.h"
#include "storage/ProfissionaisBanco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

namespace {

enum TColuna { ColNome = 1, ColExcluido = 2 };

QList<TColunaCadastro> Colunas()
{
    return {{QStringLiteral("Nome"), QStringLiteral("Profissional"), 460, Qt::AlignLeft | Qt::AlignVCenter, true},
            {QStringLiteral("Excluido"), QStringLiteral("Excluído"), 90, Qt::AlignCenter, false}};
}

const QString Falha = QStringLiteral("Não foi possível salvar os profissionais.");
const QString FormatoData = QStringLiteral("dd/MM/yyyy");

QIcon AmostraDeCor(qint16 cor, const QColor &fundo)
{
    QPixmap amostra(14, 14);
    amostra.fill(CorDoProfissional(cor, fundo));
    return QIcon(amostra);
}

// "Seg a Sex, 08:00 às 17:00, intervalo 12:00 às 13:00"
QString TextoExpediente(const TExpediente &e)
{
    QStringList dias;
    for (int dia = 1; dia <= 7; ++dia)
        if (ContemDia(e.Dias, dia))
            dias << NomeDiaSemana[dia];
    QString texto = QStringLiteral("%1, %2 às %3").arg(dias.join(QStringLiteral(" ")), FormatarHora(e.Abertura),
                                                      FormatarHora(e.Fechamento));
    if (e.Pausa)
        texto += QStringLiteral(", intervalo %1 às %2").arg(FormatarHora(e.InicioPausa), FormatarHora(e.FimPausa));
    return texto;
}

} // namespace

TfProfissionais::TfProfissionais(QWidget *dono)
    : TfCadastro(dono, Colunas()),
      FProfissionais([](TProfissionais &lista, TAlteracoes<TProfissional> &alteracoes) {
          GravarProfissionais(lista, alteracoes);
      })
{
    setObjectName(QStringLiteral("TfProfissionais"));
    setWindowTitle(QStringLiteral("Cadastro de profissionais"));
    resize(640, 470);
    edtPesquisa->setPlaceholderText(QStringLiteral("Nome do profissional"));
    Filtro()->DefinirRegra(
        [this](int linha) { return Tabela()->Maiusculo(linha, ColNome).contains(FBuscaMaiuscula); });

    edtNome = CriarCampoTexto(pnlCampos, QStringLiteral("&Nome do profissional"), QString(), 16, 16, 420);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(int(TamanhoMaximoNomeProfissional));
    cboCor = new QComboBox(pnlCampos);
    cboCor->setObjectName(QStringLiteral("cboCor"));
    cboCor->setGeometry(452, 37, 150, 25);
    CriarRotulo(pnlCampos, QStringLiteral("Co&r na grade"), 452, 16)->setBuddy(cboCor);
    const QColor fundo = palette().color(QPalette::Base);
    for (qint16 cor = 0; cor < QuantidadeCoresProfissional; ++cor)
        cboCor->addItem(AmostraDeCor(cor, fundo), NomeDaCorProfissional(cor));

    chkAtivo = new QCheckBox(QStringLiteral("Profissional &ativo"), pnlCampos);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    chkAtivo->move(16, 76);
    auto *btnExpediente = new QPushButton(QStringLiteral("Dias e &horários…"), pnlCampos);
    btnExpediente->setObjectName(QStringLiteral("btnExpediente"));
    btnExpediente->setGeometry(200, 72, 160, 28);
    connect(btnExpediente, &QPushButton::clicked, this, &TfProfissionais::EditarExpediente);
    lblExpediente = new QLabel(pnlCampos);
    lblExpediente->setObjectName(QStringLiteral("lblExpediente"));
    lblExpediente->setGeometry(16, 104, 586, 22);

    chkTodosServicos = new QCheckBox(QStringLiteral("Realiza &todos os serviços"), pnlCampos);
    chkTodosServicos->setObjectName(QStringLiteral("chkTodosServicos"));
    chkTodosServicos->move(16, 132);
    lstServicos = new QListWidget(pnlCampos);
    lstServicos->setObjectName(QStringLiteral("lstServicos"));
    lstServicos->setGeometry(16, 158, 280, 120);
    connect(chkTodosServicos, &QCheckBox::toggled, lstServicos, [this](bool todos) { lstServicos->setEnabled(!todos); });

    CriarRotulo(pnlCampos, QStringLiteral("Folgas e férias"), 316, 136);
    tblFolgas = new QTableWidget(0, 3, pnlCampos);
    tblFolgas->setObjectName(QStringLiteral("tblFolgas"));
    tblFolgas->setGeometry(316, 158, 286, 88);
    tblFolgas->setHorizontalHeaderLabels({QStringLiteral("De"), QStringLiteral("Até"), QStringLiteral("Motivo")});
    tblFolgas->horizontalHeader()->setStretchLastSection(true);
    tblFolgas->verticalHeader()->hide();
    tblFolgas->setColumnWidth(0, 84);
    tblFolgas->setColumnWidth(1, 84);
    auto *btnAcrescentar = new QPushButton(QStringLiteral("Acrescentar &folga"), pnlCampos);
    btnAcrescentar->setObjectName(QStringLiteral("btnAcrescentarFolga"));
    btnAcrescentar->setGeometry(316, 250, 140, 28);
    connect(btnAcrescentar, &QPushButton::clicked, this, [this] {
        const QDate hoje = QDate::currentDate();
        AcrescentarFolga({hoje, hoje, QString()});
        tblFolgas->setCurrentCell(tblFolgas->rowCount() - 1, 0);
    });
    auto *btnRemover = new QPushButton(QStringLiteral("Re&mover folga"), pnlCampos);
    btnRemover->setObjectName(QStringLiteral("btnRemoverFolga"));
    btnRemover->setGeometry(462, 250, 140, 28);
    connect(btnRemover, &QPushButton::clicked, this, [this] {
        if (tblFolgas->currentRow() >= 0)
            tblFolgas->removeRow(tblFolgas->currentRow());
    });

    AdicionarCampo(edtNome, true);
    AdicionarCampo(cboCor, false);
    AdicionarCampo(chkAtivo, false);
    AdicionarCampo(btnExpediente, false);
    AdicionarCampo(chkTodosServicos, false);
    AdicionarCampo(lstServicos, false);
    AdicionarCampo(tblFolgas, false);
}

void TfProfissionais::Preparar()
{
    TProfissionais lista;
    CarregarProfissionais(lista);
    CarregarServicos(FServicos);
    QString pasta;
    CarregarParametros(FEmpresa, pasta);
    FProfissionais.Carregar(std::move(lista));
    lstServicos->clear();
    for (const TServico &s : std::as_const(FServicos)) {
        if (s.Excluido)
            continue;
        auto *item = new QListWidgetItem(s.Nome, lstServicos);
        item->setData(Qt::UserRole, s.ID);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    PreencherLista(-1);
    MostrarConsulta();
}

void TfProfissionais::PreencherLista(int indice)
{
    QList<TLinhaCadastro> linhas;
    for (qsizetype i = 0; i < FProfissionais.size(); ++i) {
        const TProfissional &p = FProfissionais[i];
        linhas.append({int(i), {NomeComSituacao(p.Nome, p.Ativo, p.Excluido), TextoExcluido(p.Excluido)}});
    }
    PreencherTabela(std::move(linhas), indice);
}

void TfProfissionais::AplicarFiltro(const QString &Texto)
{
    FBuscaMaiuscula = LocalidadeBrasil().toUpper(Texto);
    Filtro()->Filtrar(!Texto.isEmpty());
}

void TfProfissionais::AcrescentarFolga(const TFolga &folga)
{
    const int linha = tblFolgas->rowCount();
    tblFolgas->insertRow(linha);
    tblFolgas->setItem(linha, 0, new QTableWidgetItem(folga.Inicio.toString(FormatoData)));
    tblFolgas->setItem(linha, 1, new QTableWidgetItem(folga.Fim.toString(FormatoData)));
    tblFolgas->setItem(linha, 2, new QTableWidgetItem(folga.Motivo));
}

void TfProfissionais::MostrarExpediente()
{
    lblExpediente->setText(TextoExpediente(FExpediente));
}

void TfProfissionais::EditarExpediente()
{
    TProfissional p;
    p.Expediente = FExpediente;
    const QString nome = edtNome->text().trimmed().isEmpty() ? QStringLiteral("um novo profissional")
                                                             : edtNome->text().trimmed();
    TfDiasHorarios dialogo(this, nome, DisponibilidadeDoProfissional(FEmpresa, p),
                           [this](const TDisponibilidade &d) {
                               FExpediente = ExpedienteDe(d);
                               return true;
                           });
    dialogo.exec();
    MostrarExpediente();
}

void TfProfissionais::PrepararEdicao(bool Novo)
{
    TProfissional p;
    p.Ativo = true;
    p.Expediente = ExpedienteDe(FEmpresa);
    FIndice = Novo ? -1 : IndiceAtual();
    if (!Novo)
        p = FProfissionais[FIndice];
    edtNome->setText(p.Nome);
    cboCor->setCurrentIndex(LimitarCorProfissional(p.Cor));
    chkAtivo->setEnabled(!p.Excluido);
    chkAtivo->setChecked(p.Ativo && !p.Excluido);
    FExpediente = p.Expediente;
    MostrarExpediente();
    chkTodosServicos->setChecked(p.TodosServicos);
    lstServicos->setEnabled(!p.TodosServicos);
    for (int i = 0; i < lstServicos->count(); ++i) {
        QListWidgetItem *item = lstServicos->item(i);
        item->setCheckState(p.Servicos.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
    tblFolgas->setRowCount(0);
    for (const TFolga &folga : std::as_const(p.Folgas))
        AcrescentarFolga(folga);
    edtNome->setFocus();
}

bool TfProfissionais::ProfissionalEditado(TProfissional &p) const
{
    p.Nome = edtNome->text().trimmed();
    p.Cor = qint16(cboCor->currentIndex());
    p.Ativo = chkAtivo->isChecked();
    p.TodosServicos = chkTodosServicos->isChecked();
    p.Servicos.clear();
    for (int i = 0; i < lstServicos->count(); ++i)
        if (lstServicos->item(i)->checkState() == Qt::Checked)
            p.Servicos.append(lstServicos->item(i)->data(Qt::UserRole).toInt());
    p.Expediente = FExpediente;
    p.Folgas.clear();
    bool datasLidas = true;
    for (int linha = 0; linha < tblFolgas->rowCount(); ++linha) {
        const auto texto = [&](int coluna) {
            const QTableWidgetItem *item = tblFolgas->item(linha, coluna);
            return item ? item->text().trimmed() : QString();
        };
        TFolga folga{QDate::fromString(texto(0), FormatoData), QDate::fromString(texto(1), FormatoData), texto(2)};
        datasLidas = datasLidas && folga.Inicio.isValid() && folga.Fim.isValid();
        p.Folgas.append(folga);
    }
    return datasLidas;
}

bool TfProfissionais::HaAlteracoes()
{
    TProfissional editado;
    if (!ProfissionalEditado(editado))
        return true;
    TProfissional antes;
    antes.Ativo = true;
    antes.Expediente = ExpedienteDe(FEmpresa);
    if (FIndice >= 0)
        antes = FProfissionais[FIndice];
    // The services chosen count only for one who does not perform them all.
    if (editado.TodosServicos)
        editado.Servicos = antes.Servicos;
    editado.ID = antes.ID;
    editado.Excluido = antes.Excluido;
    editado.Versao = antes.Versao;
    return !(editado == antes);
}

bool TfProfissionais::SalvarRegistro()
{
    TProfissional p;
    const bool datasLidas = ProfissionalEditado(p);
    QString recusa = datasLidas ? RecusaProfissional(FProfissionais.Lista(), FIndice, p)
                                : QStringLiteral("Informe as datas de cada folga como dd/mm/aaaa.");
    if (recusa.isEmpty() && !p.TodosServicos && p.Servicos.isEmpty())
        recusa = QStringLiteral("Escolha ao menos um serviço que o profissional realiza.");
    if (!recusa.isEmpty()) {
        ExibirMensagem(this, recusa, mtAviso, mbOK);
        return false;
    }
    return SalvarEntrada(FProfissionais, FIndice, p, Falha);
}

void TfProfissionais::ExcluirRegistro()
{
    ExcluirAtual(FProfissionais, QStringLiteral("profissionais"), Falha);
}
