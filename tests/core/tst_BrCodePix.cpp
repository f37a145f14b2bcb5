#include "core/BrCodePix.h"
#include "core/ErroAgenda.h"

#include <QMap>
#include <QTest>

namespace {

// Prices are counted in ten-thousandths.
constexpr qint64 Real = 10000;

// The fields of an EMV text by id; the templates 26 and 62 also by "26.01"
// and "62.05". Fails the test when a declared length does not match.
QMap<QString, QString> Campos(const QString &texto, const QString &prefixo = {})
{
    // A field is a two-character id, a two-digit length and the value: "5802BR" reads as id 58,
    // length 2, value "BR".
    QMap<QString, QString> campos;
    qsizetype i = 0;
    while (i < texto.size()) {
        // An empty map signals a malformed text, and montar fails on it. When only a template's
        // inside is malformed, its "26.xx" or "62.xx" ids go missing and the comparison of ids
        // fails instead.
        if (i + 4 > texto.size()) {
            qWarning("campo truncado em %lld", qlonglong(i));
            return {};
        }
        const QString id = prefixo + texto.mid(i, 2);
        bool numero = false;
        const int tamanho = texto.mid(i + 2, 2).toInt(&numero);
        // The bounds check is needed because mid() would quietly return a shorter value when the
        // declared length runs past the end.
        if (!numero || i + 4 + tamanho > texto.size()) {
            qWarning("tamanho inválido no campo %s", qPrintable(id));
            return {};
        }
        campos[id] = texto.mid(i + 4, tamanho);
        // The inner call prefixes its ids, so a nested "01" becomes "26.01". A prefixed id never
        // equals "26" or "62", which stops the recursion after one level.
        if (id == u"26" || id == u"62")
            campos.insert(Campos(campos[id], id + u'.'));
        i += 4 + tamanho;
    }
    return campos;
}

// Gives the refusal's sentence, or an empty text when the action went through. Other exceptions
// are not caught and fail the test.
QString Erro(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const ErroAgenda &erro) {
        return erro.Mensagem();
    }
    return {};
}

} // namespace

class tst_BrCodePix : public QObject {
    Q_OBJECT

private slots:
    void crc_data();
    void crc();
    void exemploPublicado();
    void montar_data();
    void montar();
    void chaves_data();
    void chaves();
    void recusas_data();
    void recusas();
};

void tst_BrCodePix::crc_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("crc");

    // The usual check input for CRC algorithms. It tells apart variants that share a polynomial
    // but start from another value: starting from zero would give 31C3 here.
    QTest::newRow("valor de conferência do algoritmo") << QStringLiteral("123456789") << QStringLiteral("29B1");
    // Published codes: each one's last four characters are the CRC of all before them.
    const QString publicados[] = {
        QStringLiteral("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
                       "5913Fulano de Tal6008BRASILIA62070503***63041D3D"),
        QStringLiteral("00020104141234567890123426580014BR.GOV.BCB.PIX0136123e4567-e12b-12d1-a456-42665544000027300012"
                       "BR.COM.OUTRO011001234567895204000053039865406123.455802BR5917NOME DO RECEBEDOR6008BRASILIA610870"
                       "07490062190515RP12345678-201980390012BR.COM.OUTRO01190123.ABCD.3456.WXYZ6304AD38"),
        QStringLiteral("00020126330014BR.GOV.BCB.PIX01115794666323452040000530398654041.005802BR5925CLENILTON CRUZ DE "
                       "ALENCAR6006MANAUS62070503***6304FA88"),
        QStringLiteral("00020101021226770014BR.GOV.BCB.PIX2555pix.example.com/qr/93598be0-1bd0-4997-8318-81776a1d8a99"
                       "5204000053039865802BR5907EMPRESA6009SAO PAULO62070503***6304EEAB"),
    };
    // Cutting four characters leaves the closing "6304" in place, because the CRC also covers its
    // own id and length. The four cut off are both the expected value and the row's name.
    for (const QString &codigo : publicados)
        QTest::addRow("publicado %s", qPrintable(codigo.right(4))) << codigo.chopped(4) << codigo.right(4);
}

