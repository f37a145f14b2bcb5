#include "forms/Mod_Repeticao.h"

#include "forms/BotaoDialogo.h"
#include "forms/CorBGR.h"
#include "forms/ExibirMensagem.h"
#include "forms/FonteSegoe.h"
#include "forms/LarguraDeColuna.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// The values are the column indexes of lstOcorrencias, so their order must match the header labels
// set in the constructor.
enum TColuna { coNumero, coData, coHorario, coSituacao, coDetalhe };

// Indexed by an occurrence's Situacao, so the order must follow that enumeration.
const QString TextoSituacao[] = {QStringLiteral("Livre"), QStringLiteral("Conflito"),
                                 QStringLiteral("Fora do expediente"), QStringLiteral("Feriado")};

QString TextoDia(const QDate &dia)
{
    return NomeDiaSemana[dia.dayOfWeek()] + u' ' + dia.toString(QStringLiteral("dd/MM/yyyy"));
}

QString TextoHorario(int inicio, int fim)
{
    return FormatarHora(inicio) + u'–' + FormatarHora(fim);
}

// A number box that says when a typed number passes its maximum, where a
// plain one drops the keystroke without a word.
class TNumeroLimitado : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

    std::function<void(qlonglong)> AoPassar;

    QValidator::State validate(QString &texto, int &posicao) const override
    {
        const QValidator::State estado = QSpinBox::validate(texto, posicao);
        bool numero = false;
        const qlonglong valor = locale().toLongLong(texto.trimmed(), &numero);
        if (estado == QValidator::Invalid && numero && valor > maximum() && AoPassar)
            AoPassar(valor);
        return estado;
    }
};

// Rows as tall as their wrapped text at the width each column has now: the
// list asks for a cell's height without its width, which wrapping needs.
class TLinhaQuebrada : public QStyledItemDelegate {
public:
    explicit TLinhaQuebrada(QTreeView *lista) : QStyledItemDelegate(lista), FLista(lista) {}

    QSize sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        // The style wraps only within a valid rectangle: the column's width, and room to grow down.
        QStyleOptionViewItem larga = opcao;
        larga.rect = QRect(0, 0, FLista->header()->sectionSize(indice.column()), QWIDGETSIZE_MAX);
        return QStyledItemDelegate::sizeHint(larga, indice);
    }

private:
    QTreeView *FLista;
};

TNumeroLimitado *Numero(QWidget *dono, const char *nome, int maximo)
{
    auto *numero = new TNumeroLimitado(dono);
    numero->setObjectName(QLatin1String(nome));
    numero->setRange(1, maximo);
    numero->setFixedWidth(64);
    return numero;
}

QRadioButton *Opcao(QWidget *dono, const char *nome, const QString &legenda)
{
    auto *opcao = new QRadioButton(legenda, dono);
    opcao->setObjectName(QLatin1String(nome));
    return opcao;
}

} // namespace

