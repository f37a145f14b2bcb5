// The main window's menus and tool bar: each item runs its controller's
// flow; the items the login may not use are disabled in one place.

#include "app/Principal.h"

#include "app/BarraAtualizacao.h"
#include "app/ControladorAtendimentos.h"
#include "app/ControladorBackup.h"
#include "app/ControladorCadastros.h"
#include "app/ControladorConfiguracao.h"
#include "app/ControladorHistorico.h"
#include "app/ControladorLembretes.h"
#include "app/ControladorListaEspera.h"
#include "app/ControladorPainel.h"
#include "app/ControladorPrivacidade.h"
#include "app/DicasAgenda.h"
#include "app/Enderecos.h"
#include "app/GuiaRapido.h"
#include "app/ListagemDia.h"
#include "app/MenuAparencia.h"
#include "app/Sobre.h"
#include "app/SobreVersoes.h"
#include "core/Permissoes.h"
#include "forms/Aparencia.h"
#include "forms/Icones.h"
#include "storage/EsquemaBanco.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// An action of the window, named as the tests and the probes find it.
QAction *Acao(QWidget *janela, const char *nome, const QString &legenda, const QString &dica, int imagem)
{
    auto *acao = new QAction(legenda, janela);
    acao->setObjectName(QLatin1String(nome));
    if (!dica.isEmpty())
        acao->setToolTip(dica);
    if (imagem >= 0)
        acao->setIcon(ImagemAcao(imagem));
    janela->addAction(acao);
    return acao;
}

// A menu item named `nome` that runs `executar`.
template <typename TFuncao>
QAction *Item(QMenu *menu, const QString &texto, const char *nome, const QObject *alvo, TFuncao executar)
{
    QAction *item = menu->addAction(texto, alvo, std::move(executar));
    item->setObjectName(QLatin1String(nome));
    return item;
}

} // namespace