void tst_BrCodePix::crc()
{
    QFETCH(QString, texto);
    QFETCH(QString, crc);
    // The zero padding to four digits matters for a CRC below 1000 hexadecimal, which would
    // otherwise come out too short.
    QCOMPARE(QStringLiteral("%1").arg(Crc16Pix(texto.toLatin1()), 4, 16, QLatin1Char('0')).toUpper(), crc);
}

// The published example of a code without an amount, built from its data.
void tst_BrCodePix::exemploPublicado()
{
    // No amount is given, so the expected text goes from 5303986 straight to 5802BR without a
    // field 54. The empty identifier becomes "***", inside 62 as 0503***.
    const TCobrancaPix cobranca{.Chave = QStringLiteral("123e4567-e12b-12d1-a456-426655440000"),
                                .Recebedor = QStringLiteral("Fulano de Tal"),
                                .Cidade = QStringLiteral("BRASILIA"),
                                .Identificador = {}};
    QCOMPARE(BrCodePix(cobranca), QStringLiteral("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-42665544000052"
                                                 "04000053039865802BR5913Fulano de Tal6008BRASILIA62070503***63041D3D"));
}

void tst_BrCodePix::montar_data()
{
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("recebedor");
    QTest::addColumn<QString>("cidade");
    QTest::addColumn<qint64>("valor");
    QTest::addColumn<QString>("identificador");
    // What the code carries: the key, name, city, amount (empty: no field 54) and txid.
    QTest::addColumn<QStringList>("campos");

    // Real / 100 is 100 ten-thousandths, written 0.01. Without accents the city has 16 characters
    // and loses the last one to the limit of 15; the identifier keeps only its letters and digits.
    QTest::newRow("acentos e um centavo")
        << QStringLiteral("12345678909") << QStringLiteral("José Ação Ltda") << QStringLiteral("São João del-Rei")
        << Real / 100 << QStringLiteral("OS-12/3")
        << QStringList{"12345678909", "Jose Acao Ltda", "Sao Joao del-Re", "0.01", "OS123"};
    // 65 characters plus the 12 of "@exemplo.com" make 77, the longest key. Template 26 then holds
    // 18 characters for its first field and 81 for the key, 99 in all, the most a two-digit length
    // can declare.
    const QString chave77 = QString(65, u'a') + QStringLiteral("@exemplo.com");
    QTest::newRow("todos os campos no limite")
        << chave77 << QString(25, u'N') + QStringLiteral("cortado") << QString(15, u'C') + QStringLiteral("cortada")
        << 9999999 * Real / 100 << QString(25, u'T') + QStringLiteral("cortado")
        << QStringList{chave77, QString(25, u'N'), QString(15, u'C'), "99999.99", QString(25, u'T')};
    // The cut at 25 falls just after the space that follows the 24 letters, so the space has to go
    // too and 24 characters remain.
    QTest::newRow("corte não deixa branco no fim")
        << QStringLiteral("+5511987654321") << QString(24, u'N') + QStringLiteral(" Ltda") << QStringLiteral("Rio")
        << 150 * Real << QString()
        << QStringList{"+5511987654321", QString(24, u'N'), "Rio", "150.00", "***"};
    // 100050 ten-thousandths are 10.005, and the half cent rounds up to 10.01.
    QTest::newRow("quatro casas arredondam como no registro")
        << QStringLiteral("11222333000181") << QStringLiteral("Oficina") << QStringLiteral("Belém") << qint64(100050)
        << QString() << QStringList{"11222333000181", "Oficina", "Belem", "10.01", "***"};
    // 9999999999.99 fills 13 characters. One cent more is the amount that recusas_data expects to
    // be refused.
    QTest::newRow("maior valor do campo")
        << QStringLiteral("11222333000181") << QStringLiteral("Oficina") << QStringLiteral("Belém")
        << 999999999999 * Real / 100 << QString()
        << QStringList{"11222333000181", "Oficina", "Belem", "9999999999.99", "***"};
    // 49 ten-thousandths round to zero cents, and the code then omits field 54 instead of carrying
    // 0.00.
    QTest::newRow("menos de meio centavo fica sem valor")
        << QStringLiteral("11222333000181") << QStringLiteral("Oficina") << QStringLiteral("Belém") << qint64(49)
        << QString() << QStringList{"11222333000181", "Oficina", "Belem", "", "***"};
}

