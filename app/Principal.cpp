#include "Principal.h"

#include "AcompanhamentoMudancas.h"
#include "AgendaBanco.h"
#include "CaixaPintura.h"
#include "CalendarioMensal.h"
#include "CorBGR.h"
#include "DM_Base.h"
#include "DicasAgenda.h"
#include "Enderecos.h"
#include "EsquemaBanco.h"
#include "FeriadosNacionais.h"
#include "ErroAgenda.h"
#include "ExibirMensagem.h"
#include "FonteSegoe.h"
#include "GuiaRapido.h"
#include "Icones.h"
#include "Instalacao.h"
#include "ListaDia.h"
#include "Localidade.h"
#include "RotuloElidido.h"
#include "Sobre.h"
#include "SobreVersoes.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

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
    linha->setAutoFillBackground(true);
    QPalette paleta = linha->palette();
    paleta.setColor(QPalette::Window, CorBGR(0x00C0C0C0));
    linha->setPalette(paleta);
    return linha;
}

QString TextoCompromissos(qsizetype quantidade)
{
    if (quantidade == 0)
        return QStringLiteral("Nenhum compromisso neste dia.");
    if (quantidade == 1)
        return QStringLiteral("1 compromisso");
    return QString::number(quantidade) + QStringLiteral(" compromissos");
}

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
      Lista(new TListaDia(this))
{
    setObjectName(QStringLiteral("TfPrincipal"));
    setFont(FonteSegoeUI(13));
    setContextMenuPolicy(Qt::NoContextMenu); // no menu for hiding the tool bar
    Lista->setObjectName(QStringLiteral("Lista"));
    connect(Lista, &TListaDia::SelecaoAlterada, this, &TfPrincipal::Selecao);

    CriarAcoes();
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

    lblTitulo->setText(QStringLiteral("Quadrivo"));
    pnlStatusPrograma->setText(QStringLiteral("Quadrivo"));
    connect(fraCalendario, &TfraCalendarioMensal::OnSelecionar, this, &TfPrincipal::SelecionarDataCalendario);
    fraCalendario->DefinirEsperas([this](const QDate &dia) { return EsperasDoDia(dia); });
    ConectarHistorico();
    setWindowTitle(QStringLiteral("Quadrivo ") + VersaoPrograma());

    LerConfiguracao();
    pnlStatusGrade->setText(QStringLiteral("Grade de horários"));
    AcompanharServidor();
    RestringirRecepcao();
    // Only the first screen's days: older ones are read when the user goes to them.
    if (primeiraTela.Lendo())
        FAgenda.Carregar(primeiraTela.Receber(), primeiraTela.Desde());
    else
        FAgenda.Carregar();
    Atualizar();
}

void TfPrincipal::CriarAcoes()
{
    const auto acao = [this](const char *nome, const QString &legenda, const QString &dica, int imagem) {
        auto *a = new QAction(legenda, this);
        a->setObjectName(QLatin1String(nome));
        if (!dica.isEmpty())
            a->setToolTip(dica);
        if (imagem >= 0)
            a->setIcon(ImagemAcao(imagem));
        return a;
    };
    actNovo = acao("actNovo", QStringLiteral("Novo (F2)"), QStringLiteral("Novo agendamento (F2)"), imNovo);
    actNovo->setShortcut(Qt::Key_F2);
    actEditar = acao("actEditar", QStringLiteral("Editar"), QStringLiteral("Editar o atendimento no mesmo dia"),
                     imEditar);
    actRemarcar = acao("actRemarcar", QStringLiteral("Remarcar"),
                       QStringLiteral("Escolher nova data ou horário para o atendimento"), imRemarcar);
    actConcluir = acao("actConcluir", QStringLiteral("Concluir"), QStringLiteral("Concluir"), imConcluir);
    actConcluir->setData(1);
    actCancelar = acao("actCancelar", QStringLiteral("Cancelar serviço"), QStringLiteral("Cancelar serviço"),
                       imCancelar);
    actCancelar->setData(2);
    actFalta = acao("actFalta", QStringLiteral("Não compareceu"),
                    QStringLiteral("Registrar que o cliente não compareceu ao atendimento"), imFalta);
    actFalta->setData(3);
    actHistorico = acao("actHistorico", QStringLiteral("Histórico de atendimentos"),
                        QStringLiteral("Consultar atendimentos por período e situação"), imHistorico);
    actImpressao = acao("actImpressao", QStringLiteral("Listagem"),
                        QStringLiteral("Visualizar e imprimir a lista de atendimentos do dia"), imListagem);
    actParametrosOperacionais =
        acao("actParametrosOperacionais", QStringLiteral("Parâmetros operacionais"), QString(), -1);
    actConfiguracao = acao("actConfiguracao", QStringLiteral("Dias e horários"),
                           QStringLiteral("Definir dias e horários de atendimento"), imConfiguracao);
    addActions({actNovo, actEditar, actRemarcar, actConcluir, actCancelar, actFalta, actHistorico, actImpressao,
                actParametrosOperacionais, actConfiguracao});
    ConectarAcoesAtendimento();
    connect(actImpressao, &QAction::triggered, this, &TfPrincipal::Imprimir);
    ConectarAcoesConfiguracao();
}

