#include "forms/Mod_Agendamento.h"

#include "core/CamposTexto.h"
#include "core/DiaRemarcacao.h"
#include "core/FeriadosNacionais.h"
#include "core/QualquerProfissional.h"
#include "core/RegraAgendamento.h"
#include "core/RegrasCadastro.h"
#include "core/Relogio.h"
#include "core/SugestoesHorario.h"
#include "forms/AbrangerDia.h"
#include "forms/CamposHelpers.h"
#include "forms/CorBGR.h"
#include "forms/ExibirMensagem.h"
#include "forms/FonteSegoe.h"
#include "forms/Mod_Repeticao.h"
#include "forms/RealceDeFoco.h"
#include "forms/Sel_Clientes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QSet>
#include <QStyle>

#include <algorithm>

namespace {

const QString SemClientes = QStringLiteral("Cadastre ou reative um cliente em Cadastros > Clientes.");
const QString SufixoNesteAgendamento = QStringLiteral(" (neste agendamento)");

// Name and telephone together identify a contact. Case is ignored but punctuation is not:
// "99999-9999" and "999999999" count as different telephones.
bool MesmoContato(const QString &nome, const QString &telefone, const QString &outroNome,
                  const QString &outroTelefone)
{
    return nome.compare(outroNome, Qt::CaseInsensitive) == 0
        && telefone.compare(outroTelefone, Qt::CaseInsensitive) == 0;
}

QLineEdit *CriarEdicao(QWidget *dono, const char *nome, int tamanhoMaximo, const QRect &posicao)
{
    auto *edicao = new QLineEdit(dono);
    edicao->setObjectName(QLatin1String(nome));
    edicao->setMaxLength(tamanhoMaximo);
    edicao->setGeometry(posicao);
    return edicao;
}

QComboBox *CriarLista(QWidget *dono, const char *nome, const QRect &posicao)
{
    auto *lista = new QComboBox(dono);
    lista->setObjectName(QLatin1String(nome));
    lista->setGeometry(posicao);
    return lista;
}

} // namespace

TfAgendamento::TfAgendamento(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("TfAgendamento"));
    QFont fonte = FonteSegoeUI();
    fonte.setPointSize(9);
    setFont(fonte);
    // The size is fixed because CriarControles places everything at absolute positions within
    // these 560 × 540 pixels.
    setFixedSize(560, 540);
    CriarControles();
}

QLabel *TfAgendamento::Rotulo(const QString &legenda, int esquerda, int topo, QWidget *campo)
{
    QLabel *rotulo = CriarRotulo(this, legenda, esquerda, topo);
    // The buddy receives the focus when the letter after "&" in the caption is pressed with Alt.
    rotulo->setBuddy(campo);
    return rotulo;
}