TfRepeticao::TfRepeticao(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("TfRepeticao"));
    setWindowTitle(QStringLiteral("Repetir atendimento"));
    setFont(FonteSegoeUI(13));
    resize(800, 600);
    setMinimumSize(600, 520);

    // Created top to bottom, so the tab order is the order on screen.
    lblModelo = new QLabel(this);
    lblModelo->setObjectName(QStringLiteral("lblModelo"));
    QFont negrito = font();
    negrito.setBold(true);
    lblModelo->setFont(negrito);

    auto *regra = new QGridLayout;
    regra->setHorizontalSpacing(10);
    regra->setVerticalSpacing(8);
    regra->setColumnStretch(2, 1);

    rbSemanal = Opcao(this, "rbSemanal", QStringLiteral("Toda &semana"));
    rbDiaria = Opcao(this, "rbDiaria", QStringLiteral("Todo &dia"));
    rbMensal = Opcao(this, "rbMensal", QStringLiteral("Todo &mês"));
    grpFrequencia = new QButtonGroup(this);
    grpFrequencia->addButton(rbSemanal, frSemanal);
    grpFrequencia->addButton(rbDiaria, frDiaria);
    grpFrequencia->addButton(rbMensal, frMensal);
    auto *frequencias = new QHBoxLayout;
    frequencias->setSpacing(18);
    for (QRadioButton *opcao : {rbSemanal, rbDiaria, rbMensal})
        frequencias->addWidget(opcao);
    frequencias->addStretch();
    regra->addWidget(new QLabel(QStringLiteral("Repetir"), this), 0, 0);
    regra->addLayout(frequencias, 0, 1, 1, 2);

    spnIntervalo = Numero(this, "spnIntervalo", MaximoIntervalo);
    auto *aCada = new QLabel(QStringLiteral("A &cada"), this);
    aCada->setBuddy(spnIntervalo);
    lblUnidade = new QLabel(this);
    lblUnidade->setObjectName(QStringLiteral("lblUnidade"));
    regra->addWidget(aCada, 1, 0);
    regra->addWidget(spnIntervalo, 1, 1);
    regra->addWidget(lblUnidade, 1, 2);

    lblDias = new QLabel(QStringLiteral("Nos dias"), this);
    auto *dias = new QHBoxLayout;
    dias->setSpacing(12);
    chkDia[0] = nullptr;
    for (int dia = 1; dia <= 7; ++dia) {
        chkDia[dia] = new QCheckBox(NomeDiaSemana[dia], this);
        chkDia[dia]->setObjectName(QStringLiteral("chkDia%1").arg(dia));
        dias->addWidget(chkDia[dia]);
    }
    dias->addStretch();
    regra->addWidget(lblDias, 2, 0);
    regra->addLayout(dias, 2, 1, 1, 2);

    rbVezes = Opcao(this, "rbVezes", QStringLiteral("Depois d&e"));
    TNumeroLimitado *vezes = Numero(this, "spnVezes", MaximoOcorrencias);
    spnVezes = vezes;
    rbAte = Opcao(this, "rbAte", QStringLiteral("A&té"));
    dtpAte = new QDateEdit(this);
    dtpAte->setObjectName(QStringLiteral("dtpAte"));
    dtpAte->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpAte->setCalendarPopup(true);
    auto *termino = new QHBoxLayout;
    termino->setSpacing(8);
    termino->addWidget(rbVezes);
    termino->addWidget(spnVezes);
    termino->addWidget(new QLabel(QStringLiteral("atendimentos"), this));
    termino->addSpacing(24);
    termino->addWidget(rbAte);
    termino->addWidget(dtpAte);
    termino->addStretch();
    regra->addWidget(new QLabel(QStringLiteral("Termina"), this), 3, 0);
    regra->addLayout(termino, 3, 1, 1, 2);

    auto *limite = new QLabel(QStringLiteral("Uma série tem no máximo %1 atendimentos.").arg(MaximoOcorrencias), this);
    limite->setObjectName(QStringLiteral("lblLimite"));
    regra->addWidget(limite, 4, 1, 1, 2);
    // A number typed past the limit is refused; under the field, in place
    // of the limit, the warning says why the field kept its value.
    auto *recusa = new QLabel(this);
    recusa->setObjectName(QStringLiteral("lblVezesRecusadas"));
    TextoMarrom(recusa);
    recusa->hide();
    regra->addWidget(recusa, 4, 1, 1, 2);
    vezes->AoPassar = [limite, recusa](qlonglong digitado) {
        recusa->setText(QStringLiteral("Não é possível repetir %1 vezes. Uma série tem no máximo %2 atendimentos.")
                            .arg(digitado)
                            .arg(MaximoOcorrencias));
        limite->hide();
        recusa->show();
    };
    connect(spnVezes, &QSpinBox::valueChanged, recusa, [limite, recusa] {
        recusa->hide();
        limite->show();
    });

    lblResumo = new QLabel(this);
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    lblResumo->setFont(negrito);
    lblResumo->setWordWrap(true);
    lblAviso = new QLabel(this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    TextoMarrom(lblAviso);

    lstOcorrencias = new QTreeWidget(this);
    lstOcorrencias->setObjectName(QStringLiteral("lstOcorrencias"));
    lstOcorrencias->setHeaderLabels({QStringLiteral("Nº"), QStringLiteral("Data"), QStringLiteral("Horário"),
                                     QStringLiteral("Situação"), QStringLiteral("Detalhe")});
    lstOcorrencias->setRootIsDecorated(false);
    lstOcorrencias->setItemsExpandable(false);
    // A long conflict's detail wraps onto more lines of its row rather than
    // being cut; the rows grow to it.
    lstOcorrencias->setWordWrap(true);
    lstOcorrencias->setTextElideMode(Qt::ElideNone);
    lstOcorrencias->setItemDelegate(new TLinhaQuebrada(lstOcorrencias));
    connect(lstOcorrencias->header(), &QHeaderView::sectionResized, lstOcorrencias, &QTreeView::doItemsLayout);
    lstOcorrencias->setAllColumnsShowFocus(true);
    lstOcorrencias->setSelectionMode(QAbstractItemView::SingleSelection);
    lstOcorrencias->header()->setSectionsMovable(false);
    lstOcorrencias->header()->setStretchLastSection(true);
    // The number column holds the check box too.
    const QFontMetrics medidas(font());
    lstOcorrencias->setColumnWidth(coNumero, medidas.horizontalAdvance(QStringLiteral("104")) + 48);
    lstOcorrencias->setColumnWidth(coData, medidas.horizontalAdvance(TextoDia(QDate(2000, 12, 28))) + 20);
    lstOcorrencias->setColumnWidth(coHorario, medidas.horizontalAdvance(TextoHorario(1439, 1439)) + 20);
    // A situation that keeps an occurrence from being booked is bold: the
    // column fits the widest situation in the bold font in use.
    QFont negritoLista = lstOcorrencias->font();
    negritoLista.setBold(true);
    const QFontMetricsF medidasNegrito(negritoLista);
    const QString *situacaoMaisLarga =
        std::max_element(std::begin(TextoSituacao), std::end(TextoSituacao), [&](const QString &a, const QString &b) {
            return medidasNegrito.horizontalAdvance(a) < medidasNegrito.horizontalAdvance(b);
        });
    lstOcorrencias->setColumnWidth(coSituacao, LarguraParaAmostra(lstOcorrencias, lstOcorrencias->header(), coSituacao,
                                                                  *situacaoMaisLarga, 0, negritoLista));

    btnMover = CriarBotao(this, QStringLiteral("Mo&ver para o horário livre mais próximo"), {}, 0, 0, 0, mrNenhum);
    btnMover->setObjectName(QStringLiteral("btnMover"));
    btnMover->setFixedHeight(30);
    btnMover->setEnabled(false);
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btnMover);
    acoes->addStretch();

    // The footer: a band of its own across the bottom of the window.
    auto *rodape = new QFrame(this);
    rodape->setObjectName(QStringLiteral("pnlRodape"));
    rodape->setFrameShape(QFrame::NoFrame);
    btnAgendar = CriarBotao(rodape, {}, {}, 0, 0, 0, mrNenhum);
    btnAgendar->setObjectName(QStringLiteral("btnAgendar"));
    btnAgendar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    btnCancelar = CriarBotao(rodape, QStringLiteral("Cancelar"), {}, 0, 0, 0, mrNenhum);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (QPushButton *botao : {btnAgendar, btnCancelar})
        botao->setFixedHeight(30);
    btnCancelar->setMinimumWidth(110);
    auto *botoes = new QHBoxLayout(rodape);
    botoes->setContentsMargins(20, 9, 20, 9);
    botoes->addStretch();
    botoes->addWidget(btnAgendar);
    botoes->addWidget(btnCancelar);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(20, 14, 20, 6);
    corpo->setSpacing(10);
    corpo->addWidget(lblModelo);
    corpo->addLayout(regra);
    corpo->addWidget(lblResumo);
    corpo->addWidget(lblAviso);
    corpo->addWidget(lstOcorrencias, 1);
    corpo->addLayout(acoes);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addLayout(corpo, 1);
    janela->addWidget(rodape);

    // Enter typed in a number or the date must not book the series.
    SemBotaoPadrao(this);

    connect(grpFrequencia, &QButtonGroup::idToggled, this, [this](int, bool ligado) {
        if (ligado)
            Conferir();
    });
    connect(rbVezes, &QRadioButton::toggled, this, &TfRepeticao::Conferir);
    connect(spnIntervalo, &QSpinBox::valueChanged, this, &TfRepeticao::Conferir);
    connect(spnVezes, &QSpinBox::valueChanged, this, &TfRepeticao::Conferir);
    connect(dtpAte, &QDateEdit::dateChanged, this, &TfRepeticao::Conferir);
    for (int dia = 1; dia <= 7; ++dia)
        connect(chkDia[dia], &QCheckBox::toggled, this, [this, dia] {
            ManterUmDia(chkDia[dia]);
            Conferir();
        });
    connect(lstOcorrencias, &QTreeWidget::itemChanged, this, &TfRepeticao::Contar);
    connect(lstOcorrencias, &QTreeWidget::itemSelectionChanged, this,
            [this] { btnMover->setEnabled(!lstOcorrencias->selectedItems().isEmpty()); });
    connect(btnMover, &QPushButton::clicked, this, &TfRepeticao::Mover);
    connect(btnAgendar, &QPushButton::clicked, this, &TfRepeticao::Agendar);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Starts from a weekly series of 10. The address of `agenda` is kept, so the book must outlive the