void TfPrincipal::CriarMenus()
{
    QMenuBar *barra = menuBar();
    barra->setObjectName(QStringLiteral("MainMenu1"));

    QMenu *administrativo = barra->addMenu(QStringLiteral("Administrativo"));
    mnuDadosEmpresa =
        administrativo->addAction(QStringLiteral("Dados da empresa"), this, &TfPrincipal::AbrirDadosEmpresa);
    administrativo->addSeparator();
    administrativo->addAction(actHistorico);
    CriarMenuListaEspera(administrativo);
    CriarMenuPainel(administrativo);
    CriarMenuLembretes(administrativo);
    CriarMenuRegistroTratamento(administrativo);

    QMenu *cadastros = barra->addMenu(QStringLiteral("Cadastros"));
    mnuClientes = cadastros->addAction(QStringLiteral("Clientes"), this, &TfPrincipal::AbrirClientes);
    mnuServicos = cadastros->addAction(QStringLiteral("Serviços"), this, &TfPrincipal::AbrirServicos);

    QMenu *sistema = barra->addMenu(QStringLiteral("&Sistema"));
    mnuBackup = sistema->addAction(QStringLiteral("Gerar backup"));
    mnuPastaBackup = sistema->addAction(QStringLiteral("Abrir pasta de backups"));
    ConectarBackup();
    sistema->addSeparator();
    mnuAparencia = sistema->addMenu(QStringLiteral("Layout (Aparência)"));
    MontarMenuAparencia(mnuAparencia);
    sistema->addSeparator();
    mnuVerificarAtualizacoes = sistema->addAction(QStringLiteral("Verificar atualizações"));
    mnuVerificarAtualizacoes->setObjectName(QStringLiteral("mnuVerificarAtualizacoes"));
    mnuVerificarAtualizacoes->setEnabled(false); // until the update checker exists
    connect(mnuVerificarAtualizacoes, &QAction::triggered, this, [this] { VerificarAtualizacoes(false); });

    QMenu *configuracoes = barra->addMenu(QStringLiteral("Configurações"));
    configuracoes->addAction(actConfiguracao);
    configuracoes->addAction(actParametrosOperacionais);
    configuracoes->addSeparator();
    mnuConectarServidor = configuracoes->addAction(QStringLiteral("Conectar a um servidor…"), this,
                                                   &TfPrincipal::ConectarServidor);
    mnuConectarServidor->setObjectName(QStringLiteral("mnuConectarServidor"));
    mnuEnviarServidor = configuracoes->addAction(QStringLiteral("Enviar este banco para o servidor…"), this,
                                                 &TfPrincipal::EnviarAoServidor);
    mnuEnviarServidor->setObjectName(QStringLiteral("mnuEnviarServidor"));
    // Only a local database has something to send.
    mnuEnviarServidor->setEnabled(BancoAberto() && !BancoNoServidor());

    QMenu *ajuda = barra->addMenu(QStringLiteral("&Ajuda"));
    mnuGuiaRapido = ajuda->addAction(QStringLiteral("Guia rápido"), this, &TfPrincipal::AbrirGuiaRapido);
    mnuGuiaRapido->setShortcut(Qt::Key_F1);
    mnuVideos = ajuda->addAction(IconeVideos(), QStringLiteral("Vídeos no YouTube"), this, &TfPrincipal::AbrirVideos);
    ajuda->addSeparator();
    mnuSuporte = ajuda->addAction(QStringLiteral("Atendimento e suporte"), this, &TfPrincipal::AbrirSuporte);
    ajuda->addSeparator();
    mnuHistoricoVersoes =
        ajuda->addAction(QStringLiteral("Histório de versões"), this, &TfPrincipal::MostrarHistoricoVersoes);
    mnuSobre = ajuda->addAction(QStringLiteral("Sobre a Agenda"), this, &TfPrincipal::MostrarSobre);

    // Items named like the members that keep them, as the other menu items are.
    const std::pair<QObject *, const char *> itens[] = {{mnuDadosEmpresa, "mnuDadosEmpresa"},
                                                        {mnuClientes, "mnuClientes"},
                                                        {mnuServicos, "mnuServicos"},
                                                        {mnuAparencia, "mnuAparencia"},
                                                        {mnuGuiaRapido, "mnuGuiaRapido"},
                                                        {mnuVideos, "mnuVideos"},
                                                        {mnuSuporte, "mnuSuporte"},
                                                        {mnuHistoricoVersoes, "mnuHistoricoVersoes"},
                                                        {mnuSobre, "mnuSobre"}};
    for (const auto &[item, nome] : itens)
        item->setObjectName(QLatin1String(nome));
}