void TfAgendamento::CriarControles()
{
    // Controls are created in tab order.
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont titulo = font();
    titulo.setPointSize(14);
    titulo.setBold(true);
    lblTitulo->setFont(titulo);
    lblTitulo->setGeometry(16, 8, 528, 30);
    // Beside the title, where the dialog of a book of one professional has room to spare.
    cboProfissional = CriarLista(this, "cboProfissional", {364, 12, 180, 25});
    lblProfissional = new QLabel(QStringLiteral("&Profissional"), this);
    lblProfissional->setObjectName(QStringLiteral("lblProfissional"));
    lblProfissional->setGeometry(264, 12, 92, 25);
    lblProfissional->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblProfissional->setBuddy(cboProfissional);
    cboProfissional->hide();
    lblProfissional->hide();

    cboCliente = CriarLista(this, "cboCliente", {16, 62, 400, 25});
    Rotulo(QStringLiteral("&Cliente (selecione)"), 16, 44, cboCliente);
    btnLocalizarCliente = new QPushButton(QStringLiteral("Buscar (F3)"), this);
    btnLocalizarCliente->setObjectName(QStringLiteral("btnLocalizarCliente"));
    btnLocalizarCliente->setToolTip(QStringLiteral("Pesquisar cliente (F3)"));
    btnLocalizarCliente->setGeometry(424, 61, 120, 27);

    edtTelefone = CriarEdicao(this, "edtTelefone", CamposTexto::TelefoneDoAtendimento.Caracteres, {16, 110, 180, 25});
    Rotulo(QStringLiteral("&Telefone"), 16, 92, edtTelefone);
    cboServico = CriarLista(this, "cboServico", {208, 110, 336, 25});
    Rotulo(QStringLiteral("&Serviço"), 208, 92, cboServico);

    edtServico = CriarEdicao(this, "edtServico", CamposTexto::ServicoDoAtendimento.Caracteres, {16, 158, 528, 25});
    lblServicoAvulso = Rotulo(QStringLiteral("&Descrição do serviço avulso"), 16, 140, edtServico);
    lblServicoAvulso->setObjectName(QStringLiteral("lblServicoAvulso"));

    cboTipoAtendimento = CriarLista(this, "cboTipoAtendimento", {16, 206, 180, 25});
    lblTipoAtendimento = Rotulo(QStringLiteral("&Local do atendimento"), 16, 188, cboTipoAtendimento);
    lblTipoAtendimento->setObjectName(QStringLiteral("lblTipoAtendimento"));
    edtEndereco = CriarEdicao(this, "edtEndereco", CamposTexto::EnderecoDoAtendimento.Caracteres, {208, 206, 336, 25});
    lblEndereco = Rotulo(QStringLiteral("&Endereço da visita"), 208, 188, edtEndereco);
    lblEndereco->setObjectName(QStringLiteral("lblEndereco"));

    dtpDia = new QDateEdit(this);
    dtpDia->setObjectName(QStringLiteral("dtpDia"));
    dtpDia->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpDia->setCalendarPopup(true);
    dtpDia->setGeometry(16, 254, 120, 25);
    Rotulo(QStringLiteral("&Data"), 16, 236, dtpDia);
    edtInicio = CriarEdicao(this, "edtInicio", 5, {148, 254, 100, 25});
    Rotulo(QStringLiteral("&Início (HH:MM)"), 148, 236, edtInicio);
    edtFim = CriarEdicao(this, "edtFim", 5, {260, 254, 100, 25});
    Rotulo(QStringLiteral("&Fim (HH:MM)"), 260, 236, edtFim);
    edtDuracao = CriarEdicao(this, "edtDuracao", 4, {372, 254, 100, 25});
    edtDuracao->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtDuracao));
    Rotulo(QStringLiteral("&Duração (min)"), 372, 236, edtDuracao);

    lblSugestoes = new QLabel(QStringLiteral("Horários livres"), this);
    lblSugestoes->setObjectName(QStringLiteral("lblSugestoes"));
    lblSugestoes->setGeometry(16, 288, 528, 18);
    lstHorarios = new QListWidget(this);
    lstHorarios->setObjectName(QStringLiteral("lstHorarios"));
    // Four columns filled top to bottom; whole rows only.
    const int linha = fontMetrics().height() + 6;
    lstHorarios->setFlow(QListView::TopToBottom);
    lstHorarios->setWrapping(true);
    lstHorarios->setUniformItemSizes(true);
    lstHorarios->setGridSize({(528 - 4) / 4, linha});
    lstHorarios->setSelectionMode(QAbstractItemView::SingleSelection);
    // The viewport holds exactly four rows: a column never scrolls up and
    // down, more slots add columns that scroll sideways.
    lstHorarios->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstHorarios->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstHorarios->setGeometry(16, 306, 528,
                             4 * linha + 1 + 2 * lstHorarios->frameWidth() +
                                 lstHorarios->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    lblEstadoHorarios = new QLabel(this);
    lblEstadoHorarios->setObjectName(QStringLiteral("lblEstadoHorarios"));
    lblEstadoHorarios->setGeometry(16, 310, 528, 20);

    lblAviso = new QLabel(this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    lblAviso->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for four lines: a refusal that names every margin in the way takes
    // three, and wraps once more where the font falls back to a wider family.
    lblAviso->setGeometry(16, 418, 528, 4 * fontMetrics().lineSpacing() + 2);
    TextoMarrom(lblAviso);

    btnRepetir = new QPushButton(QStringLiteral("&Repetir…"), this);
    btnRepetir->setObjectName(QStringLiteral("btnRepetir"));
    btnRepetir->setToolTip(QStringLiteral("Agendar este atendimento em vários dias, com a mesma hora"));
    btnRepetir->setGeometry(16, 500, 120, 28);
    btnSalvar = new QPushButton(QStringLiteral("&Salvar (F12)"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar->setGeometry(304, 500, 120, 28);
    // Named explicitly: otherwise the dialog would promote the first button
    // after the focused field, "Buscar (F3)", and show it as the default.
    btnSalvar->setDefault(true);
    btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar->setGeometry(432, 500, 112, 28);

    connect(cboCliente, &QComboBox::activated, this, &TfAgendamento::EscolherCliente);
    connect(btnLocalizarCliente, &QPushButton::clicked, this, &TfAgendamento::LocalizarCliente);
    connect(cboServico, &QComboBox::activated, this, &TfAgendamento::EscolherServico);
    connect(cboServico, &QComboBox::currentIndexChanged, this, &TfAgendamento::ListarProfissionais);
    connect(edtServico, &QLineEdit::textChanged, this, &TfAgendamento::ListarProfissionais);
    connect(cboProfissional, &QComboBox::activated, this, &TfAgendamento::EscolherProfissional);
    connect(cboTipoAtendimento, &QComboBox::currentIndexChanged, this, &TfAgendamento::AtualizarTipoAtendimento);
    connect(dtpDia, &QDateEdit::dateChanged, this, &TfAgendamento::ListarSugestoes);
    connect(dtpDia, &QDateEdit::dateChanged, this, &TfAgendamento::AvisarFeriado);
    connect(edtDuracao, &QLineEdit::textChanged, this, &TfAgendamento::ListarSugestoes);
    // The service and the place decide the margins the free slots keep.
    connect(cboServico, &QComboBox::currentIndexChanged, this, &TfAgendamento::ListarParaAsMargens);
    connect(edtServico, &QLineEdit::textChanged, this, &TfAgendamento::ListarParaAsMargens);
    connect(cboTipoAtendimento, &QComboBox::currentIndexChanged, this, &TfAgendamento::ListarParaAsMargens);
    // A click on the selected entry takes it again after the times were typed over.
    connect(lstHorarios, &QListWidget::itemSelectionChanged, this, &TfAgendamento::UsarSugestao);
    connect(lstHorarios, &QListWidget::itemClicked, this, &TfAgendamento::UsarSugestao);
    connect(btnRepetir, &QPushButton::clicked, this, &TfAgendamento::Repetir);
    connect(btnSalvar, &QPushButton::clicked, this, &TfAgendamento::Salvar);
    connect(btnVoltar, &QPushButton::clicked, this, &TfAgendamento::Voltar);

    // The window sees every key before the focused control (Atalho), and the
    // edits are lit while they have the focus.
    const QList<QWidget *> controles{cboCliente, btnLocalizarCliente, edtTelefone, cboServico, edtServico, cboProfissional,
                                     cboTipoAtendimento, edtEndereco, dtpDia, edtInicio, edtFim,
                                     edtDuracao, lstHorarios, btnSalvar, btnVoltar, btnRepetir};
    auto *realce = new TRealceDeFoco(this);
    for (qsizetype i = 0; i < controles.size(); ++i) {
        controles[i]->installEventFilter(this);
        if (qobject_cast<QLineEdit *>(controles[i]))
            realce->Realcar(controles[i]);
        if (i > 0)
            setTabOrder(controles[i - 1], controles[i]);
    }
}

void TfAgendamento::Preparar(TAgenda &AAgenda, int AIndice, const TVisita &AVisita, bool Remarcar)
{
    {
        FCarregando = true;
        const auto carregado = qScopeGuard([this] { FCarregando = false; });
        FIndice = AIndice;
        FRemarcar = Remarcar;
        FPedidoSerie.reset();
        FConferencia = {};
        FExcecao = false;
        FExcecaoDaSerie = false;
        // Only a new appointment becomes a series.
        btnRepetir->setEnabled(FIndice < 0);

        dtpDia->setEnabled(FIndice < 0 || FRemarcar);
        for (QWidget *lista : {static_cast<QWidget *>(cboCliente), static_cast<QWidget *>(btnLocalizarCliente),
                               static_cast<QWidget *>(cboServico), static_cast<QWidget *>(cboTipoAtendimento),
                               static_cast<QWidget *>(cboProfissional)})
            lista->setEnabled(!FRemarcar);
        for (QLineEdit *edicao : {edtTelefone, edtServico, edtEndereco})
            edicao->setReadOnly(FRemarcar);

        FAgenda = &AAgenda;
        FDisponibilidade = AAgenda.DisponibilidadeDe(AVisita.IdProfissional);
        Visita = AVisita;

        const QString titulo = FIndice < 0 ? QStringLiteral("Novo agendamento")
            : FRemarcar                    ? QStringLiteral("Remarcar atendimento")
                                           : QStringLiteral("Editar atendimento");
        setWindowTitle(titulo);
        lblTitulo->setText(titulo);
        lblAviso->clear();
        setResult(0);

        // Empty registers first, so that an existing appointment shows its
        // own client and service even if the caller cannot load the registers.
        SugerirClientes({});
        edtTelefone->setText(Visita.Telefone);
        cboProfissional->clear();
        SugerirServicos({});
        edtEndereco->setText(Visita.Endereco);
        ListarTiposAtendimento();
        dtpDia->setDate(DiaProposto());
        edtInicio->setText(FormatarHora(Visita.Inicio));
        edtFim->setText(FormatarHora(Visita.Fim));
        edtDuracao->setText(QString::number(Visita.Fim - Visita.Inicio));
    }
    ListarSugestoes();
    AvisarFeriado();
    (FRemarcar ? static_cast<QWidget *>(dtpDia) : static_cast<QWidget *>(cboCliente))->setFocus();
}

QDate TfAgendamento::DiaProposto() const
{
    return FRemarcar ? DiaDaRemarcacao(FDisponibilidade, Visita.Dia, Relogio::Hoje()) : Visita.Dia;
}

void TfAgendamento::SugerirClientes(const TClientes &Clientes, const TFaltas &Faltas)
{
    FFaltas = Faltas;
    FContatos.clear();
    FContatos.reserve(Clientes.size() + 1);
    QSet<QString> textos; // entry texts already listed, case-folded
    int selecionado = -1;

    const auto IncluirCliente = [&](const TCliente &cliente, const QString &sufixo) {
        const QString texto = cliente.Nome + QStringLiteral(" — ") + cliente.Telefone
            + SufixoFaltas(FaltasDe(FFaltas, cliente)) + sufixo;
        const QString chave = texto.toCaseFolded();
        if (textos.contains(chave))
            return;
        textos.insert(chave);
        FContatos.append(cliente);
        cboCliente->addItem(texto, int(FContatos.size()));
        if (ProprioCliente(cliente))
            selecionado = cboCliente->count() - 1;
    };

    cboCliente->setUpdatesEnabled(false);
    cboCliente->clear();
    for (const TCliente &cliente : Clientes)
        if (OferecidoAoEscolher(cliente))
            IncluirCliente(cliente, QString());
    // Keeps an appointment editable whose client was since deactivated,
    // deleted or changed in the register.
    if (FIndice >= 0 && selecionado < 0 && !Visita.Cliente.isEmpty()) {
        TCliente proprio;
        proprio.ID = Visita.IdCliente;
        proprio.Nome = Visita.Cliente;
        proprio.Telefone = Visita.Telefone;
        proprio.Endereco = Visita.Endereco;
        IncluirCliente(proprio, SufixoNesteAgendamento);
    }
    cboCliente->setCurrentIndex(selecionado);
    cboCliente->setUpdatesEnabled(true);

    lblAviso->setText(cboCliente->count() > 0 || FIndice >= 0 ? AvisoFeriado(dtpDia->date()) : SemCliente());
}

void TfAgendamento::ClientesIlegiveis(const QString &motivo)
{
    FClientesIlegiveis = QStringLiteral("O cadastro de clientes não pôde ser lido agora. ") + motivo;
    if (FIndice < 0)
        lblAviso->setText(FClientesIlegiveis);
}

QString TfAgendamento::SemCliente() const
{
    return FClientesIlegiveis.isEmpty() ? SemClientes : FClientesIlegiveis;
}

bool TfAgendamento::ProprioCliente(const TCliente &cliente) const
{
    // A linked appointment is its register entry's, renamed or not.
    if (Visita.IdCliente > 0)
        return cliente.ID == Visita.IdCliente;
    return MesmoContato(cliente.Nome, cliente.Telefone, Visita.Cliente, Visita.Telefone);
}

void TfAgendamento::EscolherCliente()
{
    const int entrada = cboCliente->currentIndex();
    if (entrada < 0)
        return;
    const TCliente &cliente = FContatos[cboCliente->itemData(entrada).toInt() - 1];
    edtTelefone->setText(cliente.Telefone);
    // The address typed for this appointment stays while its own client is chosen.
    const bool proprioCliente = FIndice >= 0 && ProprioCliente(cliente);
    if (!proprioCliente)
        edtEndereco->setText(cliente.Endereco);
}

void TfAgendamento::LocalizarCliente()
{
    // The entry " (neste agendamento)" is not an active client and is never offered.
    TContatosSelecao contatos;
    for (const TCliente &cliente : std::as_const(FContatos))
        if (OferecidoAoEscolher(cliente))
            contatos.append({cliente.Nome, cliente.Telefone, FaltasDe(FFaltas, cliente)});

    TContatoSelecao escolhido;
    {
        TfSelecionarCliente seletor(this);
        if (!seletor.Selecionar(contatos, escolhido))
            return;
    }

    for (int entrada = 0; entrada < cboCliente->count(); ++entrada) {
        const TCliente &cliente = FContatos[cboCliente->itemData(entrada).toInt() - 1];
        if (OferecidoAoEscolher(cliente)
            && MesmoContato(cliente.Nome, cliente.Telefone, escolhido.Nome, escolhido.Telefone)) {
            cboCliente->setCurrentIndex(entrada);
            EscolherCliente();
            lblAviso->clear();
            if (cboCliente->isEnabled())
                cboCliente->setFocus();
            return;
        }
    }
}

void TfAgendamento::SugerirServicos(const TServicos &Servicos)
{
    FServicos = Servicos;
    cboServico->setUpdatesEnabled(false);
    cboServico->clear();
    cboServico->addItem(ServicoAvulso);
    int selecionado = 0;
    for (const TServico &servico : Servicos) {
        if (!OferecidoAoEscolher(servico))
            continue;
        cboServico->addItem(servico.Nome);
        if (servico.Nome.compare(Visita.Servico, Qt::CaseInsensitive) == 0)
            selecionado = cboServico->count() - 1;
    }
    cboServico->setCurrentIndex(selecionado);
    cboServico->setUpdatesEnabled(true);

    // A service that left the register is kept as a one-off description.
    edtServico->setText(selecionado > 0 ? QString() : Visita.Servico);
    EscolherServico();
}

void TfAgendamento::EscolherServico()
{
    // An index of -1, with nothing selected, counts as one-off too, so the description field is
    // shown.
    const bool avulso = cboServico->currentIndex() <= 0;
    lblServicoAvulso->setVisible(avulso);
    edtServico->setVisible(avulso);
}

// Offers the places allowed by the parameters and selects the appointment's own, or the suggested
// one when it is new. It reads FDisponibilidade, FIndice and Visita, so Preparar sets these
// beforehand.
void TfAgendamento::ListarTiposAtendimento()
{
    // An existing appointment keeps its place even when the parameters no
    // longer offer it.
    const bool existente = FIndice >= 0;
    const TTipoAtendimento atual = existente ? Visita.TipoAtendimento : TipoSugerido(FDisponibilidade);

    cboTipoAtendimento->clear();
    // A place this program does not know is kept as stored and cannot be changed.
    if (existente && !TipoConhecido(atual))
        cboTipoAtendimento->addItem(TextoDoTipo(atual), int(atual));
    for (TTipoAtendimento tipo : {taVisitaExterna, taEstabelecimento}) {
        // With an unknown stored place both known ones are skipped, which leaves a single entry.
        // Otherwise a place needs permission or has to be the stored one: if only external visits
        // are allowed, an appointment kept at taEstabelecimento still gets both entries.
        if (!TipoConhecido(atual) || (!TipoPermitido(FDisponibilidade, tipo) && !(existente && tipo == atual)))
            continue;
        cboTipoAtendimento->addItem(TextoTipoAtendimento[tipo], int(tipo));
        // Without a match the first entry stays current, because QComboBox selects the first item
        // added to an empty list.
        if (tipo == atual)
            cboTipoAtendimento->setCurrentIndex(cboTipoAtendimento->count() - 1);
    }

    // A single possible place is shown as text in place of the list.
    const bool escolha = cboTipoAtendimento->count() > 1;
    // The hidden list keeps its entry, so TipoAtendimentoEscolhido goes on reading the place from
    // it.
    cboTipoAtendimento->setVisible(escolha);
    lblTipoAtendimento->setText(escolha ? QStringLiteral("&Local do atendimento") : TextoDoTipo(atual));
    lblTipoAtendimento->adjustSize();
    // An index that ends up unchanged gives no signal, so the address field is brought up to date
    // here in any case.
    AtualizarTipoAtendimento();
}

TTipoAtendimento TfAgendamento::TipoAtendimentoEscolhido() const
{
    // Happens while the list is being refilled, or when it has no entries.
    if (cboTipoAtendimento->currentIndex() < 0)
        return TipoSugerido(FDisponibilidade);
    return TTipoAtendimento(cboTipoAtendimento->currentData().toInt());
}

// Shows the address only for an external visit. The typed text survives hiding, so switching back
// brings it up again; ConferirCampos drops it if the other place is saved.
void TfAgendamento::AtualizarTipoAtendimento()
{
    const bool externa = TipoAtendimentoEscolhido() == taVisitaExterna;
    lblEndereco->setVisible(externa);
    edtEndereco->setVisible(externa);
    edtEndereco->setEnabled(externa);
}

void TfAgendamento::ListarSugestoes()
{
    if (FCarregando)
        return;
    const QDate dia = dtpDia->date();
    TSugestoesQualquer sugestoes;
    sugestoes.Mensagem = AbrangerDia(*FAgenda, dia);
    const TTipoAtendimento tipo = FRemarcar ? Visita.TipoAtendimento : TipoAtendimentoEscolhido();
    const qint32 profissional = ProfissionalEscolhido();
    if (sugestoes.Mensagem.isEmpty() && profissional == 0) {
        TProfissionais todos;
        for (int i = 1; i < cboProfissional->count(); ++i)
            todos.append(*ProfissionalDe(FAgenda->Profissionais(), cboProfissional->itemData(i).toInt()));
        sugestoes = ListarSugestoesQualquer(FAgenda->Visitas(), FAgenda->Indice().Posicoes(dia),
                                            FAgenda->Disponibilidade(), todos, dia, edtDuracao->text(), FIndice,
                                            FAgenda->Margens(), ServicoEscolhido(), tipo);
    } else if (sugestoes.Mensagem.isEmpty()) {
        const TSugestoesHorario uma = ListarSugestoesHorario(
            FAgenda->Visitas(), FAgenda->Indice().Posicoes(dia), FDisponibilidade, dia, edtDuracao->text(), FIndice,
            FAgenda->Margens(), ServicoEscolhido(), tipo, profissional);
        sugestoes.Legenda = uma.Legenda;
        sugestoes.Mensagem = uma.Mensagem;
        for (const THorarioLivre &horario : uma.Horarios)
            sugestoes.Horarios.append({horario, {}});
    }

    lblSugestoes->setText(sugestoes.Legenda);
    lstHorarios->clear();
    // Two wider columns leave room for who is free at each start.
    lstHorarios->setGridSize({(528 - 4) / (profissional == 0 ? 2 : 4), lstHorarios->gridSize().height()});
    for (const THorarioDeQualquer &livre : std::as_const(sugestoes.Horarios)) {
        QString texto = livre.Horario.Texto();
        // With "Qualquer profissional", who is free at each start.
        if (!livre.Livres.isEmpty()) {
            QStringList nomes;
            for (const qint32 id : livre.Livres)
                nomes << ProfissionalDe(FAgenda->Profissionais(), id)->Nome;
            texto += QStringLiteral(" · ") + nomes.join(QStringLiteral(", "));
        }
        auto *entrada = new QListWidgetItem(texto, lstHorarios);
        entrada->setToolTip(texto);
        entrada->setData(Qt::UserRole, livre.Horario.Inicio + 1); // no entry carries zero
    }
    lstHorarios->clearSelection();
    lstHorarios->setVisible(sugestoes.Mensagem.isEmpty());
    lblEstadoHorarios->setText(sugestoes.Mensagem);
}

void TfAgendamento::ListarProfissionais()
{
    if (!FAgenda)
        return;
    const TProfissionais ativos = FAgenda->ProfissionaisAtivos();
    const bool escolha = ativos.size() > 1;
    cboProfissional->setVisible(escolha);
    lblProfissional->setVisible(escolha);
    if (!escolha)
        return;
    const qint32 anterior = cboProfissional->count() > 0 ? ProfissionalEscolhido() : Visita.IdProfissional;
    cboProfissional->blockSignals(true);
    cboProfissional->clear();
    if (FIndice < 0)
        cboProfissional->addItem(QStringLiteral("Qualquer profissional"), 0);
    TProfissionais listados = ProfissionaisDoServico(ativos, FServicos, ServicoEscolhido());
    // An appointment keeps its own professional, even one who no longer performs it.
    if (FIndice >= 0 && !ProfissionalDe(listados, Visita.IdProfissional))
        if (const TProfissional *proprio = ProfissionalDe(FAgenda->Profissionais(), Visita.IdProfissional))
            listados.prepend(*proprio);
    for (const TProfissional &p : std::as_const(listados))
        cboProfissional->addItem(p.Nome, p.ID);
    const int manter = cboProfissional->findData(anterior);
    cboProfissional->setCurrentIndex(manter >= 0 ? manter : 0);
    cboProfissional->blockSignals(false);
    EscolherProfissional();
}

qint32 TfAgendamento::ProfissionalEscolhido() const
{
    return cboProfissional->currentIndex() < 0 ? Visita.IdProfissional : cboProfissional->currentData().toInt();
}

void TfAgendamento::EscolherProfissional()
{
    const qint32 escolhido = ProfissionalEscolhido();
    const qint32 horas = escolhido != 0 ? escolhido
        : cboProfissional->count() > 1    ? cboProfissional->itemData(1).toInt()
                                          : Visita.IdProfissional;
    FDisponibilidade = FAgenda->DisponibilidadeDe(horas);
    if (!FCarregando)
        ListarSugestoes();
}

qint32 TfAgendamento::ProfissionalDaVisita() const
{
    const qint32 escolhido = ProfissionalEscolhido();
    if (escolhido != 0)
        return escolhido;
    QList<qint32> livres;
    for (int i = 1; i < cboProfissional->count(); ++i) {
        TVisita proposta = Visita;
        proposta.IdProfissional = cboProfissional->itemData(i).toInt();
        if (FAgenda->Conferir(proposta, FIndice).Livre())
            livres.append(proposta.IdProfissional);
    }
    if (livres.isEmpty())
        return cboProfissional->count() > 1 ? cboProfissional->itemData(1).toInt() : Visita.IdProfissional;
    return ::EscolherProfissional(FAgenda->Visitas(), FAgenda->Indice().Posicoes(Visita.Dia), Visita.Dia, livres);
}

// Also runs on each change in the one-off description. Nothing is listed until Preparar has set
// FAgenda.
void TfAgendamento::ListarParaAsMargens()
{
    // Without margins the list does not depend on them: it stays as the user left it.
    if (FAgenda && !FAgenda->Margens().Nulas())
        ListarSugestoes();
}

QString TfAgendamento::ServicoEscolhido() const
{
    // The service cannot change while rescheduling, so the stored name is used even if the
    // register no longer has it.
    if (FRemarcar)
        return Visita.Servico;
    return cboServico->currentIndex() <= 0 ? edtServico->text().trimmed() : cboServico->currentText();
}

void TfAgendamento::UsarSugestao()
{
    // Losing the selection is reported as a change too; in that case the typed times are left
    // alone.
    const QList<QListWidgetItem *> selecao = lstHorarios->selectedItems();
    if (selecao.isEmpty())
        return;
    const int valor = selecao.first()->data(Qt::UserRole).toInt();
    bool numero = false;
    const int duracao = edtDuracao->text().toInt(&numero);
    // An empty duration does not convert to a number, and without one there is no end to compute.
    if (valor <= 0 || !numero)
        return;
    const int inicio = valor - 1;
    edtInicio->setText(FormatarHora(inicio));
    // The end comes from the duration field as it is now: a slot carrying 511 starts at 510, and
    // with 45 minutes it ends at 555, so the fields show 08:30 and 09:15.
    edtFim->setText(FormatarHora(inicio + duracao));
}

void TfAgendamento::AvisarFeriado()
{
    // Only a warning: the day stays free to choose.
    lblAviso->setText(AvisoFeriado(dtpDia->date()));
}

void TfAgendamento::Salvar()
{
    // The order matters: ConfirmarHorario reads the day and times that the check has just written
    // into Visita.
    if (CamposConferidos())
        ConfirmarHorario();
}

// Turns the checked fields into the model of a series. The appointment must pass the same checks
// as for saving, conflicts on its own day included, before the series dialog opens.
void TfAgendamento::Repetir()
{
    if (FIndice >= 0 || !CamposConferidos())
        return;
    // Each occurrence's hours are checked in the series' own list, so the
    // model's are not asked about here.
    TfRepeticao repeticao(this);
    repeticao.Preparar(*FAgenda, FDisponibilidade, Visita);
    // Cancelling the series leads back to this form with everything typed still in place.
    if (repeticao.exec() != QDialog::Accepted)
        return;
    // Stored before closing, so that the caller finds the request once the dialog has ended.
    FPedidoSerie = repeticao.Pedido();
    accept();
}

// Shows the outcome of ConferirCampos in the warning label. When all fields pass, the label ends
// up empty, which also removes a holiday notice.
bool TfAgendamento::CamposConferidos()
{
    lblAviso->clear();
    const QString aviso = ConferirCampos();
    lblAviso->setText(aviso);
    return aviso.isEmpty();
}

// Takes the fields over into Visita, in the order they are checked, and gives
// the warning of the first one that fails (empty when all pass).
QString TfAgendamento::ConferirCampos()
{
    // Rescheduling keeps client, telephone, service, place and address.
    if (!FRemarcar) {
        const int entrada = cboCliente->currentIndex();
        if (entrada < 0)
            return cboCliente->count() > 0 ? QStringLiteral("Selecione um cliente.") : SemCliente();
        const TCliente &cliente = FContatos[cboCliente->itemData(entrada).toInt() - 1];
        Visita.Cliente = cliente.Nome;
        // The register's key goes with the client; a one-off client has none.
        Visita.IdCliente = cliente.ID;
        Visita.Telefone = edtTelefone->text().trimmed();
        Visita.Servico = ServicoEscolhido();
        if (cboTipoAtendimento->currentIndex() < 0)
            return QStringLiteral("Selecione o local do atendimento.");
        Visita.TipoAtendimento = TipoAtendimentoEscolhido();
        Visita.Endereco = Visita.TipoAtendimento == taEstabelecimento ? QString() : edtEndereco->text().trimmed();
    }
    Visita.Dia = dtpDia->date();

    if (Visita.Cliente.isEmpty() || Visita.Telefone.isEmpty() || Visita.Servico.isEmpty() || !Visita.Dia.isValid())
        return QStringLiteral("Preencha cliente, telefone, serviço e data.");
    if (Visita.TipoAtendimento == taVisitaExterna && Visita.Endereco.isEmpty())
        return QStringLiteral("Informe o endereço da visita externa.");
    if (!LerHora(edtInicio->text(), Visita.Inicio) || !LerHora(edtFim->text(), Visita.Fim))
        return QStringLiteral("Informe início e fim no formato HH:MM, entre 00:00 e 23:59.");
    if (const QString falha = AbrangerDia(*FAgenda, Visita.Dia); !falha.isEmpty())
        return falha;
    if (!FRemarcar) {
        Visita.IdProfissional = ProfissionalDaVisita();
        FDisponibilidade = FAgenda->DisponibilidadeDe(Visita.IdProfissional);
    }
    // The hours are answered on saving (ConfirmarHorario): a series checks
    // each occurrence's in its own list.
    FConferencia = FAgenda->Conferir(Visita, FIndice);
    if (FConferencia.Causa == crHorarioInvalido || FConferencia.Causa == crConflito)
        return FConferencia.Motivo;
    return QString();
}

void TfAgendamento::ConfirmarHorario()
{
    FExcecao = false;
    if (FConferencia.Livre()) {
        accept();
        return;
    }
    if (FConferencia.PedeExcecao()) {
        if (FExcecaoDaSerie) {
            accept();
            return;
        }
        if (ExibirMensagem(this, PerguntaExcecao(FConferencia), mtConfirmacao, mbSim | mbNao) == mrSim) {
            FExcecao = true;
            accept();
        }
        return;
    }
    lblAviso->setText(FConferencia.Recusa());
}

void TfAgendamento::accept()
{
    const QString recusa = FGravar ? FGravar() : QString();
    if (recusa.isEmpty()) {
        QDialog::accept();
        return;
    }
    // A series refused is chosen again: saving now books this appointment
    // alone. The free times follow the book, which now holds the other
    // desk's work.
    FPedidoSerie.reset();
    ListarSugestoes();
    lblAviso->setText(recusa);
}

void TfAgendamento::Voltar()
{
    reject();
}

bool TfAgendamento::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning true stops the key before the focused control sees it; keys that Atalho does not
    // use go on as usual.
    if (evento->type() == QEvent::KeyPress && Atalho(static_cast<QKeyEvent *>(evento)))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

// Gives true when the key was used up.
bool TfAgendamento::Atalho(const QKeyEvent *tecla)
{
    // Combinations with a modifier key stay with the control, so only the plain keys act as
    // shortcuts.
    if (ComModificador(tecla->modifiers()))
        return false;
    switch (tecla->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Left alone, Enter in a field would reach the dialog's default button and save before the
        // form is complete.
        return AvancarCampo();
    case Qt::Key_Escape:
        // An open drop-down closes itself first.
        if (ListaAberta(focusWidget()))
            return false;
        Voltar();
        return true;
    case Qt::Key_F3:
        // The client is fixed while rescheduling, so F3 does nothing here and is passed on to the
        // control.
        if (FRemarcar)
            return false;
        LocalizarCliente();
        return true;
    case Qt::Key_F12:
        Salvar();
        return true;
    default:
        return false;
    }
}

// Enter leaves an input field (or the free-slot list) for the next control;
// on a button it is left for the button.
bool TfAgendamento::AvancarCampo()
{
    QWidget *atual = focusWidget();
    if (atual != lstHorarios && !CampoDeDigitacao(atual))
        return false;
    // Gives false when there is no other control to move to, and the key is then passed on.
    return focusNextChild();
}
