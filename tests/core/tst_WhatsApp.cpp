#include "core/WhatsApp.h"

#include <QTest>
#include <QUrlQuery>

class tst_WhatsApp : public QObject {
    Q_OBJECT

private slots:
    void telefone_data();
    void telefone();
    void endereco_data();
    void endereco();
};

void tst_WhatsApp::telefone_data()
{
    QTest::addColumn<QString>("telefone");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("motivo");

    QTest::newRow("celular com máscara") << "(11) 98765-4321" << "5511987654321" << QString();
    QTest::newRow("só dígitos") << "11987654321" << "5511987654321" << QString();
    QTest::newRow("internacional") << "+55 11 98765-4321" << "5511987654321" << QString();
    QTest::newRow("prefixo 0") << "011 98765-4321" << "5511987654321" << QString();
    QTest::newRow("fixo") << "(21) 3456-7890" << "552134567890" << QString();
    QTest::newRow("espaços em volta") << "  (31) 99876-5432 " << "5531998765432" << QString();

    const QString semDdd = QStringLiteral("Telefone sem DDD");
    const QString invalido = QStringLiteral("Telefone inválido");
    QTest::newRow("celular sem ddd") << "98765-4321" << QString() << semDdd;
    QTest::newRow("fixo sem ddd") << "3456-7890" << QString() << semDdd;
    QTest::newRow("curto") << "123" << QString() << invalido;
    QTest::newRow("letras") << "telefone" << QString() << invalido;
    QTest::newRow("vazio") << "" << QString() << "Cliente sem telefone";
    QTest::newRow("só espaços") << "   " << QString() << "Cliente sem telefone";
    QTest::newRow("ddd inexistente") << "(20) 98765-4321" << QString() << invalido;
    // Without its leading 0 this has ten digits, as many as a landline with area code, so counting
    // digits alone would accept it. The next number has eleven, like a mobile.
    QTest::newRow("0800") << "0800 123 4567" << QString() << invalido;
    QTest::newRow("outro país") << "+1 650 253 0000" << QString() << invalido;
    QTest::newRow("longo demais") << "11 98765-4321 1234 5678" << QString() << invalido;
}

void tst_WhatsApp::telefone()
{
    QFETCH(QString, telefone);
    QFETCH(QString, numero);
    QFETCH(QString, motivo);
    const TNumeroWhatsApp lido = LerTelefoneWhatsApp(telefone);
    QCOMPARE(lido.Numero, numero);
    QCOMPARE(lido.Motivo, motivo);
    QCOMPARE(lido.Valido(), motivo.isEmpty());
}

void tst_WhatsApp::endereco_data()
{
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("simples") << "Olá, até amanhã!";
    QTest::newRow("quebras de linha") << "Linha 1\nLinha 2\r\nLinha 3";
    // Raw, & would split the query, # would start a fragment and + could be read as a space; the
    // literal %20 must come back as three characters.
    QTest::newRow("separadores") << "Banho & tosa #2 ?a=b+c=d %20 / ;";
    QTest::newRow("emoji") << QString::fromUtf8("Até já \xF0\x9F\x90\xB6 Conceição");
}

void tst_WhatsApp::endereco()
{
    QFETCH(QString, mensagem);
    const QUrl url = EnderecoWhatsApp(QStringLiteral("5511987654321"), mensagem);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QCOMPARE(url.host(), QStringLiteral("wa.me"));
    QCOMPARE(url.path(), QStringLiteral("/5511987654321"));
    QVERIFY(!url.hasFragment());

    // Read back the way a receiving server does: split the raw query on "&"
    // and "=", then decode.
    const QByteArray consulta = url.toEncoded(QUrl::FullyEncoded).split('?').value(1);
    // An address without a query leaves consulta empty, which still splits into one empty part, so
    // it is the check for "text=" that fails.
    const QList<QByteArray> partes = consulta.split('&');
    QCOMPARE(partes.size(), 1);
    QVERIFY(partes[0].startsWith("text="));
    // Skips the five characters of "text=". A + is not decoded to a space here, so spaces must
    // have been written as %20.
    QCOMPARE(QUrl::fromPercentEncoding(partes[0].mid(5)), mensagem);
}

QTEST_APPLESS_MAIN(tst_WhatsApp)
#include "tst_WhatsApp.moc"