// use of this dialog.
void TfRepeticao::Preparar(const TAgenda &agenda, const TDisponibilidade &d, const TVisita &modelo)
{
    {
        // Each control set below signals a change. The flag makes Conferir ignore those, as it
        // would otherwise compute series from a mixture of old and new values. The guard clears
        // the flag at the end of this inner block, before the single Conferir call that follows
        // it.
        FPreparando = true;
        const auto fim = qScopeGuard([this] { FPreparando = false; });
        FAgenda = &agenda;
        FDisponibilidade = d;
        FModelo = modelo;
        FPedido = {};

        lblModelo->setText(modelo.Cliente + QStringLiteral(" · ") + modelo.Servico + QStringLiteral(" · ")
                           + TextoHorario(modelo.Inicio, modelo.Fim) + QStringLiteral(", a partir de ")
                           + TextoDia(modelo.Dia));
        rbSemanal->setChecked(true);
        spnIntervalo->setValue(1);
        for (int dia = 1; dia <= 7; ++dia)
            chkDia[dia]->setChecked(dia == modelo.Dia.dayOfWeek());
        rbVezes->setChecked(true);
        spnVezes->setValue(10);
        // The end date cannot be set before the model's own day. The proposed end is three months
        // on, and addMonths falls back to the last day of a shorter month: 30/11/2025 gives
        // 28/02/2026.
        dtpAte->setMinimumDate(modelo.Dia);
        dtpAte->setDate(modelo.Dia.addMonths(3));
    }
    Conferir();
    rbSemanal->setFocus();
}

