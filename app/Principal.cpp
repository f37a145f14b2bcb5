#include "app/Principal.h"

#include "app/BarraAtualizacao.h"
#include "app/CaixaPintura.h"
#include "app/ControladorAtendimentos.h"
#include "app/ControladorBackup.h"
#include "app/ControladorCadastros.h"
#include "app/ControladorConfiguracao.h"
#include "app/ControladorHistorico.h"
#include "app/ControladorLembretes.h"
#include "app/ControladorLigacao.h"
#include "app/ControladorListaEspera.h"
#include "app/ControladorPainel.h"
#include "app/ControladorPrivacidade.h"
#include "app/ListaDia.h"
#include "atualizacao/ControladorAtualizacao.h"
#include "core/FeriadosNacionais.h"
#include "core/Localidade.h"
#include "forms/CalendarioMensal.h"
#include "forms/CorBGR.h"
#include "forms/FonteSegoe.h"
#include "forms/Icones.h"
#include "forms/RotuloElidido.h"
#include "instalacao/Instalacao.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The owner is the Qt parent and deletes the panel with itself. The object name is what style
// sheets and findChild can address it by.
QWidget *Painel(const QString &nome, QWidget *dono)
{
    auto *painel = new QWidget(dono);
    painel->setObjectName(nome);
    return painel;
}

