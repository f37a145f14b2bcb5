#include "forms/Adm_RegistroTratamento.h"

#include "core/ArquivoAtomico.h"
#include "core/Csv.h"
#include "core/Relogio.h"
#include "forms/ExportacaoArquivo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The values index Titulos, larguras and the list Textos returns, so a new column needs an entry
// at the same position in each, and its own cell in ExportarCsv. ccTotal stays last because it is
// the number of columns.
enum TColuna { ccMomento, ccOperacao, ccDescricao, ccUsuario, ccTotal };

const char *const Titulos[ccTotal] = {"Data e hora", "Operação", "Descrição", "Usuário"};

QString TextoMomento(const QDateTime &momento)
{
    return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Must give ccTotal texts in the order of TColuna: the constructor reads the list by column
// number, and a shorter one would be indexed out of range.
QStringList Textos(const TLinhaTratamento &l)
{
    return {TextoMomento(l.Momento), TextoDaOperacao(l.Operacao), l.Descricao, l.Usuario};
}

} // namespace

TfRegistroTratamento::TfRegistroTratamento(QWidget *dono, TRegistroTratamento linhas)
    : QDialog(dono), FLinhas(std::move(linhas))
{
    setObjectName(QStringLiteral("TfRegistroTratamento"));
    setWindowTitle(QStringLiteral("Registro de tratamento de dados"));
    // A dialog is a window of its own and by default does not inherit its parent's font, so the
    // font is copied; `dono` may be null.
    if (dono)
        setFont(dono->font());
    resize(1140, 480);

    // Newest first: what was done last is what one looks for; lines of the
    // same moment keep the order they were written in, reversed with it.
    std::stable_sort(FLinhas.begin(), FLinhas.end(), [](const TLinhaTratamento &a, const TLinhaTratamento &b) {
        return a.Momento != b.Momento ? a.Momento > b.Momento : a.ID > b.ID;
    });

    tblRegistro = new QTableWidget(int(FLinhas.size()), ccTotal, this);
    tblRegistro->setObjectName(QStringLiteral("tblRegistro"));
    QStringList titulos;
    for (const char *t : Titulos)
        titulos << QString::fromUtf8(t);
    tblRegistro->setHorizontalHeaderLabels(titulos);
    tblRegistro->verticalHeader()->hide();
    tblRegistro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblRegistro->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblRegistro->setSelectionMode(QAbstractItemView::SingleSelection);
    tblRegistro->setWordWrap(false);
    tblRegistro->horizontalHeader()->setSectionResizeMode(ccDescricao, QHeaderView::Stretch);
    // A width of 0 means "do not set": ccDescricao stretches over the space the other three
    // columns leave.
    const int larguras[ccTotal] = {160, 160, 0, 120};
    for (int c = 0; c < ccTotal; ++c)
        if (larguras[c] > 0)
            tblRegistro->setColumnWidth(c, larguras[c]);
    for (int linha = 0; linha < FLinhas.size(); ++linha) {
        const QStringList textos = Textos(FLinhas[linha]);
        for (int c = 0; c < ccTotal; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // With word wrap off, a text wider than its column is cut short; the tooltip shows it
            // whole.
            item->setToolTip(textos[c]);
            tblRegistro->setItem(linha, c, item);
        }
    }
    tblRegistro->resizeRowsToContents();

    lblResumo = new QLabel(this);
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    lblResumo->setText(FLinhas.isEmpty() ? QStringLiteral("Nenhum tratamento de dados registrado.")
                       : FLinhas.size() == 1
                           ? QStringLiteral("1 registro.")
                           : QStringLiteral("%1 registros, do mais recente ao mais antigo.").arg(FLinhas.size()));
    btnExportarCsv = new QPushButton(QStringLiteral("Exportar CSV"), this);
    btnExportarCsv->setObjectName(QStringLiteral("btnExportarCsv"));
    btnExportarCsv->setEnabled(!FLinhas.isEmpty());
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then start
    // an export or close the window.
    for (QPushButton *b : {btnExportarCsv, btnFechar})
        b->setAutoDefault(false);
    connect(btnExportarCsv, &QPushButton::clicked, this, &TfRegistroTratamento::ExportarCsv);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lblResumo, 1);
    rodape->addWidget(btnExportarCsv);
    rodape->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tblRegistro, 1);
    layout->addLayout(rodape);
}

void TfRegistroTratamento::ExportarCsv()
{
    QStringList cabecalho;
    for (const char *t : Titulos)
        cabecalho << QString::fromUtf8(t);
    QList<TLinhaCsv> linhas;
    linhas.reserve(FLinhas.size());
    for (const TLinhaTratamento &l : std::as_const(FLinhas)) {
        // The moment is the program's own text; the rest may hold what someone typed.
        linhas << TLinhaCsv{TCelulaCsv{TextoMomento(l.Momento), false}, CelulaTexto(TextoDaOperacao(l.Operacao)),
                            CelulaTexto(l.Descricao), CelulaTexto(l.Usuario)};
    }
    const QByteArray csv = TabelaCsv(cabecalho, linhas);
    // The lambda holds the local csv by reference, so it must not run after this method returns.
    ExportarArquivo(
        this, ExportacaoPlanilha(),
        QStringLiteral("registro-de-tratamento-%1.csv").arg(Relogio::Hoje().toString(Qt::ISODate)),
        [&csv](const QString &arquivo) { GravarArquivoAtomico(arquivo, csv, QStringLiteral("a planilha")); });
}