// Fills in only what applies: weekdays for a weekly rule, and either the number of occurrences or
// the end date, the other keeping its default. Every 2 weeks on days 1 and 3, 10 times, gives
// Intervalo 2, a set holding days 1 and 3, Ocorrencias 10 and an untouched Ate.
TRegraRepeticao TfRepeticao::Regra() const
{
    TRegraRepeticao regra;
    regra.Frequencia = TFrequencia(grpFrequencia->checkedId());
    regra.Intervalo = spnIntervalo->value();
    if (regra.Frequencia == frSemanal)
        for (int dia = 1; dia <= 7; ++dia)
            if (chkDia[dia]->isChecked())
                regra.DiasSemana |= DiaNoConjunto(dia);
    if (rbVezes->isChecked())
        regra.Ocorrencias = spnVezes->value();
    else
        regra.Ate = dtpAte->date();
    return regra;
}

// The function captures the book's pointer and not the dialog, and reads the index only when it is
// called for a day. It is therefore valid for as long as the book is.
TPosicoesDoDia TfRepeticao::PosicoesDoDia() const
{
    return [agenda = FAgenda](const QDate &dia) { return agenda->Indice().Posicoes(dia); };
}

void TfRepeticao::ManterUmDia(QCheckBox *dia)
{
    // A weekly series without a weekday would fall back to the first day's
    // own: the box the user cleared last stays ticked instead.
    if (dia->isChecked())
        return;
    for (int outro = 1; outro <= 7; ++outro)
        if (chkDia[outro]->isChecked())
            return;
    // Without the blocker the restored tick would send toggled again, running the whole check a
    // second time inside the first. The handler that called this method runs Conferir afterwards
    // anyway.
    const QSignalBlocker semAviso(dia);
    dia->setChecked(true);
}