void TfPrincipal::CriarBarraFerramentas()
{
    ToolBar_Menu = addToolBar(QStringLiteral("Ações"));
    ToolBar_Menu->setObjectName(QStringLiteral("ToolBar_Menu"));
    ToolBar_Menu->setMovable(false);
    ToolBar_Menu->setFloatable(false);
    ToolBar_Menu->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar_Menu->setIconSize(QSize(24, 24));

    const auto preparar = [](QWidget *botao, const QString &nome) {
        botao->setObjectName(nome);
        // A caption longer than the usual width widens its button instead of being cut.
        botao->setFixedSize(std::max(102, botao->sizeHint().width()), 48);
        botao->setCursor(Qt::PointingHandCursor);
    };
    const std::pair<QAction *, const char *> botoes[] = {
        {actNovo, "btnNovo"},         {actEditar, "btnEditar"},     {actRemarcar, "btnRemarcar"},
        {actConcluir, "btnConcluir"}, {actCancelar, "btnCancelar"}, {actFalta, "btnFalta"},
        {actImpressao, "btnImpressao"},
    };
    for (const auto &[acao, nome] : botoes) {
        ToolBar_Menu->addAction(acao);
        preparar(ToolBar_Menu->widgetForAction(acao), QLatin1String(nome));
    }

    btnDicasAgenda = new QToolButton(ToolBar_Menu);
    btnDicasAgenda->setText(QStringLiteral("Como usar"));
    btnDicasAgenda->setToolTip(QStringLiteral("Como usar a agenda"));
    btnDicasAgenda->setIcon(ImagemAcao(imDicas));
    btnDicasAgenda->setIconSize(QSize(24, 24));
    btnDicasAgenda->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnDicasAgenda->setAutoRaise(true);
    preparar(btnDicasAgenda, QStringLiteral("btnDicasAgenda"));
    connect(btnDicasAgenda, &QToolButton::clicked, this, &TfPrincipal::MostrarDicasAgenda);
    ToolBar_Menu->addWidget(btnDicasAgenda);
}