void tst_BrCodePix::montar()
{
    QFETCH(QString, chave);
    QFETCH(QString, recebedor);
    QFETCH(QString, cidade);
    QFETCH(qint64, valor);
    QFETCH(QString, identificador);
    QFETCH(QStringList, campos);

    const QString codigo = BrCodePix({chave, recebedor, cidade, valor, identificador});
    // The values are given by position, so they must follow the member order of TCobrancaPix, with
    // the amount before the identifier.
    const QMap<QString, QString> lidos = Campos(codigo);
    QVERIFY2(!lidos.isEmpty(), qPrintable(codigo));
    // QMap returns its keys sorted, so this list must be sorted as well. Comparing whole lists
    // catches an extra field as well as a missing one, but says nothing of the order in the code.
    QStringList ids{"00", "26", "26.00", "26.01", "52", "53", "54", "58", "59", "60", "62", "62.05", "63"};
    if (campos[3].isEmpty())
        ids.removeOne(QStringLiteral("54"));
    QCOMPARE(lidos.keys(), ids);
    QCOMPARE(lidos["00"], QStringLiteral("01"));
    QCOMPARE(lidos["26.00"], QStringLiteral("br.gov.bcb.pix"));
    // value() gives an empty text when field 54 is absent, which matches the empty amount in the
    // row.
    QCOMPARE((QStringList{lidos["26.01"], lidos["59"], lidos["60"], lidos.value("54"), lidos["62.05"]}), campos);
    QCOMPARE(lidos["52"], QStringLiteral("0000"));
    QCOMPARE(lidos["53"], QStringLiteral("986"));
    QCOMPARE(lidos["58"], QStringLiteral("BR"));
    // Computes the CRC again over everything before the last four characters, so a field changed
    // after the CRC was taken would show.
    QCOMPARE(QStringLiteral("%1").arg(Crc16Pix(codigo.chopped(4).toLatin1()), 4, 16, QLatin1Char('0')).toUpper(),
             lidos["63"]);
}