void TfPrincipal::CriarMenus()
{
    QMenuBar *barra = menuBar();
    barra->setObjectName(QStringLiteral("MainMenu1"));
    // Only an open database has a book to work on; only a local one has a
    // backup folder here and something to send to a server.
    const bool aberto = BancoAberto(), local = BancoAberto() && !BancoNoServidor();

    QAction *historico = Acao(this, "actHistorico", QStringLiteral("Histórico de atendimentos"),
                              QStringLiteral("Consultar atendimentos por período e situação"), imHistorico);
    connect(historico, &QAction::triggered, FHistorico, [this] { FHistorico->Abrir(false); });
    QAction *parametros =
        Acao(this, "actParametrosOperacionais", QStringLiteral("Parâmetros operacionais"), QString(), -1);
    connect(parametros, &QAction::triggered, FConfiguracao, &TControladorConfiguracao::ConfigurarOperacional);
    QAction *diasHorarios = Acao(this, "actConfiguracao", QStringLiteral("Dias e horários"),
                                 QStringLiteral("Definir dias e horários de atendimento"), imConfiguracao);
    connect(diasHorarios, &QAction::triggered, FConfiguracao, &TControladorConfiguracao::ConfigurarDiasHorarios);

    QMenu *administrativo = barra->addMenu(QStringLiteral("Administrativo"));
    QAction *dadosEmpresa = Item(administrativo, QStringLiteral("Dados da empresa"), "mnuDadosEmpresa",
                                 FConfiguracao, [this] { FConfiguracao->AbrirDadosEmpresa(); });
    administrativo->addSeparator();
    administrativo->addAction(historico);
    Item(administrativo, QStringLiteral("Lista de espera"), "mnuListaEspera", FListaEspera,
         [this] { FListaEspera->Abrir(); })
        ->setEnabled(aberto);
    Item(administrativo, QStringLiteral("Painel do negócio"), "mnuPainelNegocio", FPainel,
         [this] { FPainel->Abrir(); })
        ->setEnabled(aberto);
    Item(administrativo, QStringLiteral("Lembretes por WhatsApp"), "mnuLembretes", FLembretes,
         [this] { FLembretes->Abrir(FFiltroProfissional); })
        ->setEnabled(aberto);
    Item(administrativo, QStringLiteral("Registro de tratamento de dados"), "mnuRegistroTratamento", FPrivacidade,
         [this] { FPrivacidade->AbrirRegistroTratamento(); })
        ->setEnabled(aberto);

    QMenu *cadastros = barra->addMenu(QStringLiteral("Cadastros"));
    Item(cadastros, QStringLiteral("Clientes"), "mnuClientes", FCadastros, [this] { FCadastros->AbrirClientes(); });
    Item(cadastros, QStringLiteral("Serviços"), "mnuServicos", FCadastros, [this] { FCadastros->AbrirServicos(); });
    QAction *profissionais = Item(cadastros, QStringLiteral("Profissionais"), "mnuProfissionais", FCadastros,
                                  [this] { FCadastros->AbrirProfissionais(); });

    QMenu *sistema = barra->addMenu(QStringLiteral("&Sistema"));
    // A database on a server is backed up by the server, into its own
    // folder, which no desk opens.
    QAction *backup = Item(sistema, QStringLiteral("Gerar backup"), "mnuBackup", FBackup, [this] { FBackup->Fazer(); });
    backup->setEnabled(aberto);
    QAction *pastaBackup = Item(sistema, QStringLiteral("Abrir pasta de backups"), "mnuPastaBackup", FBackup,
                                [this] { FBackup->AbrirPasta(); });
    pastaBackup->setEnabled(local);
    sistema->addSeparator();
    QMenu *aparencia = sistema->addMenu(QStringLiteral("Layout (Aparência)"));
    aparencia->setObjectName(QStringLiteral("mnuAparencia"));
    connect(MontarItensAparencia(aparencia, EstilosDisponiveis(), EstiloAtivo()), &QActionGroup::triggered,
            FConfiguracao, &TControladorConfiguracao::SelecionarAparencia);
    sistema->addSeparator();
    sistema->addAction(pnlAtualizacao->ItemMenu());

    QMenu *configuracoes = barra->addMenu(QStringLiteral("Configurações"));
    configuracoes->addAction(diasHorarios);
    configuracoes->addAction(parametros);
    QAction *agendamentoOnline = Item(configuracoes, QStringLiteral("Agendamento online…"), "mnuAgendamentoOnline",
                                      FConfiguracao, [this] { FConfiguracao->ConfigurarAgendamentoOnline(); });
    agendamentoOnline->setEnabled(aberto);
    configuracoes->addSeparator();
    Item(configuracoes, QStringLiteral("Conectar a um servidor…"), "mnuConectarServidor", FConfiguracao,
         [this] { FConfiguracao->ConectarServidor(); });
    Item(configuracoes, QStringLiteral("Enviar este banco para o servidor…"), "mnuEnviarServidor", FConfiguracao,
         [this] { FConfiguracao->EnviarAoServidor(); })
        ->setEnabled(local);

    QMenu *ajuda = barra->addMenu(QStringLiteral("&Ajuda"));
    Item(ajuda, QStringLiteral("Guia rápido"), "mnuGuiaRapido", this, [this] { MostrarGuiaRapido(this); })
        ->setShortcut(Qt::Key_F1);
    Item(ajuda, QStringLiteral("Vídeos no YouTube"), "mnuVideos", this, [this] {
        AbrirEndereco(this, LerEnderecos(QCoreApplication::applicationDirPath()).Tutoriais);
    })->setIcon(IconeVideos());
    ajuda->addSeparator();
    Item(ajuda, QStringLiteral("Atendimento e suporte"), "mnuSuporte", this,
         [this] { AbrirEndereco(this, LerEnderecos(QCoreApplication::applicationDirPath()).Suporte); });
    ajuda->addSeparator();
    Item(ajuda, QStringLiteral("Histório de versões"), "mnuHistoricoVersoes", this, [this] {
        TfHistoricoVersoes versoes(this);
        versoes.exec();
    });
    Item(ajuda, QStringLiteral("Sobre a Agenda"), "mnuSobre", this, [this] {
        TfSobre sobre(this);
        sobre.exec();
    });

    AplicarPermissoes({{TItemRestrito::DiasHorarios, diasHorarios},
                       {TItemRestrito::ParametrosOperacionais, parametros},
                       {TItemRestrito::DadosEmpresa, dadosEmpresa},
                       {TItemRestrito::Backup, backup},
                       {TItemRestrito::PastaBackup, pastaBackup},
                       {TItemRestrito::Aparencia, aparencia->menuAction()},
                       {TItemRestrito::Profissionais, profissionais},
                       {TItemRestrito::AgendamentoOnline, agendamentoOnline}});
}