// The weekday boxes are disabled but keep their ticks when the frequency is not weekly, so going
// back to weekly restores the user's choice. Regra ignores them in the meantime.
void TfRepeticao::AtualizarControles()
{
    const bool semanal = rbSemanal->isChecked();
    lblDias->setEnabled(semanal);
    for (int dia = 1; dia <= 7; ++dia)
        chkDia[dia]->setEnabled(semanal);
    spnVezes->setEnabled(rbVezes->isChecked());
    dtpAte->setEnabled(rbAte->isChecked());

    const bool um = spnIntervalo->value() == 1;
    lblUnidade->setText(rbDiaria->isChecked() ? (um ? QStringLiteral("dia") : QStringLiteral("dias"))
                        : rbMensal->isChecked() ? (um ? QStringLiteral("mês") : QStringLiteral("meses"))
                                                : (um ? QStringLiteral("semana") : QStringLiteral("semanas")));
}

void TfRepeticao::Conferir()
{
    if (FPreparando || !FAgenda)
        return;
    AtualizarControles();
    const TRegraRepeticao regra = Regra();
    FDatas = DatasDaSerie(regra, FModelo.Dia);
    FOcorrencias = ConferirSerie(FAgenda->Visitas(), PosicoesDoDia(), FDisponibilidade, FModelo, FDatas.Datas, -1,
                                 FAgenda->Margens());

    if (!FDatas.Mensagem.isEmpty())
        lblAviso->setText(FDatas.Mensagem);
    else if (FDatas.PulaMeses)
        lblAviso->setText(QStringLiteral("Os meses sem o dia %1 ficam sem atendimento.").arg(FModelo.Dia.day()));
    else
        lblAviso->clear();
    lblAviso->setVisible(!lblAviso->text().isEmpty());

    const QSignalBlocker semAviso(lstOcorrencias);
    lstOcorrencias->clear();
    QList<QTreeWidgetItem *> linhas;
    linhas.reserve(FOcorrencias.size());
    for (const TOcorrencia &ocorrencia : std::as_const(FOcorrencias)) {
        auto *linha = new QTreeWidgetItem;
        MostrarOcorrencia(linha, ocorrencia, OcorrenciaAgendavel(ocorrencia, FDisponibilidade, false));
        linhas.append(linha);
    }
    lstOcorrencias->addTopLevelItems(linhas);
    btnMover->setEnabled(false);
    Contar();
}

void TfRepeticao::MostrarOcorrencia(QTreeWidgetItem *linha, const TOcorrencia &ocorrencia, bool escolhida)
{
    // One that may not be stored stays unticked until it is moved; one
    // outside the hours may be ticked where exceptions are allowed, and is
    // then stored only once the exception question is answered.
    const bool agendavel = OcorrenciaAgendavel(ocorrencia, FDisponibilidade, true);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (agendavel)
        flags |= Qt::ItemIsUserCheckable;
    linha->setFlags(flags);
    linha->setCheckState(coNumero, agendavel && escolhida ? Qt::Checked : Qt::Unchecked);
    linha->setText(coNumero, QString::number(ocorrencia.Numero));
    linha->setText(coData, TextoDia(ocorrencia.Dia));
    linha->setText(coHorario, TextoHorario(ocorrencia.Inicio, ocorrencia.Fim));
    linha->setText(coSituacao, TextoSituacao[ocorrencia.Situacao]);
    QFont situacao = lstOcorrencias->font();
    situacao.setBold(!OcorrenciaAgendavel(ocorrencia, FDisponibilidade, false));
    linha->setFont(coSituacao, situacao);
    linha->setText(coDetalhe, ocorrencia.Detalhe);
    linha->setToolTip(coDetalhe, ocorrencia.Detalhe);
    // A time moved away from the series' own stands out.
    QFont fonte = lstOcorrencias->font();
    fonte.setBold(ocorrencia.Inicio != FModelo.Inicio);
    linha->setFont(coHorario, fonte);
}

