#include "core/ErroAgenda.h"
#include "core/ModeloLembrete.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const TCamposLembrete Campos{
    QStringLiteral("Ana {hora} & Cia"), QStringLiteral("segunda-feira, 16/12/2024"), QStringLiteral("09:00"),
    QStringLiteral("Banho"), QStringLiteral("No estabelecimento"), QStringLiteral("Pet Feliz"), QStringLiteral("Bia"),
};

void Escrever(const QString &arquivo, const QByteArray &conteudo)
{
    // Opened without QIODevice::Text, so CR LF and malformed bytes reach the disk as given. The
    // file is closed when `f` goes out of scope, before the caller reads it.
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

} // namespace

class tst_ModeloLembrete : public QObject {
    Q_OBJECT

private slots:
    void preencher_data();
    void preencher();
    void camposDoAtendimento();
    void lerArquivo_data();
    void lerArquivo();
    void gravarELer();
    void gravarFalhaMantemAnterior();
};

void tst_ModeloLembrete::preencher_data()
{
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QString>("texto");

    QTest::newRow("todos") << "{cliente}|{dia}|{hora}|{servico}|{local}|{empresa}|{profissional}"
        << "Ana {hora} & Cia|segunda-feira, 16/12/2024|09:00|Banho|No estabelecimento|Pet Feliz|Bia";
    QTest::newRow("repetido") << "{hora} ou {hora}" << "09:00 ou 09:00";
    QTest::newRow("desconhecido") << "{nome} às {hora} {" << "{nome} às 09:00 {";
    QTest::newRow("chave dupla") << "{{servico}}" << "{Banho}";
    QTest::newRow("maiúsculas não são campo") << "{Cliente}" << "{Cliente}";
    QTest::newRow("sem campos") << "Até amanhã!" << "Até amanhã!";
}

void tst_ModeloLembrete::preencher()
{
    QFETCH(QString, modelo);
    QFETCH(QString, texto);
    QCOMPARE(PreencherLembrete(modelo, Campos), texto);
}

void tst_ModeloLembrete::camposDoAtendimento()
{
    TVisita v;
    v.Cliente = QStringLiteral("Bia");
    v.Servico = QStringLiteral("Tosa");
    v.Dia = QDate(2024, 12, 21);
    v.Inicio = 14 * 60 + 5;
    v.TipoAtendimento = taVisitaExterna;
    v.Endereco = QStringLiteral("Rua das Flores, 10");
    const QString texto = PreencherLembrete(ModeloLembretePadrao(), CamposLembrete(v, QStringLiteral("Pet Feliz"), QStringLiteral("Bia")));
    QCOMPARE(texto, QStringLiteral("Olá, Bia!\nLembramos do seu atendimento de Tosa:\n"
                                   "sábado, 21/12/2024, às 14:05\nLocal: Rua das Flores, 10\n\nPet Feliz"));
}

void tst_ModeloLembrete::lerArquivo_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("modelo");

    const QString padrao = ModeloLembretePadrao();
    // After C++ escaping the file holds a backslash and an `n`, then two backslashes. Reading
    // turns the first pair into a line break and the second into one backslash.
    QTest::newRow("gravado") << QByteArray("[Lembrete]\nModelo=Oi {cliente}\\nAté \\\\o/\n") << "Oi {cliente}\nAté \\o/";
    QTest::newRow("fim de linha windows") << QByteArray("[Lembrete]\r\nModelo=Oi\r\n") << "Oi";
    QTest::newRow("outra seção") << QByteArray("[Outra]\nModelo=Oi\n") << padrao;
    QTest::newRow("sem chave") << QByteArray("[Lembrete]\n") << padrao;
    QTest::newRow("vazio") << QByteArray("[Lembrete]\nModelo=\n") << padrao;
    // The byte E1 followed by a line end is not valid UTF-8. The default template is returned, not
    // a text with replacement characters.
    QTest::newRow("utf-8 inválido") << QByteArray("[Lembrete]\nModelo=Ol\xe1\n") << padrao;
    // The length is given because the first byte is zero; without it QByteArray would stop there
    // and the row would test an empty file.
    QTest::newRow("binário") << QByteArray("\x00\x01\x02", 3) << padrao;
}

void tst_ModeloLembrete::lerArquivo()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, modelo);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Lembretes.ini"));
    QCOMPARE(LerModeloLembrete(arquivo), ModeloLembretePadrao()); // missing
    Escrever(arquivo, conteudo);
    QCOMPARE(LerModeloLembrete(arquivo), modelo);
}

void tst_ModeloLembrete::gravarELer()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Lembretes.ini"));
    // Gathers what could break a one-line value: a character beyond the 16-bit range, a typed
    // backslash and `n` that is not a line break, a CR LF, and lines that look like a section and
    // a key.
    const QString modelo = QString::fromUtf8("Olá {cliente} \xF0\x9F\x98\x80\n\\n não é quebra\r\n[Lembrete]\nModelo=x");
    GravarModeloLembrete(arquivo, modelo);
    QCOMPARE(LerModeloLembrete(arquivo), modelo);

    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bruto = f.readAll();
    QVERIFY(bruto.startsWith("[Lembrete]\nModelo=Ol\xc3\xa1 {cliente}"));
    // One line end closes the section line and one closes the value. The template's own line
    // breaks must therefore be escaped, or its `[Lembrete]` line would be read as a section.
    QCOMPARE(bruto.count('\n'), 2);
}

void tst_ModeloLembrete::gravarFalhaMantemAnterior()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Lembretes.ini"));
    // The folder `falta` does not exist, so the save has to report the failure by throwing.
    QVERIFY_THROWS_EXCEPTION(ErroAgenda, GravarModeloLembrete(pasta.filePath(QStringLiteral("falta/x.ini")),
                                                               QStringLiteral("Primeiro")));
    GravarModeloLembrete(arquivo, QStringLiteral("Primeiro"));
    // A folder that cannot take the temporary file: the write fails before
    // anything replaces the saved template.
    QVERIFY(QFile::setPermissions(pasta.path(), QFile::ReadOwner | QFile::ExeOwner));
    if (QFileInfo(pasta.path()).isWritable())
        QSKIP("running with rights that ignore folder permissions");
    QVERIFY_THROWS_EXCEPTION(ErroAgenda, GravarModeloLembrete(arquivo, QStringLiteral("Segundo")));
    // Write permission comes back before the checks, so that QTemporaryDir can delete its contents
    // even if one of them fails.
    QFile::setPermissions(pasta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(LerModeloLembrete(arquivo), QStringLiteral("Primeiro"));
    // The failed save must leave no temporary file beside the template.
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("Lembretes.ini")});
}

// The .moc include carries the meta-object code of a Q_OBJECT class declared in a .cpp, so it has
// to follow the class.
QTEST_APPLESS_MAIN(tst_ModeloLembrete)
#include "tst_ModeloLembrete.moc"
