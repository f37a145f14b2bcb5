/*
 * Checks whether a reminder may go to an appointment's client, given the answer stored in the
 * client register. A list of clients is turned into a TConsentimentoContatos, which is then asked
 * about a visit by client name and telephone. PodeEnviarLembrete gives the yes or no,
 * MotivoSemLembrete the text shown for a refusal, and ClientesNaoPerguntados counts clients
 * without an answer among chosen visits. The two helpers give clients and visits the same
 * telephone by default, so a row matches on the name unless it passes another number.
 */
#include "ConsentimentoContatos.h"
#include "VisitasDeTeste.h"

#include <QTest>

namespace {

const QDate Dia(2026, 12, 7);
const QString Telefone = QStringLiteral("(11) 98765-4321");

// The ID is 1 and the telephone is the same for all clients built here, so the name is what tells
// them apart. Ativo is kept opposite to Excluido.
TCliente Cliente(const QString &nome, qint16 consentimento, bool excluido = false)
{
    TCliente c;
    c.ID = 1;
    c.Nome = nome;
    c.Telefone = Telefone;
    c.Ativo = !excluido;
    c.Excluido = excluido;
    // The cast from a plain number lets a row store codes that have no enumerator, such as 7 or
    // -1, as a register could hold them.
    c.Consentimento = TConsentimento(consentimento);
    return c;
}

TVisita Atendimento(const QString &cliente, const QString &telefone = Telefone)
{
    TVisita v = VisitaDeTeste(cliente, Dia, H(9), H(10));
    v.Telefone = telefone;
    return v;
}

} // namespace

class tst_ConsentimentoContatos : public QObject {
    Q_OBJECT

private slots:
    void portao_data();
    void portao();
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
    // A code outside the known answers blocks the reminder and has its own reason text. It must
    // not fall through to "not asked", which allows sending.
    QTest::newRow("código desconhecido") << qint16(7) << "Ana" << Telefone << false << desconhecido;
    QTest::newRow("código negativo") << qint16(-1) << "Ana" << Telefone << false << desconhecido;
    QTest::newRow("aceitou") << qint16(csAceita) << "Ana" << Telefone << true << "";
    QTest::newRow("não perguntado") << qint16(csNaoPerguntado) << "Ana" << Telefone << true << "";
    // The stored refusal belongs to "Ana", and "Ana Paula" merely begins with it. The whole name
    // has to match, so an unregistered client may be reminded and no reason is given.
    QTest::newRow("não cadastrado") << qint16(csRecusa) << "Ana Paula" << Telefone << true << "";
    // Name and telephone must both match: this visit has another number, so the refusal of the
    // registered "Ana" does not apply to it.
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

    // Bia comes first, with a refusal and the same telephone as Ana. A lookup by telephone alone
    // would find her and fail the rows that expect true.
    const TConsentimentoContatos contatos(
        {Cliente(QStringLiteral("Bia"), csRecusa), Cliente(QStringLiteral("Ana"), guardado)});
    const TVisita visita = Atendimento(cliente, telefone);
    QCOMPARE(PodeEnviarLembrete(contatos, visita), pode);
    // The reason is checked next to the yes or no so that the two cannot drift apart: it has to be
    // empty exactly where sending is allowed.
    QCOMPARE(MotivoSemLembrete(contatos.Consentimento(visita.Cliente, visita.Telefone)), motivo);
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