void TfPrincipal::CriarConteudo()
{
    auto *central = new QWidget(this);
    auto *layout = LayoutEncostado<QVBoxLayout>(central);

    pnlAtualizacao = Painel(QStringLiteral("pnlAtualizacao"), central);
    pnlAtualizacao->setFixedHeight(36);
    pnlAtualizacao->setAutoFillBackground(true);
    QPalette paletaAtualizacao = pnlAtualizacao->palette();
    paletaAtualizacao.setColor(QPalette::Window, CorBGR(0x001547AD));
    paletaAtualizacao.setColor(QPalette::Button, CorBGR(0x001547AD));
    paletaAtualizacao.setColor(QPalette::ButtonText, Qt::white);
    pnlAtualizacao->setPalette(paletaAtualizacao);
    btnAtualizacao = new QPushButton(QStringLiteral("Atualização disponível"), pnlAtualizacao);
    btnAtualizacao->setObjectName(QStringLiteral("btnAtualizacao"));
    // Under the appearances' style sheet a child no longer inherits its
    // parent's palette: the button takes the white on brown itself.
    btnAtualizacao->setPalette(paletaAtualizacao);
    btnAtualizacao->setFlat(true);
    btnAtualizacao->setFont(FonteSegoeUI(14, true));
    btnAtualizacao->setCursor(Qt::PointingHandCursor);
    connect(btnAtualizacao, &QPushButton::clicked, this, [this] { VerificarAtualizacoes(true); });
    auto *layoutAtualizacao = LayoutEncostado<QHBoxLayout>(pnlAtualizacao);
    layoutAtualizacao->addWidget(btnAtualizacao);
    pnlAtualizacao->hide();
    layout->addWidget(pnlAtualizacao);

    layout->addWidget(LinhaPrata(central));

    QWidget *pnlConteudo = Painel(QStringLiteral("pnlConteudo"), central);
    auto *layoutConteudo = LayoutEncostado<QHBoxLayout>(pnlConteudo);
    layout->addWidget(pnlConteudo, 1);

    QWidget *pnlCalendario = Painel(QStringLiteral("pnlCalendario"), pnlConteudo);
    pnlCalendario->setFixedWidth(280);
    auto *layoutCalendario = LayoutEncostado<QVBoxLayout>(pnlCalendario);
    fraCalendario = new TfraCalendarioMensal(pnlCalendario);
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

    lblTitulo = new QLabel(pnlCabecalhoAgenda);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setFont(FonteSegoeUI(19, true));
    lblTitulo->setFixedWidth(170);
    layoutCabecalho->addWidget(lblTitulo);

    sbxGrade = new QScrollArea(pnlAgenda);
    sbxGrade->setObjectName(QStringLiteral("sbxGrade"));
    sbxGrade->setFrameShape(QFrame::NoFrame);
    sbxGrade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll box keeps the paint box as wide as its view; only the height scrolls.
    sbxGrade->setWidgetResizable(true);
    Quadro = new TCaixaPintura;
    Quadro->setObjectName(QStringLiteral("Quadro"));
    Quadro->setMouseTracking(true);
    connect(Quadro, &TCaixaPintura::Pintar, this, &TfPrincipal::PintarGrade);
    connect(Quadro, &TCaixaPintura::Pressionar, this, &TfPrincipal::ClicarGrade);
    connect(Quadro, &TCaixaPintura::Mover, this, &TfPrincipal::MoverNaGrade);
    connect(Quadro, &TCaixaPintura::ClicarDuasVezes, this, &TfPrincipal::AbrirSelecaoGrade);
    sbxGrade->setWidget(Quadro);
    layoutAgenda->addWidget(sbxGrade, 1);

    layout->addWidget(LinhaPrata(central));

    QWidget *pnlRodape = Painel(QStringLiteral("pnlRodape"), central);
    pnlRodape->setFixedHeight(60);
    auto *layoutRodape = new QHBoxLayout(pnlRodape);
    layoutRodape->setContentsMargins(0, 3, 12, 3);
    layoutRodape->addStretch();
    btnSair = new QToolButton(pnlRodape);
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
    const auto painel = [barra](const char *nome, int largura) {
        auto *rotulo = new QLabel(barra);
        rotulo->setObjectName(QLatin1String(nome));
        rotulo->setFixedWidth(largura);
        barra->addWidget(rotulo);
        return rotulo;
    };
    pnlStatusPrograma = painel("pnlStatusPrograma", 215);
    pnlStatusDia = painel("pnlStatusDia", 430);
    pnlStatusGrade = painel("pnlStatusGrade", 240);
}

void TfPrincipal::LerConfiguracao()
{
    TDisponibilidade disponibilidade;
    QString pastaBackup;
    CarregarParametros(disponibilidade, pastaBackup);
    FAgenda.DefinirDisponibilidade(disponibilidade);
    FBackup.DefinirPastaAdicional(pastaBackup);
    LerMargens();
}

void TfPrincipal::LerMargens()
{
    TServicos servicos;
    CarregarServicos(servicos);
    FAgenda.DefinirMargens(MargensDe(servicos, FAgenda.Disponibilidade()));
}

void TfPrincipal::Atualizar()
{
    FAgenda.Atualizar();
    ExibirDia();
}

void TfPrincipal::ExibirDia()
{
    const TDiaAgenda &dia = FAgenda.DoDia();
    Lista->Preencher(FAgenda.Visitas(), dia.Indices);
    pnlStatusDia->setText(TextoCompromissos(dia.Indices.size()));
    AtualizarCancelamentos();
    lblFeriado->setText(AvisoFeriado(FAgenda.Dia()));
    AtualizarGrade();
    AtualizarCalendario();
}

int TfPrincipal::Selecionada() const
{
    return Lista->Indice(Lista->LinhaSelecionada());
}

bool TfPrincipal::Gravar()
{
    return Executar([this] { FAgenda.Gravar(); });
}

bool TfPrincipal::Executar(const std::function<void()> &operacao)
{
    // On a server the sentence says which one: the failure is seldom this computer's.
    return Relatar(operacao, BancoNoServidor() ? QStringLiteral("Não foi possível salvar a agenda no servidor %1. ")
                                                     .arg(DM_Base().Servidor()->Descricao())
                                               : QStringLiteral("Não foi possível salvar a agenda local. "));
}