void TfRepeticao::Contar()
{
    int escolhidas = 0;
    for (int i = 0; i < lstOcorrencias->topLevelItemCount(); ++i)
        if (lstOcorrencias->topLevelItem(i)->checkState(coNumero) == Qt::Checked)
            ++escolhidas;
    // The rule in a few words and, with dates skipped, how many of them the series keeps.
    QString resumo;
    if (FDatas.Mensagem.isEmpty()) {
        resumo = DescreverRegra(Regra(), FModelo.Dia) + u'.';
        if (escolhidas < FOcorrencias.size())
            resumo += QStringLiteral(" %1 de %2 datas.").arg(escolhidas).arg(FOcorrencias.size());
    }
    lblResumo->setText(resumo);
    btnAgendar->setText(escolhidas == 1 ? QStringLiteral("&Agendar 1 atendimento")
                                        : QStringLiteral("&Agendar %1 atendimentos").arg(escolhidas));
    btnAgendar->setEnabled(escolhidas > 0);
}

void TfRepeticao::Mover()
{
    QTreeWidgetItem *linha = lstOcorrencias->currentItem();
    if (!linha)
        return;
    const int indice = lstOcorrencias->indexOfTopLevelItem(linha);
    TOcorrencia ocorrencia = FOcorrencias[indice];
    if (!MoverParaHorarioLivre(ocorrencia, FAgenda->Visitas(), PosicoesDoDia(), FDisponibilidade, FModelo,
                               FAgenda->Margens())) {
        ExibirMensagem(this,
                       QStringLiteral("O dia %1 não tem horário livre para este atendimento.")
                           .arg(ocorrencia.Dia.toString(QStringLiteral("dd/MM/yyyy"))),
                       mtAviso, mbOK);
        return;
    }
    FOcorrencias[indice] = ocorrencia;
    {
        const QSignalBlocker semAviso(lstOcorrencias);
        MostrarOcorrencia(linha, ocorrencia, OcorrenciaAgendavel(ocorrencia, FDisponibilidade, false));
    }
    Contar();
}

void TfRepeticao::Agendar()
{
    if (FDatas.Datas.isEmpty())
        return;
    FPedido = {};
    FPedido.Serie.Regra = Regra();
    FPedido.Serie.Inicio = FDatas.Datas.first();
    FPedido.Serie.HoraInicio = FModelo.Inicio;
    FPedido.Serie.HoraFim = FModelo.Fim;
    FPedido.Serie.Total = qint32(FDatas.Datas.size());
    for (int i = 0; i < lstOcorrencias->topLevelItemCount(); ++i)
        if (lstOcorrencias->topLevelItem(i)->checkState(coNumero) == Qt::Checked)
            FPedido.Escolhidas.append(FOcorrencias[i]);
    if (FPedido.Escolhidas.isEmpty())
        return;
    QList<TOcorrencia> fora;
    for (const TOcorrencia &escolhida : std::as_const(FPedido.Escolhidas))
        if (escolhida.Situacao == soForaDoExpediente)
            fora.append(escolhida);
    if (!fora.isEmpty()) {
        if (ExibirMensagem(this, PerguntaExcecaoSerie(fora), mtConfirmacao, mbSim | mbNao) != mrSim)
            return;
        FPedido.Excecao = true;
    }
    accept();
}
