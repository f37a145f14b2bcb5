#include "forms/Adm_Lembretes.h"

#include "core/DiaLembretes.h"
#include "core/ErroAgenda.h"
#include "core/FiltroProfissional.h"
#include "core/Localidade.h"
#include "core/ModeloLembrete.h"
#include "core/Relogio.h"
#include "core/WhatsApp.h"
#include "forms/AbrangerDia.h"
#include "forms/CaixaDeCodigos.h"
#include "forms/Cfg_ModeloLembrete.h"
#include "forms/Contraste.h"
#include "forms/EnvioLembrete.h"
#include "forms/ExibirMensagem.h"
#include "storage/AgendaBanco.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The header labels and the width array follow this order, so a new column has to be added in all
// three places. The two columns of cell widgets come after ccSituacao: Preencher fades columns 0
// to ccSituacao through item(), which is null for a cell that only holds a widget.
enum TColuna { ccHora, ccCliente, ccTelefone, ccServico, ccLocal, ccSituacao, ccConfirmacao, ccAcoes, ccTotal };

// The flags leave out editing, so a double click on a cell opens no editor. The tooltip repeats
// the text because the table does not wrap words and a narrow column cuts it. The table takes
// ownership once setItem receives the item.
QTableWidgetItem *Item(const QString &texto)
{
    auto *item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setToolTip(texto);
    return item;
}

} // namespace

TfLembretes::TfLembretes(QWidget *dono, TAgenda &agenda, const QString &empresa, const QString &arquivoModelo,
                         TExecutar executar, qint32 profissional)
    : QDialog(dono), FAgenda(agenda), FEmpresa(empresa), FArquivoModelo(arquivoModelo),
      FModelo(LerModeloLembrete(arquivoModelo)), FExecutar(std::move(executar)), FProfissional(profissional)
{
    setObjectName(QStringLiteral("TfLembretes"));
    // The title says whose appointments a filtered window lists.
    const QString filtrado =
        FProfissional != 0 ? NomeDoProfissional(FAgenda.Profissionais(), FProfissional) : QString();
    setWindowTitle(filtrado.isEmpty() ? QStringLiteral("Lembretes por WhatsApp")
                                      : QStringLiteral("Lembretes por WhatsApp - ") + filtrado);
    if (dono)
        setFont(dono->font());
    resize(1180, 480);

    auto *lblDia = new QLabel(QStringLiteral("&Dia:"), this);
    edtDia = new QDateEdit(this);
    edtDia->setObjectName(QStringLiteral("edtDia"));
    edtDia->setCalendarPopup(true);
    edtDia->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDia->setLocale(LocalidadeBrasil());
    lblDia->setBuddy(edtDia);
    lblResumo = new QLabel(this);
    lblResumo->setObjectName(QStringLiteral("lblResumo"));

    tblLembretes = new QTableWidget(0, ccTotal, this);
    tblLembretes->setObjectName(QStringLiteral("tblLembretes"));
    tblLembretes->setHorizontalHeaderLabels({QStringLiteral("Hora"), QStringLiteral("Cliente"),
                                             QStringLiteral("Telefone"), QStringLiteral("Serviço"),
                                             QStringLiteral("Local"), QStringLiteral("Situação"),
                                             QStringLiteral("Confirmação"), QString()});
    tblLembretes->verticalHeader()->hide();
    tblLembretes->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblLembretes->setSelectionMode(QAbstractItemView::SingleSelection);
    tblLembretes->setWordWrap(false);
    QHeaderView *cabecalho = tblLembretes->horizontalHeader();
    cabecalho->setSectionResizeMode(QHeaderView::Interactive);
    cabecalho->setSectionResizeMode(ccLocal, QHeaderView::Stretch);
    const int larguras[ccTotal] = {50, 160, 120, 120, 0, 150, 150, 250};
    for (int c = 0; c < ccTotal; ++c) {
        if (larguras[c] > 0)
            tblLembretes->setColumnWidth(c, larguras[c]);
    }

    auto *btnModelo = new QPushButton(QStringLiteral("&Modelo da mensagem..."), this);
    btnModelo->setObjectName(QStringLiteral("btnModelo"));
    connect(btnModelo, &QPushButton::clicked, this, &TfLembretes::EditarModelo);
    auto *btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton *b : {btnModelo, btnFechar})
        b->setAutoDefault(false);

    auto *topo = new QHBoxLayout;
    topo->addWidget(lblDia);
    topo->addWidget(edtDia);
    topo->addSpacing(12);
    topo->addWidget(lblResumo, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(btnModelo);
    rodape->addStretch();
    rodape->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(tblLembretes, 1);
    layout->addLayout(CriarConsentimento());
    layout->addLayout(rodape);

    edtDia->setDate(DiaDosLembretes(FAgenda.Disponibilidade(), Relogio::Hoje()));
    connect(edtDia, &QDateEdit::dateChanged, this, &TfLembretes::Preencher);
    Preencher();
}