void TfPrincipal::AplicarPermissoes(const QList<std::pair<TItemRestrito, QAction *>> &itens)
{
    const TPermissoes permissoes{.Recepcao = AcessoDeRecepcao(), .BackupPermitido = BackupNoServidorPermitido()};
    for (const auto &[restrito, item] : itens) {
        const QString recusa = permissoes.Recusa(restrito);
        if (recusa.isEmpty())
            continue;
        item->setEnabled(false);
        item->setToolTip(recusa);
        item->setStatusTip(recusa);
    }
}

void TfPrincipal::CriarBarraFerramentas()
{
    QAction *novo = Acao(this, "actNovo", QStringLiteral("Novo (F2)"), QStringLiteral("Novo agendamento (F2)"), imNovo);
    novo->setShortcut(Qt::Key_F2);
    connect(novo, &QAction::triggered, FAtendimentos, &TControladorAtendimentos::Novo);
    QAction *editar = Acao(this, "actEditar", QStringLiteral("Editar"),
                           QStringLiteral("Editar o atendimento no mesmo dia"), imEditar);
    connect(editar, &QAction::triggered, FAtendimentos, [this] { FAtendimentos->EditarEscolhido(false); });
    QAction *remarcar = Acao(this, "actRemarcar", QStringLiteral("Remarcar"),
                             QStringLiteral("Escolher nova data ou horário para o atendimento"), imRemarcar);
    connect(remarcar, &QAction::triggered, FAtendimentos, [this] { FAtendimentos->EditarEscolhido(true); });
    QAction *concluir = Acao(this, "actConcluir", QStringLiteral("Concluir"), QStringLiteral("Concluir"), imConcluir);
    connect(concluir, &QAction::triggered, FAtendimentos, &TControladorAtendimentos::ConcluirEscolhido);
    QAction *cancelar = Acao(this, "actCancelar", QStringLiteral("Cancelar serviço"),
                             QStringLiteral("Cancelar serviço"), imCancelar);
    connect(cancelar, &QAction::triggered, FAtendimentos, &TControladorAtendimentos::CancelarEscolhido);
    QAction *falta = Acao(this, "actFalta", QStringLiteral("Não compareceu"),
                          QStringLiteral("Registrar que o cliente não compareceu ao atendimento"), imFalta);
    connect(falta, &QAction::triggered, FAtendimentos, &TControladorAtendimentos::RegistrarFaltaEscolhida);
    QAction *listagem = Acao(this, "actImpressao", QStringLiteral("Listagem"),
                             QStringLiteral("Visualizar e imprimir a lista de atendimentos do dia"), imListagem);
    connect(listagem, &QAction::triggered, this,
            [this] { MostrarListagemDia(this, FAgenda, FFiltroProfissional, *Lista, FEmpresa); });

    QToolBar *barra = addToolBar(QStringLiteral("Ações"));
    barra->setObjectName(QStringLiteral("ToolBar_Menu"));
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra->setIconSize(QSize(24, 24));

    const auto preparar = [](QWidget *botao, const QString &nome) {
        botao->setObjectName(nome);
        // A caption longer than the usual width widens its button instead of being cut.
        botao->setFixedSize(std::max(102, botao->sizeHint().width()), 48);
        botao->setCursor(Qt::PointingHandCursor);
    };
    const std::pair<QAction *, const char *> botoes[] = {
        {novo, "btnNovo"},         {editar, "btnEditar"},     {remarcar, "btnRemarcar"},
        {concluir, "btnConcluir"}, {cancelar, "btnCancelar"}, {falta, "btnFalta"},
        {listagem, "btnImpressao"},
    };
    for (const auto &[acao, nome] : botoes) {
        barra->addAction(acao);
        preparar(barra->widgetForAction(acao), QLatin1String(nome));
    }

    auto *dicas = new QToolButton(barra);
    dicas->setText(QStringLiteral("Como usar"));
    dicas->setToolTip(QStringLiteral("Como usar a agenda"));
    dicas->setIcon(ImagemAcao(imDicas));
    dicas->setIconSize(QSize(24, 24));
    dicas->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    dicas->setAutoRaise(true);
    preparar(dicas, QStringLiteral("btnDicasAgenda"));
    connect(dicas, &QToolButton::clicked, this, [this] {
        TfDicasAgenda janela(this);
        janela.exec();
    });
    barra->addWidget(dicas);
}
