#include "forms/Adm_RegistroTratamento.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/FilhoPorNome.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

TLinhaTratamento Linha(qint32 id, const QDateTime &momento, TOperacaoTratamento operacao, const QString &descricao,
                       const QString &usuario = QStringLiteral("SYSDBA"))
{
    return {id, momento, operacao, descricao, usuario};
}

const QDateTime Manha(QDate(2026, 12, 7), QTime(9, 5, 30));

// As the store gives them: oldest first. Lines 2 and 3 share a moment
// (written in one transaction).
const TRegistroTratamento Registro{
    Linha(1, Manha.addDays(-3), otConsentimento,
          QStringLiteral("Cliente 42: consentimento para lembretes alterado de Não perguntado para Recusa.")),
    Linha(2, Manha, otExportacao, QStringLiteral("Cliente 7: dados exportados."), QStringLiteral("ANA")),
    Linha(3, Manha, otAnonimizacao, QStringLiteral("=Cliente 7; anonimizado")),
};

// Every cell of the column needs an item, as item() returns null for a cell that was never set.
QStringList Coluna(const QTableWidget *tabela, int coluna)
{
    QStringList textos;
    for (int r = 0; r < tabela->rowCount(); ++r)
        textos << tabela->item(r, coluna)->text();
    return textos;
}

} // namespace

class tst_Adm_RegistroTratamento : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls this before each test. Replacing the presenter drops the messages and
        // queued files of the previous one, before it is installed again.
        FApresentador = TApresentadorFila();
        FInstalado = std::make_unique<TApresentadorInstalado>(FApresentador);
    }
    void cleanup() { FInstalado.reset(); }

    void recentesPrimeiro();
    void exportarCsv();
    void vazio();

private:
    TApresentadorFila FApresentador;
    // Declared after the presenter it is built on, so it is destroyed first.
    std::unique_ptr<TApresentadorInstalado> FInstalado;
};

// Newest first, lines of one moment by the order they were written,
// reversed; the user as the store names it.
void tst_Adm_RegistroTratamento::recentesPrimeiro()
{
    TfRegistroTratamento janela(nullptr, Registro);
    const auto *tabela = Filho<QTableWidget>(&janela, "tblRegistro");
    QCOMPARE(Coluna(tabela, 0), (QStringList{"07/12/2026 09:05:30", "07/12/2026 09:05:30", "04/12/2026 09:05:30"}));
    QCOMPARE(Coluna(tabela, 1), (QStringList{"Anonimização", "Exportação de dados", "Consentimento"}));
    // The oldest line, first in the log, ends in the last row.
    QCOMPARE(Coluna(tabela, 2)[2], Registro[0].Descricao);
    QCOMPARE(Coluna(tabela, 3), (QStringList{"SYSDBA", "ANA", "SYSDBA"}));
    QCOMPARE(Filho<QLabel>(&janela, "lblResumo")->text(),
             QStringLiteral("3 registros, do mais recente ao mais antigo."));
}

// The file holds the lines as listed; a description that a spreadsheet would
// run as a formula is shown as text, and the moment stays a value.
void tst_Adm_RegistroTratamento::exportarCsv()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("registro"));
    // The name has no extension; the export must add ".csv" itself, and the message must show the
    // full name.
    FApresentador.Arquivos.enqueue(arquivo);
    TfRegistroTratamento janela(nullptr, Registro);
    QTest::mouseClick(Filho<QPushButton>(&janela, "btnExportarCsv"), Qt::LeftButton);
    QCOMPARE(FApresentador.TitulosPickers, QStringList{"Exportar CSV"});
    QCOMPARE(FApresentador.Mensagens.last().texto,
             QStringLiteral("Planilha salva em:\n") + QDir::toNativeSeparators(arquivo + QStringLiteral(".csv")));
    QFile csv(arquivo + QStringLiteral(".csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The description starting with "=" gets an apostrophe in front, and is then quoted because it
    // contains a semicolon. The other descriptions have neither and are written bare.
    QCOMPARE(csv.readAll(),
             QStringLiteral("\uFEFFData e hora;Operação;Descrição;Usuário\r\n"
                            "07/12/2026 09:05:30;Anonimização;\"'=Cliente 7; anonimizado\";SYSDBA\r\n"
                            "07/12/2026 09:05:30;Exportação de dados;Cliente 7: dados exportados.;ANA\r\n"
                            "04/12/2026 09:05:30;Consentimento;Cliente 42: consentimento para lembretes alterado de "
                            "Não perguntado para Recusa.;SYSDBA\r\n")
                 .toUtf8());
}

// With an empty log the summary is a sentence of its own instead of a count of zero, and there is
// nothing to export.
void tst_Adm_RegistroTratamento::vazio()
{
    TfRegistroTratamento janela(nullptr, {});
    QCOMPARE(Filho<QTableWidget>(&janela, "tblRegistro")->rowCount(), 0);
    QVERIFY(!Filho<QPushButton>(&janela, "btnExportarCsv")->isEnabled());
    QCOMPARE(Filho<QLabel>(&janela, "lblResumo")->text(), QStringLiteral("Nenhum tratamento de dados registrado."));
}

QTEST_MAIN(tst_Adm_RegistroTratamento)
#include "tst_Adm_RegistroTratamento.moc"