QDate TfLembretes::Dia() const
{
    return edtDia->date();
}

// Refills through dateChanged. Asking for the day already shown emits no signal, so the list is
// then not read again.
void TfLembretes::MostrarDia(const QDate &dia)
{
    edtDia->setDate(dia);
}

QString TfLembretes::Mensagem(const TVisita &visita) const
{
    return PreencherLembrete(
        FModelo, CamposLembrete(visita, FEmpresa, NomeDoProfissional(FAgenda.Profissionais(), visita.IdProfissional)));
}

void TfLembretes::Preencher()
{
    QString falha = AbrangerDia(FAgenda, Dia());
    if (falha.isEmpty())
        falha = LerConsentimentos(FContatos);
    FLinhas = falha.isEmpty()
        ? FiltrarPorProfissional(FAgenda.Visitas(),
                                 AtendimentosParaLembrete(FAgenda.Visitas(), FAgenda.Indice().Posicoes(Dia()), Dia()),
                                 FProfissional)
        : QList<int>();
    const QLocale &br = LocalidadeBrasil();
    const QString dia = br.dayName(Dia().dayOfWeek(), QLocale::LongFormat);
    if (!falha.isEmpty())
        lblResumo->setText(falha);
    else if (FLinhas.isEmpty())
        lblResumo->setText(QStringLiteral("Nenhum atendimento agendado para %1.").arg(dia));
    else if (FLinhas.size() == 1)
        lblResumo->setText(QStringLiteral("1 atendimento agendado para %1.").arg(dia));
    else
        lblResumo->setText(QStringLiteral("%1 atendimentos agendados para %2.").arg(FLinhas.size()).arg(dia));

    tblLembretes->setRowCount(0);
    tblLembretes->setRowCount(int(FLinhas.size()));
    for (int linha = 0; linha < FLinhas.size(); ++linha) {
        const int indice = FLinhas[linha];
        const TVisita &v = FAgenda.Visitas()[indice];
        const TNumeroWhatsApp numero = LerTelefoneWhatsApp(v.Telefone);
        const QString recusa = MotivoSemLembrete(FContatos.Consentimento(v));
        tblLembretes->setItem(linha, ccHora, Item(FormatarHora(v.Inicio)));
        tblLembretes->setItem(linha, ccCliente, Item(v.Cliente));
        tblLembretes->setItem(linha, ccTelefone, Item(v.Telefone));
        tblLembretes->setItem(linha, ccServico, Item(v.Servico));
        tblLembretes->setItem(linha, ccLocal, Item(LocalAtendimento(v)));
        QTableWidgetItem *itemSituacao = Item(!recusa.isEmpty() ? recusa : numero.Valido() ? QString() : numero.Motivo);
        if (recusa.isEmpty() && !numero.Valido())
            itemSituacao->setForeground(CorLegivel(QColor(0x80, 0, 0), tblLembretes->palette().color(QPalette::Base)));
        tblLembretes->setItem(linha, ccSituacao, itemSituacao);
        // A client who refused stays listed, faded as the hint of a field,
        // still readable.
        if (!recusa.isEmpty())
            for (int coluna = 0; coluna <= ccSituacao; ++coluna)
                tblLembretes->item(linha, coluna)->setForeground(
                    CorDaDica(tblLembretes->palette().color(QPalette::Text),
                              tblLembretes->palette().color(QPalette::Base)));

        auto *cboConfirmacao = new QComboBox(tblLembretes);
        cboConfirmacao->setObjectName(QStringLiteral("cboConfirmacao"));
        tblLembretes->setCellWidget(linha, ccConfirmacao, cboConfirmacao);
        MostrarConfirmacao(linha);
        connect(cboConfirmacao, &QComboBox::activated, this, [this, indice](int escolha) {
            if (escolha < int(std::size(TextoConfirmacao)))
                Confirmar(indice, TConfirmacao(escolha));
        });

        auto *acoes = new QWidget(tblLembretes);
        auto *caixa = new QHBoxLayout(acoes);
        caixa->setContentsMargins(2, 1, 2, 1);
        auto *btnEnviar = new QPushButton(QStringLiteral("Enviar lembrete"), acoes);
        btnEnviar->setObjectName(QStringLiteral("btnEnviar"));
        btnEnviar->setEnabled(recusa.isEmpty() && numero.Valido());
        btnEnviar->setToolTip(!recusa.isEmpty()  ? recusa
                              : numero.Valido() ? QStringLiteral("Abre a conversa no WhatsApp com a mensagem pronta.")
                                                : numero.Motivo);
        connect(btnEnviar, &QPushButton::clicked, this, [this, indice] { Enviar(indice); });
        auto *btnCopiar = new QPushButton(QStringLiteral("Copiar mensagem"), acoes);
        btnCopiar->setObjectName(QStringLiteral("btnCopiar"));
        btnCopiar->setEnabled(recusa.isEmpty());
        if (!recusa.isEmpty())
            btnCopiar->setToolTip(recusa);
        connect(btnCopiar, &QPushButton::clicked, this, [this, indice] { Copiar(indice); });
        for (QPushButton *b : {btnEnviar, btnCopiar}) {
            b->setAutoDefault(false);
            caixa->addWidget(b);
        }
        tblLembretes->setCellWidget(linha, ccAcoes, acoes);
    }
    tblLembretes->resizeRowsToContents();

    const int naoPerguntados = ClientesNaoPerguntados(FContatos, FAgenda.Visitas(), FLinhas);
    lblNaoPerguntados->setText(
        naoPerguntados == 0   ? QString()
        : naoPerguntados == 1 ? QStringLiteral("1 cliente ainda não foi perguntado sobre lembretes.")
                              : QStringLiteral("%1 clientes ainda não foram perguntados sobre lembretes.").arg(naoPerguntados));
    HabilitarConsentimento();
}