QString TfPrincipal::GravarDoEditor(const std::function<void()> &operacao, const QList<QDate> &dias, bool &gravada)
{
    QString recusa;
    bool semServidor = false;
    gravada = Executar([&] {
        try {
            operacao();
        } catch (const ErroAgendaDesatualizada &erro) {
            recusa = erro.Mensagem();
        } catch (const ErroRegraAgenda &) {
            throw;
        } catch (const ErroAgenda &) {
            semServidor = BancoNoServidor();
            throw;
        }
    });
    // A server that did not answer, or a link that fell, is the network's
    // failure, not the booking's: the editor stays open with what was typed,
    // to be saved again once the desk is back.
    if (semServidor)
        return QStringLiteral("O atendimento não foi salvo; o que foi digitado continua aqui para salvar de novo.");
    if (recusa.isEmpty())
        return {};
    // The grid behind the editor shows what the other desk did.
    gravada = false;
    Ler([&] { FAgenda.Renovar(dias); });
    Atualizar();
    return recusa;
}

bool TfPrincipal::Ler(const std::function<void()> &leitura)
{
    return Relatar(leitura, QStringLiteral("Não foi possível ler os atendimentos desse período. "));
}

bool TfPrincipal::Relatar(const std::function<void()> &operacao, const QString &falha)
{
    try {
        operacao();
        return true;
    } catch (const ErroAgendaDesatualizada &erro) {
        // Another desk got there first: its sentence says what happened, and
        // the book is read again so that the grid shows what that desk did.
        ExibirMensagem(this, erro.Mensagem(), mtAviso, mbOK);
        Ler([this] { FAgenda.Carregar(); });
        Atualizar();
        return false;
    } catch (const ErroRegraAgenda &erro) {
        // Nothing failed: a rule said no, and its sentence alone says why.
        ExibirMensagem(this, erro.Mensagem(), mtAviso, mbOK);
        return false;
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, falha + erro.Mensagem(), mtErro, mbOK);
        return false;
    }
}

bool TfPrincipal::VisivelNoDia(const TVisita &visita) const
{
    return FAgenda.VisivelNoDia(visita);
}

void TfPrincipal::AtualizarCancelamentos()
{
    const int cancelados = FAgenda.DoDia().Cancelados;
    pnlCancelamentosDia->setVisible(cancelados > 0);
    lblCanceladosDia->setText(
        QString::asprintf(cancelados == 1 ? "%.2d cancelamento" : "%.2d cancelamentos", cancelados));
    lblDataCancelamentos->setText(
        LocalidadeBrasil().toString(FAgenda.Dia(), QStringLiteral("dddd, dd/MM/yy")));
}

void TfPrincipal::AtualizarCalendario()
{
    FListaEspera.reset();
    fraCalendario->Atualizar(FAgenda.Dia(), FAgenda.DiasPendentes());
}

void TfPrincipal::SelecionarDataCalendario()
{
    Ler([this] { FAgenda.MostrarDia(fraCalendario->DataSelecionada()); });
    Atualizar();
}

void TfPrincipal::closeEvent(QCloseEvent *evento)
{
    if (AguardarTrabalhos())
        evento->ignore();
    else
        evento->accept();
}

// Long work that must end first, asked in one place by whatever would end
// the program; a request to close meanwhile is answered, never dropped.
bool TfPrincipal::AguardarTrabalhos()
{
    for (const TTrabalhoEmAndamento *trabalho : {static_cast<const TTrabalhoEmAndamento *>(&FBackup),
                                                 static_cast<const TTrabalhoEmAndamento *>(FAtualizacao)}) {
        const QString aguarde = trabalho ? trabalho->AguardarTermino() : QString();
        if (!aguarde.isEmpty()) {
            ExibirMensagem(this, aguarde, mtInformacao, mbOK);
            return true;
        }
    }
    return false;
}

void TfPrincipal::AbrirGuiaRapido()
{
    MostrarGuiaRapido(this);
}

void TfPrincipal::MostrarDicasAgenda()
{
    TfDicasAgenda dicas(this);
    dicas.exec();
}

void TfPrincipal::AbrirVideos()
{
    AbrirEndereco(this, LerEnderecos(QCoreApplication::applicationDirPath()).Tutoriais);
}

void TfPrincipal::AbrirSuporte()
{
    AbrirEndereco(this, LerEnderecos(QCoreApplication::applicationDirPath()).Suporte);
}

void TfPrincipal::MostrarHistoricoVersoes()
{
    TfHistoricoVersoes versoes(this);
    versoes.exec();
}

void TfPrincipal::MostrarSobre()
{
    TfSobre sobre(this);
    sobre.exec();
}