// A layout that lays its panel's children edge to edge.
template <typename TLayout>
TLayout *LayoutEncostado(QWidget *painel, int espacamento = 0)
{
    // Constructing a layout with a widget also installs it on that widget, so callers only add
    // children to what is returned.
    auto *layout = new TLayout(painel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(espacamento);
    return layout;
}

// The one-pixel silver line above and below the content.
QWidget *LinhaPrata(QWidget *dono)
{
    auto *linha = new QWidget(dono);
    linha->setFixedHeight(1);
    // A bare child widget lets its parent show through; with this set, Qt fills it with the
    // palette's Window colour chosen below.
    linha->setAutoFillBackground(true);
    QPalette paleta = linha->palette();
    paleta.setColor(QPalette::Window, CorBGR(0x00C0C0C0));
    linha->setPalette(paleta);
    return linha;
}

// Zero has a sentence of its own and 1 takes the singular; from there on the number leads, as in
// "2 compromissos".
QString TextoCompromissos(qsizetype quantidade)
{
    if (quantidade == 0)
        return QStringLiteral("Nenhum compromisso neste dia.");
    if (quantidade == 1)
        return QStringLiteral("1 compromisso");
    return QString::number(quantidade) + QStringLiteral(" compromissos");
}

// Runs `acao` on a left click (press and release) on the watched labels.
class TCliqueRotulo : public QObject
{
public:
    TCliqueRotulo(QObject *dono, std::function<void()> acao) : QObject(dono), FAcao(std::move(acao)) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(evento);
            const auto *rotulo = static_cast<QWidget *>(objeto);
            if (mouse->button() == Qt::LeftButton && rotulo->rect().contains(mouse->position().toPoint())) {
                FAcao();
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> FAcao;
};

} // namespace

TfPrincipal::TfPrincipal(QWidget *parent, TPrimeiraTela primeiraTela)
    : QMainWindow(parent),
      FAgenda([](TVisitas &visitas, TAlteracoes<TVisita> &alteracoes) { GravarAtendimentos(visitas, alteracoes); },
              [](const QDate &desde, const QDate &ate) {
                  TVisitas visitas;
                  CarregarAtendimentos(visitas, desde, ate);
                  return visitas;
              },
              [](TVisitas &visitas, TAlteracoes<TVisita> &alteracoes, TSerie &serie) {
                  GravarSerie(visitas, alteracoes, serie);
              }),
      FRelator(this,
               [this] {
                   FRelator.Ler([this] { FAgenda.Carregar(); });
                   Atualizar();
               }),
      Lista(new TListaDia(this))
{
    setObjectName(QStringLiteral("TfPrincipal"));
    setFont(FonteSegoeUI(13));
    setContextMenuPolicy(Qt::NoContextMenu); // no menu for hiding the tool bar
    Lista->setObjectName(QStringLiteral("Lista"));

    CriarControladores();
    // Made first: the Sistema menu holds its item.
    pnlAtualizacao = new TBarraAtualizacao(this);
    CriarMenus();
    CriarBarraFerramentas();
    CriarConteudo();
    CriarBarraStatus();
    PrepararAtualizador({QCoreApplication::applicationDirPath(),
                         QFileInfo(QCoreApplication::applicationFilePath()).fileName(), VersaoPrograma(),
                         InstalacaoAtualizacao()});
    // The menu bar lies outside the 1180 × 650 client area.
    resize(1180, 650 + menuBar()->sizeHint().height());
    setMinimumSize(966, 560);
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    setWindowTitle(QStringLiteral("Quadrivo ") + VersaoPrograma());

    FConfiguracao->Ler();
    if (BancoNoServidor())
        FLigacao->Iniciar();
    // Only the first screen's days: older ones are read when the user goes to them.
    if (primeiraTela.Lendo())
        FAgenda.Carregar(primeiraTela.Receber(), primeiraTela.Desde());
    else
        FAgenda.Carregar();
    Atualizar();
}

TfPrincipal::~TfPrincipal() = default;

// What each controller signals, the window shows.
void TfPrincipal::CriarControladores()
{
    FAtendimentos = new TControladorAtendimentos(FAgenda, FEmpresa, FRelator, [this] { return Selecionada(); }, this);
    FListaEspera = new TControladorListaEspera(FAgenda, FEmpresa, FRelator, this);
    FLembretes = new TControladorLembretes(FAgenda, FEmpresa, FRelator, this);
    FCadastros = new TControladorCadastros(FAgenda, FRelator, this);
    FBackup = new TControladorBackup(FRelator, this);
    FConfiguracao = new TControladorConfiguracao(FAgenda, FEmpresa, FBackup->Execucao(), FRelator,
                                                 [this] { return AguardarTrabalhos(); }, this);
    FHistorico = new TControladorHistorico(FAgenda, FEmpresa, this);
    FPrivacidade = new TControladorPrivacidade(FRelator, this);
    FPainel = new TControladorPainel(FAgenda, this);
    FLigacao = new TControladorLigacao(FAgenda, [this] { FConfiguracao->Ler(); }, this);

    connect(FAtendimentos, &TControladorAtendimentos::Gravado, this, &TfPrincipal::MostrarAtendimento);
    connect(FAtendimentos, &TControladorAtendimentos::Cancelado, this, &TfPrincipal::ExibirDia);
    connect(FAtendimentos, &TControladorAtendimentos::Relida, this, &TfPrincipal::Atualizar);
    connect(FAtendimentos, &TControladorAtendimentos::ConsultaPedida, this,
            [this](int indice) { FHistorico->ConsultarRegistro(indice); });
    connect(FAtendimentos, &TControladorAtendimentos::Agendado, FListaEspera,
            &TControladorListaEspera::RetirarDaEspera);
    connect(FAtendimentos, &TControladorAtendimentos::HorarioLiberado, FListaEspera,
            &TControladorListaEspera::OferecerHorarioLiberado);
    connect(FListaEspera, &TControladorListaEspera::AgendamentoPedido, FAtendimentos,
            &TControladorAtendimentos::AgendarProposta);
    connect(FLembretes, &TControladorLembretes::Alterado, this, &TfPrincipal::ExibirDia);
    connect(FCadastros, &TControladorCadastros::AgendaRelida, this, &TfPrincipal::Atualizar);
    connect(FConfiguracao, &TControladorConfiguracao::Alterada, this, &TfPrincipal::Atualizar);
    connect(FConfiguracao, &TControladorConfiguracao::Encerrar, this, &QWidget::close);
    connect(FLigacao, &TControladorLigacao::AgendaMudou, this, &TfPrincipal::Atualizar);
    connect(FLigacao, &TControladorLigacao::EstadoMudou, this, &TfPrincipal::ExibirLigacao);
}

void TfPrincipal::CriarConteudo()
{
    auto *central = new QWidget(this);
    auto *layout = LayoutEncostado<QVBoxLayout>(central);

    layout->addWidget(pnlAtualizacao);

    layout->addWidget(LinhaPrata(central));

    QWidget *pnlConteudo = Painel(QStringLiteral("pnlConteudo"), central);
    auto *layoutConteudo = LayoutEncostado<QHBoxLayout>(pnlConteudo);
    layout->addWidget(pnlConteudo, 1);

    QWidget *pnlCalendario = Painel(QStringLiteral("pnlCalendario"), pnlConteudo);
    pnlCalendario->setFixedWidth(280);
    auto *layoutCalendario = LayoutEncostado<QVBoxLayout>(pnlCalendario);
    fraCalendario = new TfraCalendarioMensal(pnlCalendario);
    connect(fraCalendario, &TfraCalendarioMensal::OnSelecionar, this, [this] {
        FRelator.Ler([this] { FAgenda.MostrarDia(fraCalendario->DataSelecionada()); });
        Atualizar();
    });
    fraCalendario->DefinirEsperas([this](const QDate &dia) { return FListaEspera->EsperasDoDia(dia); });
    layoutCalendario->addWidget(fraCalendario);
    layoutCalendario->addStretch();
    layoutConteudo->addWidget(pnlCalendario);

    QWidget *pnlAgenda = Painel(QStringLiteral("pnlAgenda"), pnlConteudo);
    auto *layoutAgenda = LayoutEncostado<QVBoxLayout>(pnlAgenda);
    layoutConteudo->addWidget(pnlAgenda, 1);

    QWidget *pnlCabecalhoAgenda = Painel(QStringLiteral("pnlCabecalhoAgenda"), pnlAgenda);
    pnlCabecalhoAgenda->setFixedHeight(50);
    auto *layoutCabecalho = new QHBoxLayout(pnlCabecalhoAgenda);
    layoutCabecalho->setContentsMargins(16, 0, 8, 0);
    layoutAgenda->addWidget(pnlCabecalhoAgenda);

    pnlCancelamentosDia = Painel(QStringLiteral("pnlCancelamentosDia"), pnlCabecalhoAgenda);
    auto *layoutCancelamentos = LayoutEncostado<QHBoxLayout>(pnlCancelamentosDia, 10);
    lblCanceladosDia = new QLabel(pnlCancelamentosDia);
    lblCanceladosDia->setObjectName(QStringLiteral("lblCanceladosDia"));
    QFont fonteCancelados = FonteSegoeUI(15, true);
    fonteCancelados.setUnderline(true);
    lblCanceladosDia->setFont(fonteCancelados);
    TextoMarrom(lblCanceladosDia);
    lblCanceladosDia->setCursor(Qt::PointingHandCursor);
    lblCanceladosDia->setToolTip(QStringLiteral("Ver os atendimentos cancelados e seus motivos"));
    lblDataCancelamentos = new QLabel(pnlCancelamentosDia);
    lblDataCancelamentos->setObjectName(QStringLiteral("lblDataCancelamentos"));
    lblDataCancelamentos->setCursor(Qt::PointingHandCursor);
    // A click on the notice opens the history on the day's cancellations.
    auto *clique = new TCliqueRotulo(this, [this] { FHistorico->Abrir(true); });
    lblCanceladosDia->installEventFilter(clique);
    lblDataCancelamentos->installEventFilter(clique);
    layoutCancelamentos->addWidget(lblCanceladosDia);
    layoutCancelamentos->addWidget(lblDataCancelamentos);
    pnlCancelamentosDia->hide();
    layoutCabecalho->addWidget(pnlCancelamentosDia);
    // A long holiday name gives way to the title and the cancellations.
    lblFeriado = new TRotuloElidido(pnlCabecalhoAgenda);
    lblFeriado->setObjectName(QStringLiteral("lblFeriado"));
    lblFeriado->setFont(FonteSegoeUI(12, true));
    TextoMarrom(lblFeriado);
    layoutCabecalho->addWidget(lblFeriado);
    layoutCabecalho->addStretch();
    CriarFiltroProfissional(pnlCabecalhoAgenda, layoutCabecalho);

    auto *lblTitulo = new QLabel(QStringLiteral("Quadrivo"), pnlCabecalhoAgenda);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setFont(FonteSegoeUI(19, true));
    lblTitulo->setFixedWidth(170);
    layoutCabecalho->addWidget(lblTitulo);

    sbxGrade = new QScrollArea(pnlAgenda);
    sbxGrade->setObjectName(QStringLiteral("sbxGrade"));
    sbxGrade->setFrameShape(QFrame::NoFrame);
    // The scroll box keeps the paint box as wide as its view; only the height
    // scrolls, and sideways the columns of many professionals.
    sbxGrade->setWidgetResizable(true);
    Quadro = new TCaixaPintura;
    Quadro->setObjectName(QStringLiteral("Quadro"));
    Quadro->setMouseTracking(true);
    connect(Quadro, &TCaixaPintura::Pintar, this, &TfPrincipal::PintarGrade);
    connect(Quadro, &TCaixaPintura::Pressionar, this, &TfPrincipal::ClicarGrade);
    connect(Quadro, &TCaixaPintura::Mover, this, &TfPrincipal::MoverNaGrade);
    connect(Quadro, &TCaixaPintura::ClicarDuasVezes, this, [this] {
        if (const int indice = Selecionada(); indice >= 0)
            FAtendimentos->AgirNoBloco(indice);
    });
    connect(Lista, &TListaDia::SelecaoAlterada, Quadro, qOverload<>(&QWidget::update));
    sbxGrade->setWidget(Quadro);
    layoutAgenda->addWidget(sbxGrade, 1);

    layout->addWidget(LinhaPrata(central));

    QWidget *pnlRodape = Painel(QStringLiteral("pnlRodape"), central);
    pnlRodape->setFixedHeight(60);
    auto *layoutRodape = new QHBoxLayout(pnlRodape);
    layoutRodape->setContentsMargins(0, 3, 12, 3);
    layoutRodape->addStretch();
    auto *btnSair = new QToolButton(pnlRodape);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setText(QStringLiteral("&Sair"));
    btnSair->setToolTip(QStringLiteral("Sair do programa"));
    btnSair->setIcon(ImagemAcao(imSair));
    btnSair->setIconSize(QSize(24, 24));
    btnSair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnSair->setAutoRaise(true);
    btnSair->setFixedSize(90, 54);
    btnSair->setCursor(Qt::PointingHandCursor);
    connect(btnSair, &QToolButton::clicked, this, &QWidget::close);
    layoutRodape->addWidget(btnSair);
    layout->addWidget(pnlRodape);

    setCentralWidget(central);
}

void TfPrincipal::CriarBarraStatus()
{
    QStatusBar *barra = statusBar();
    barra->setObjectName(QStringLiteral("StatusBar1"));
    const auto painel = [barra](const char *nome, int largura, const QString &texto = {}) {
        auto *rotulo = new QLabel(texto, barra);
        rotulo->setObjectName(QLatin1String(nome));
        rotulo->setFixedWidth(largura);
        barra->addWidget(rotulo);
        return rotulo;
    };
    QLabel *programa = painel("pnlStatusPrograma", 215, QStringLiteral("Quadrivo"));
    pnlStatusDia = painel("pnlStatusDia", 430);
    QLabel *grade = painel("pnlStatusGrade", 240, QStringLiteral("Grade de horários"));
    if (!BancoNoServidor())
        return;
    // The link's state first and the database last: a long address gives
    // way in the middle, and the tooltip holds the whole of it.
    // The fixed panels keep only their text's width, which gives it room.
    for (QLabel *fixo : {programa, grade})
        fixo->setFixedWidth(fixo->fontMetrics().horizontalAdvance(fixo->text() + QStringLiteral("    ")));
    pnlStatusServidor = new TRotuloElidido(barra, Qt::ElideMiddle);
    pnlStatusServidor->setObjectName(QStringLiteral("pnlStatusServidor"));
    barra->addPermanentWidget(pnlStatusServidor, 1);
    ExibirLigacao(TEstadoLigacao::SemEventos);
}

void TfPrincipal::PrepararAtualizador(const TAmbienteAtualizacao &ambiente)
{
    delete FAtualizacao;
    FAtualizacao = new TControladorAtualizacao(ambiente, this);
    pnlAtualizacao->Acompanhar(FAtualizacao);
    // The close runs after the component's event returns.
    connect(FAtualizacao, &TControladorAtualizacao::Encerrar, this, &QWidget::close, Qt::QueuedConnection);
}

// To be called after a change to the book's appointments, day or settings. ExibirDia alone would
// show what the book worked out the last time.
void TfPrincipal::Atualizar()
{
    FAgenda.Atualizar();
    ExibirDia();
}

void TfPrincipal::ExibirDia()
{
    const TDiaAgenda &dia = FAgenda.DoDia();
    ListarFiltroProfissional();
    Lista->Preencher(FAgenda.Visitas(), dia.Indices);
    pnlStatusDia->setText(TextoCompromissos(dia.Indices.size()));
    AtualizarCancelamentos();
    lblFeriado->setText(AvisoFeriado(FAgenda.Dia()));
    AtualizarGrade();
    AtualizarCalendario();
}

// Position of the current appointment in FAgenda.Visitas(), or -1 with no row selected. If row 2
// is selected and shows appointment 14, the result is 14; callers must test for -1 before using it
// as an index.
int TfPrincipal::Selecionada() const
{
    return Lista->Indice(Lista->LinhaSelecionada());
}

bool TfPrincipal::Gravar()
{
    return FRelator.Salvar([this] { FAgenda.Gravar(); });
}

void TfPrincipal::AtualizarCancelamentos()
{
    const int cancelados = FAgenda.DoDia().Cancelados;
    pnlCancelamentosDia->setVisible(cancelados > 0);
    // The format pads to two digits: 1 gives "01 cancelamento", 3 gives "03 cancelamentos" and 12
    // stays "12 cancelamentos". Zero would give "00 cancelamentos", but the panel is hidden then.
    lblCanceladosDia->setText(
        QString::asprintf(cancelados == 1 ? "%.2d cancelamento" : "%.2d cancelamentos", cancelados));
    // The weekday name comes from LocalidadeBrasil(), not from the system's language. For 5 March
    // 2024 the text ends in "05/03/24".
    lblDataCancelamentos->setText(
        LocalidadeBrasil().toString(FAgenda.Dia(), QStringLiteral("dddd, dd/MM/yy")));
}

void TfPrincipal::AtualizarCalendario()
{
    FListaEspera->Esquecer();
    fraCalendario->Atualizar(FAgenda.Dia(), FAgenda.DiasPendentes(FFiltroProfissional));
}

void TfPrincipal::MostrarAtendimento(int indice)
{
    ExibirDia();
    const int linha = Lista->LinhaDoIndice(indice);
    if (linha < 0)
        return; // a concluded appointment the day no longer shows
    Lista->SelecionarLinha(linha);
    // Scrolls the grid to the appointment's block.
    const TGradeDia &grade = FAgenda.DoDia().Grade;
    const int topo = grade.Y(FAgenda.Visitas()[indice].Inicio);
    const int base = grade.Y(FAgenda.Visitas()[indice].Fim);
    sbxGrade->ensureVisible(TGradeDia::EsquerdaFaixas, (topo + base) / 2, 0, (base - topo) / 2);
}

void TfPrincipal::ExibirLigacao(TEstadoLigacao estado)
{
    const QString servidor = QStringLiteral("Servidor: %1").arg(DM_Base().Servidor()->Descricao());
    const TTextoLigacao texto = TextoLigacao(estado);
    pnlStatusServidor->DefinirTexto(texto.Rotulo, servidor);
    pnlStatusServidor->setToolTip(texto.Rotulo + servidor + u'\n' + texto.Explicacao);
}

// Ignoring the event keeps the window open; AguardarTrabalhos has by then told the user what is
// still running.
void TfPrincipal::closeEvent(QCloseEvent *evento)
{
    if (AguardarTrabalhos())
        evento->ignore();
    else
        evento->accept();
}

// A window back in the foreground looks for the other desks' news at once.
void TfPrincipal::changeEvent(QEvent *evento)
{
    QMainWindow::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && FLigacao)
        FLigacao->Verificar();
}

// Long work that must end first, asked in one place by whatever would end
// the program; a request to close meanwhile is answered, never dropped.
bool TfPrincipal::AguardarTrabalhos()
{
    for (const TTrabalhoEmAndamento *trabalho : {static_cast<const TTrabalhoEmAndamento *>(&FBackup->Execucao()),
                                                 static_cast<const TTrabalhoEmAndamento *>(FAtualizacao)}) {
        const QString aguarde = trabalho ? trabalho->AguardarTermino() : QString();
        if (!aguarde.isEmpty()) {
            FRelator.Informar(aguarde);
            return true;
        }
    }
    return false;
}
