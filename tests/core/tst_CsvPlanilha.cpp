#include "core/Csv.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// The Debian interpreter, whose modules include python3-openpyxl (another
// python3 earlier in PATH may lack it).
const QString Python = QStringLiteral("/usr/bin/python3");

// Every row of the first sheet as JSON: numbers as numbers, dates in ISO form.
const QString LerPlanilha = QStringLiteral(
    "import json, sys, openpyxl\n"
    "folha = openpyxl.load_workbook(sys.argv[1]).active\n"
    "linhas = [[c.isoformat() if hasattr(c, 'isoformat') else c for c in linha]\n"
    "          for linha in folha.iter_rows(values_only=True)]\n"
    "print(json.dumps(linhas))\n");

QByteArray Executar(const QString &programa, const QStringList &argumentos, const QStringList &ambiente = {})
{
    QProcess processo;
    QProcessEnvironment variaveis = QProcessEnvironment::systemEnvironment();
    for (const QString &variavel : ambiente)
        variaveis.insert(variavel.section(u'=', 0, 0), variavel.section(u'=', 1));
    processo.setProcessEnvironment(variaveis);
    processo.start(programa, argumentos);
    // LibreOffice's first start with a new profile takes a while.
    if (!processo.waitForFinished(180000) || processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) {
        qWarning().noquote() << programa << processo.errorString() << processo.readAllStandardError();
        return {};
    }
    return processo.readAllStandardOutput();
}

} // namespace

// A file of core/Csv opened by a real spreadsheet: converted by LibreOffice
// as a Brazilian user's copy reads it, and the result read back.
class tst_CsvPlanilha : public QObject {
    Q_OBJECT

private slots:
    void abertoPorPlanilha();
};

void tst_CsvPlanilha::abertoPorPlanilha()
{
    const QString libreoffice = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    QVERIFY2(!libreoffice.isEmpty(), "libreoffice (pacote libreoffice-calc-nogui) não está instalado; "
                                     "scripts/test.sh o instala.");

    const QByteArray csv = TabelaCsv(
        {QStringLiteral("Cliente"), QStringLiteral("Valor"), QStringLiteral("Quantidade"), QStringLiteral("Data"),
         QStringLiteral("Observação")},
        {{CelulaTexto(QStringLiteral("José Conceição")), CelulaValor(12345600), CelulaInteiro(3),
          CelulaData(QDate(2026, 3, 5)), CelulaTexto(QStringLiteral("Rua A; 1\r\nfundos"))},
         {CelulaTexto(QStringLiteral("=1+1")), CelulaValor(-50000), CelulaInteiro(-2), CelulaData(QDate(2026, 12, 31)),
          CelulaTexto(QStringLiteral("Diz \"oi\""))},
         {CelulaTexto(QStringLiteral("Ana Ávila")), CelulaValor(100), CelulaInteiro(0), CelulaData(QDate(2026, 1, 15)),
          CelulaTexto(QStringLiteral(" à parte "))},
         {CelulaTexto(QStringLiteral("Último")), CelulaValor(999999900), CelulaInteiro(1234567), CelulaData(QDate()),
          CelulaTexto(QString())}});

    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    QFile arquivo(pasta.filePath(QStringLiteral("tabela.csv")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly) && arquivo.write(csv) == csv.size());
    arquivo.close();

    // A private home and profile: nothing of the machine's LibreOffice is
    // used or changed. The import options: ";" (59), '"' (34), UTF-8 (76),
    // from line 1, standard columns, Brazilian Portuguese (1046) so that the
    // comma is the decimal separator and dates are day first, quoted fields
    // not forced to text, numbers and dates recognised.
    const QString saida = Executar(
        libreoffice,
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(pasta.filePath(QStringLiteral("perfil"))).toString(),
         QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("xlsx"),
         QStringLiteral("--infilter=CSV:59,34,76,1,,1046,false,true"), QStringLiteral("--outdir"), pasta.path(),
         arquivo.fileName()},
        {QStringLiteral("HOME=") + pasta.path()});
    const QString planilha = pasta.filePath(QStringLiteral("tabela.xlsx"));
    QVERIFY2(QFile::exists(planilha), qPrintable(saida));

    const QByteArray lido = Executar(Python, {QStringLiteral("-c"), LerPlanilha, planilha});
    QVERIFY2(!lido.isEmpty(), "python3-openpyxl não leu a planilha.");
    const QJsonArray linhas = QJsonDocument::fromJson(lido).array();
    const QJsonArray esperadas = {
        QJsonArray{"Cliente", "Valor", "Quantidade", "Data", "Observação"},
        QJsonArray{"José Conceição", 1234.56, 3, "2026-03-05T00:00:00", "Rua A; 1\nfundos"},
        // The guarded text is shown as typed, apostrophe included, never run.
        QJsonArray{"'=1+1", -5, -2, "2026-12-31T00:00:00", "Diz \"oi\""},
        QJsonArray{"Ana Ávila", 0.01, 0, "2026-01-15T00:00:00", " à parte "},
        QJsonArray{"Último", 99999.99, 1234567, QJsonValue::Null, QJsonValue::Null},
    };
    QCOMPARE(linhas, esperadas);
}

QTEST_GUILESS_MAIN(tst_CsvPlanilha)
#include "tst_CsvPlanilha.moc"
