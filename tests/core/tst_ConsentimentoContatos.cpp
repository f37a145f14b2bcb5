#include "core/ConsentimentoContatos.h"
#include "core/IdentidadeCliente.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QTest>

namespace {

const QDate Dia(2026, 12, 7);

// Each client's own telephone, by the first letter of the name: "Ana" and
// "Ana Paula" share one.
QString TelefoneDe(const QString &nome)
{
    return QStringLiteral("(11) 9%1-0000").arg(int(NomeDobrado(nome).at(0).unicode()), 4, 10, QLatin1Char('0'));
}
const QString Telefone = TelefoneDe(QStringLiteral("Ana"));

TCliente Cliente(const QString &nome, qint16 consentimento, bool excluido = false, qint32 id = 1)
{
    TCliente c;
    c.ID = id;
    c.Nome = nome;
    c.Telefone = TelefoneDe(nome);
    c.Ativo = !excluido;
    c.Excluido = excluido;
    c.Consentimento = TConsentimento(consentimento);
    return c;
}

TVisita Atendimento(const QString &cliente, const QString &telefone = {}, qint32 idCliente = 0)
{
    TVisita v = VisitaDeTeste(cliente, Dia, H(9), H(10));
    v.Telefone = telefone.isEmpty() ? TelefoneDe(cliente) : telefone;
    v.IdCliente = idCliente;
    return v;
}

} // namespace

class tst_ConsentimentoContatos : public QObject {
    Q_OBJECT

private slots:
    void portao_data();
    void portao();
    void porChave_data();
    void porChave();
    void cadastroRepetido_data();
    void cadastroRepetido();
    void naoPerguntados();
};

// Whether a reminder may go to an appointment's client, as the register
// holds the client's answer.
void tst_ConsentimentoContatos::portao_data()
{
    QTest::addColumn<qint16>("guardado"); // the register's code for "Ana"
    QTest::addColumn<QString>("cliente"); // as the appointment names the client
    QTest::addColumn<QString>("telefone");
    QTest::addColumn<bool>("pode");
    QTest::addColumn<QString>("motivo");

    const QString recusou = QStringLiteral("Cliente recusou receber lembretes");
    const QString desconhecido = QStringLiteral("Consentimento para lembretes desconhecido no cadastro");
    QTest::newRow("recusou") << qint16(csRecusa) << "Ana" << Telefone << false << recusou;
    QTest::newRow("recusou, nome em outra caixa") << qint16(csRecusa) << "ANA" << Telefone << false << recusou;
    QTest::newRow("recusou, espaço no fim do nome") << qint16(csRecusa) << "Ana " << Telefone << false << recusou;
    QTest::newRow("recusou, telefone sem parênteses")
        << qint16(csRecusa) << "Ana" << "11 90097-0000" << false << recusou;
    QTest::newRow("recusou, nome com acento") << qint16(csRecusa) << "Âna" << Telefone << false << recusou;
    QTest::newRow("código desconhecido") << qint16(7) << "Ana" << Telefone << false << desconhecido;
    QTest::newRow("código negativo") << qint16(-1) << "Ana" << Telefone << false << desconhecido;
    QTest::newRow("aceitou") << qint16(csAceita) << "Ana" << Telefone << true << "";
    QTest::newRow("não perguntado") << qint16(csNaoPerguntado) << "Ana" << Telefone << true << "";
    QTest::newRow("não cadastrado, telefone de quem recusou")
        << qint16(csRecusa) << "Ana Paula" << Telefone << false << recusou;
    QTest::newRow("não cadastrado, telefone de quem aceitou")
        << qint16(csAceita) << "Ana Paula" << Telefone << true << "";
    QTest::newRow("não cadastrado") << qint16(csRecusa) << "Eva" << TelefoneDe("Eva") << true << "";
    QTest::newRow("mesmo nome, outro telefone") << qint16(csRecusa) << "Ana"
                                                << "(11) 91111-2222" << true << "";
}

void tst_ConsentimentoContatos::portao()
{
    QFETCH(qint16, guardado);
    QFETCH(QString, cliente);
    QFETCH(QString, telefone);
    QFETCH(bool, pode);
    QFETCH(QString, motivo);

    const TConsentimentoContatos contatos(
        {Cliente(QStringLiteral("Bia"), csRecusa), Cliente(QStringLiteral("Ana"), guardado)});
    const TVisita visita = Atendimento(cliente, telefone);
    QCOMPARE(PodeEnviarLembrete(contatos, visita), pode);
    QCOMPARE(MotivoSemLembrete(contatos.Consentimento(visita)), motivo);
}