// A code this program does not know shows as an extra entry, so the list
// never claims an answer the client did not give.
void TfLembretes::MostrarConfirmacao(int linha)
{
    // Expects a row that exists in FLinhas and already has its combo box. The value comes from the
    // book, so the box shows what is stored and not what was last clicked.
    const TConfirmacao confirmacao = FAgenda.Visitas()[FLinhas[linha]].Confirmacao;
    MostrarCodigo(static_cast<QComboBox *>(tblLembretes->cellWidget(linha, ccConfirmacao)), TextoConfirmacao,
                  int(confirmacao), TextoDaConfirmacao(confirmacao));
}

bool TfLembretes::Enviar(int indice)
{
    // A copy, so the checks after the message windows do not depend on the book's list staying as
    // it was.
    const TVisita v = FAgenda.Visitas()[indice];
    // The register as it stands now: a refusal stored at another desk since
    // the list was filled holds at once.
    if (const QString falha = LerConsentimentos(FContatos); !falha.isEmpty()) {
        ExibirMensagem(this, QStringLiteral("Não foi possível enviar o lembrete.\n") + falha, mtErro, mbOK);
        return false;
    }
    // A failed send refills the list only when the register just read bars this client, so that
    // the row turns grey. With another failure, such as an unusable telephone, the rows are still
    // right and the selection is kept.
    if (!EnviarLembrete(this, v, FContatos, Mensagem(v))) {
        if (!PodeEnviarLembrete(FContatos, v))
            Preencher();
        return false;
    }
    // The appointment is marked only once the chat has opened. On success this row alone is
    // refreshed; on failure the whole list is rebuilt. The result is true in both cases, because
    // it tells whether the chat opened, not whether the mark was stored.
    if (FExecutar([&] { FAgenda.MarcarLembreteEnviado(indice); }))
        MostrarConfirmacao(int(FLinhas.indexOf(indice)));
    else
        Preencher();
    return true;
}

bool TfLembretes::Confirmar(int indice, TConfirmacao confirmacao)
{
    if (!FExecutar([&] { FAgenda.DefinirConfirmacao(indice, confirmacao); })) {
        Preencher();
        return false;
    }
    // Shows the value again from the book, which also covers a call made from code, where the
    // combo box has not moved by itself.
    MostrarConfirmacao(int(FLinhas.indexOf(indice)));
    return true;
}

void TfLembretes::Copiar(int indice)
{
    // Consent is checked here too, because the method is public and can be called without the
    // button. It goes by the consents of the last reading, while Enviar reads them afresh.
    const TVisita &v = FAgenda.Visitas()[indice];
    if (PodeEnviarLembrete(FContatos, v))
        CopiarLembrete(Mensagem(v));
}