void tst_BrCodePix::chaves_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("chave"); // empty when refused
    QTest::addColumn<QString>("erro");  // a part of the refusal's sentence

    QTest::newRow("e-mail em minúsculas") << QStringLiteral(" Fulano@Exemplo.com.BR ")
                                          << QStringLiteral("fulano@exemplo.com.br") << QString();
    QTest::newRow("CPF pontuado") << QStringLiteral("123.456.789-09") << QStringLiteral("12345678909") << QString();
    QTest::newRow("CNPJ pontuado") << QStringLiteral("11.222.333/0001-81") << QStringLiteral("11222333000181")
                                   << QString();
    QTest::newRow("celular com separadores") << QStringLiteral("+55 (11) 98765-4321")
                                             << QStringLiteral("+5511987654321") << QString();
    QTest::newRow("chave aleatória") << QStringLiteral("123E4567-E12B-12D1-A456-426655440000")
                                     << QStringLiteral("123e4567-e12b-12d1-a456-426655440000") << QString();

    QTest::newRow("vazia") << QStringLiteral("  ") << QString() << QStringLiteral("Informe");
    // The right check digits for 123.456.789 are 09, so only the last digit is wrong.
    QTest::newRow("CPF com dígito errado") << QStringLiteral("123.456.789-00") << QString() << QStringLiteral("CPF");
    // Eleven bare digits may be a CPF or a mobile number. They are read as a CPF, these fail its
    // check digits, and the sentence must therefore mention +55.
    QTest::newRow("celular sem +55 é lido como CPF") << QStringLiteral("11987654321") << QString()
                                                     << QStringLiteral("+55");
    // Repeated digits satisfy the check-digit sums (both give 1 here), so this refusal needs a
    // rule of its own.
    QTest::newRow("CPF de um dígito repetido") << QStringLiteral("111.111.111-11") << QString()
                                               << QStringLiteral("CPF");
    QTest::newRow("CNPJ com dígito errado") << QStringLiteral("11.222.333/0001-82") << QString()
                                            << QStringLiteral("CNPJ");
    QTest::newRow("celular de outro país") << QStringLiteral("+1 555 123 4567") << QString() << QStringLiteral("+55");
    // Only ten digits follow +55; the accepted mobile number above has eleven.
    QTest::newRow("telefone fixo") << QStringLiteral("+55 11 3456-7890") << QString() << QStringLiteral("+55");
    QTest::newRow("e-mail sem domínio") << QStringLiteral("fulano@") << QString() << QStringLiteral("e-mail");
    QTest::newRow("e-mail com dois @") << QStringLiteral("a@b@c.com") << QString() << QStringLiteral("e-mail");
    // 66 plus 12 characters, one above the limit.
    QTest::newRow("e-mail com 78 caracteres") << QString(66, u'a') + QStringLiteral("@exemplo.com") << QString()
                                              << QStringLiteral("77");
    QTest::newRow("texto qualquer") << QStringLiteral("minha chave") << QString() << QStringLiteral("aleatória");
}

void tst_BrCodePix::chaves()
{
    QFETCH(QString, texto);
    QFETCH(QString, chave);
    QFETCH(QString, erro);
    // Stays empty when ChavePix throws, as the rows of refused keys expect.
    QString normalizada;
    const QString mensagem = Erro([&] { normalizada = ChavePix(texto); });
    QCOMPARE(normalizada, chave);
    // The two cases are kept apart because contains() with an empty text is true for every
    // message, so an unexpected refusal would pass.
    QVERIFY2(erro.isEmpty() ? mensagem.isEmpty() : mensagem.contains(erro), qPrintable(mensagem));
}

void tst_BrCodePix::recusas_data()
{
    QTest::addColumn<QString>("recebedor");
    QTest::addColumn<QString>("cidade");
    QTest::addColumn<qint64>("valor");
    QTest::addColumn<QString>("erro");

    // None of these characters has a Latin form to keep, so the name ends up empty and is refused
    // like a missing one.
    QTest::newRow("nome sem letra latina") << QStringLiteral("東京") << QStringLiteral("Rio") << Real
                                           << QStringLiteral("nome");
    QTest::newRow("sem cidade") << QStringLiteral("Oficina") << QStringLiteral(" ") << Real
                                << QStringLiteral("cidade");
    QTest::newRow("valor negativo") << QStringLiteral("Oficina") << QStringLiteral("Rio") << -Real
                                    << QStringLiteral("negativo");
    // 10000000000.00 needs 14 characters, one more than the largest amount accepted in
    // montar_data.
    QTest::newRow("valor além do campo") << QStringLiteral("Oficina") << QStringLiteral("Rio")
                                         << 10000000000 * Real << QStringLiteral("grande demais");
}

void tst_BrCodePix::recusas()
{
    QFETCH(QString, recebedor);
    QFETCH(QString, cidade);
    QFETCH(qint64, valor);
    QFETCH(QString, erro);
    // The key is a valid CPF, so a refusal can only come from the name, the city or the amount.
    const QString mensagem = Erro([&] { BrCodePix({QStringLiteral("12345678909"), recebedor, cidade, valor, {}}); });
    // erro is filled in every row, so a code that is accepted, leaving the message empty, fails
    // here.
    QVERIFY2(mensagem.contains(erro), qPrintable(mensagem));
}

// Creates no application object; these tests only work on text and numbers.
QTEST_APPLESS_MAIN(tst_BrCodePix)
#include "tst_BrCodePix.moc"