// A linked appointment answers by its register entry, whatever the entry
// was renamed to and whatever the copies say.
void tst_ConsentimentoContatos::porChave_data()
{
    QTest::addColumn<qint32>("chave");
    QTest::addColumn<QString>("copia"); // the name the appointment copied
    QTest::addColumn<bool>("pode");
    QTest::newRow("recusou e foi renomeada") << 5 << "Ana" << false;
    QTest::newRow("aceitou, cópia igual a quem recusou") << 6 << "Caio" << true;
    QTest::newRow("chave que o cadastro não tem") << 99 << "Caio" << true;
}

void tst_ConsentimentoContatos::porChave()
{
    QFETCH(qint32, chave);
    QFETCH(QString, copia);
    QFETCH(bool, pode);
    const TConsentimentoContatos contatos({Cliente(QStringLiteral("Ana Souza"), csRecusa, false, 5),
                                           Cliente(QStringLiteral("Bia"), csAceita, false, 6),
                                           Cliente(QStringLiteral("Caio"), csRecusa, false, 7)});
    QCOMPARE(PodeEnviarLembrete(contatos, Atendimento(copia, {}, chave)), pode);
}

// A name and telephone the register holds more than once: a kept entry speaks
// for the client over a deleted one, and between alike a refusal wins.
void tst_ConsentimentoContatos::cadastroRepetido_data()
{
    QTest::addColumn<TClientes>("clientes");
    QTest::addColumn<bool>("pode");

    // The kept entry comes last here and first in the next row, so neither "first entry wins" nor
    // "last entry wins" can pass both.
    QTest::newRow("excluído recusou, atual aceita")
        << TClientes{Cliente("Ana", csRecusa, true), Cliente("Ana", csAceita)} << true;
    QTest::newRow("atual recusou, excluído aceitou")
        << TClientes{Cliente("Ana", csRecusa), Cliente("Ana", csAceita, true)} << false;
    // "Ana" and "ana" are one client, as letter case does not count, so the later refusal
    // overrides the acceptance.
    QTest::newRow("dois atuais, o segundo recusou")
        << TClientes{Cliente("Ana", csAceita), Cliente("ana", csRecusa)} << false;
    // With no kept entry beside it, the deleted one still speaks for the client and its refusal
    // holds.
    QTest::newRow("só o excluído, que recusou") << TClientes{Cliente("Ana", csRecusa, true)} << false;
}

void tst_ConsentimentoContatos::cadastroRepetido()
{
    QFETCH(TClientes, clientes);
    QFETCH(bool, pode);
    QCOMPARE(PodeEnviarLembrete(TConsentimentoContatos(clientes), Atendimento(QStringLiteral("Ana"))), pode);
}

// Registered clients never asked, each once however many appointments it has;
// a one-off name is not in the register and is not counted.
void tst_ConsentimentoContatos::naoPerguntados()
{
    const TConsentimentoContatos contatos(
        {Cliente("Ana", csNaoPerguntado), Cliente("Bia", csAceita), Cliente("Caio", csRecusa), Cliente("Davi", 0)});
    // The index lists below point into this list: 0 and 2 are the same Ana, 4 is the unregistered
    // Eva, 5 is Davi.
    const TVisitas visitas{Atendimento("Ana"),  Atendimento("Bia"), Atendimento("ANA"),
                           Atendimento("Caio"), Atendimento("Eva"), Atendimento("Davi")};
    QCOMPARE(ClientesNaoPerguntados(contatos, visitas, {0, 1, 2, 3, 4}), 1);
    // Index 5 adds Davi, whose stored 0 counts as not asked, so the count goes from 1 to 2.
    QCOMPARE(ClientesNaoPerguntados(contatos, visitas, {0, 1, 2, 3, 4, 5}), 2);
    QCOMPARE(ClientesNaoPerguntados(contatos, visitas, {1, 3, 4}), 0);
}

QTEST_APPLESS_MAIN(tst_ConsentimentoContatos)
#include "tst_ConsentimentoContatos.moc"