void TfLembretes::EditarModelo()
{
    TfModeloLembrete dialogo(this, FArquivoModelo);
    if (dialogo.exec() == QDialog::Accepted) {
        // The new text comes from the dialog, not from a second reading of the file. Mensagem uses
        // FModelo at each send or copy, so it holds from the next click on; a cancelled dialog
        // leaves it unchanged.
        FModelo = dialogo.Modelo();
        Preencher();
    }
}

QLayout *TfLembretes::CriarConsentimento()
{
    lblNaoPerguntados = new QLabel(this);
    lblNaoPerguntados->setObjectName(QStringLiteral("lblNaoPerguntados"));
    btnClienteAceita = new QPushButton(QStringLiteral("Cliente aceita lembretes"), this);
    btnClienteAceita->setObjectName(QStringLiteral("btnClienteAceita"));
    connect(btnClienteAceita, &QPushButton::clicked, this, [this] { GravarConsentimentoSelecionado(csAceita); });
    btnClienteRecusa = new QPushButton(QStringLiteral("Cliente recusa lembretes"), this);
    btnClienteRecusa->setObjectName(QStringLiteral("btnClienteRecusa"));
    connect(btnClienteRecusa, &QPushButton::clicked, this, [this] { GravarConsentimentoSelecionado(csRecusa); });
    // Moving to another row changes whose answer the buttons would store, so their state follows
    // the current cell.
    connect(tblLembretes, &QTableWidget::currentCellChanged, this, &TfLembretes::HabilitarConsentimento);
    // The reason of a refusal is read whole in the situation column.
    tblLembretes->setColumnWidth(
        ccSituacao, std::max(tblLembretes->columnWidth(ccSituacao),
                             tblLembretes->fontMetrics().horizontalAdvance(MotivoSemLembrete(csRecusa)) + 16));

    auto *linha = new QHBoxLayout;
    linha->addWidget(lblNaoPerguntados, 1);
    for (QPushButton *b : {btnClienteAceita, btnClienteRecusa}) {
        b->setAutoDefault(false);
        linha->addWidget(b);
    }
    return linha;
}

const TCliente *TfLembretes::ClienteSelecionado() const
{
    const int linha = tblLembretes->currentRow();
    if (linha < 0 || linha >= FLinhas.size())
        return nullptr;
    const TVisita &v = FAgenda.Visitas()[FLinhas[linha]];
    return FContatos.Cliente(v);
}

// Disables the button of the answer already stored, so a client with neither answer has both
// enabled. A row whose client is not in the register has both disabled and a tooltip giving the
// reason; with no row the tooltip is empty.
void TfLembretes::HabilitarConsentimento()
{
    const bool linha = tblLembretes->currentRow() >= 0 && tblLembretes->currentRow() < FLinhas.size();
    const TCliente *cliente = ClienteSelecionado();
    const QString avulso = linha && !cliente ? QStringLiteral("Este cliente não está no cadastro de clientes.")
                                             : QString();
    btnClienteAceita->setEnabled(cliente && cliente->Consentimento != csAceita);
    btnClienteRecusa->setEnabled(cliente && cliente->Consentimento != csRecusa);
    for (QPushButton *b : {btnClienteAceita, btnClienteRecusa})
        b->setToolTip(avulso);
}

void TfLembretes::GravarConsentimentoSelecionado(TConsentimento novo)
{
    const TCliente *selecionado = ClienteSelecionado();
    if (!selecionado)
        return;
    // The book position is kept because the refill below rebuilds the rows, and the same
    // appointment may come back on another one.
    const int indice = FLinhas[tblLembretes->currentRow()];
    // A copy to work on: the selected entry is const and the register is read again below.
    TCliente cliente = *selecionado;
    // Handlers are tried in order, so the case of a record changed elsewhere stands before the
    // general one and gets its own advice.
    try {
        GravarConsentimento(cliente, novo);
    } catch (const ErroAgendaDesatualizada &) {
        ExibirMensagem(this,
                       QStringLiteral("Este cliente foi alterado em outro computador. A lista foi lida de novo: "
                                      "confira o cliente e tente outra vez."),
                       mtAviso, mbOK);
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, QStringLiteral("Não foi possível gravar o consentimento do cliente.\n") + erro.Mensagem(),
                       mtErro, mbOK);
    }
    // Runs after success and failure alike, so the row shows the answer the register holds, not
    // the one attempted.
    Preencher();
    // Puts the selection back on the same appointment. The result is -1 when it is no longer
    // listed, for instance when the refill failed and left the list empty.
    const int linha = int(FLinhas.indexOf(indice));
    if (linha >= 0)
        tblLembretes->setCurrentCell(linha, ccCliente);
}
