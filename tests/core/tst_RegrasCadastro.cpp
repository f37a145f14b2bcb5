#include "core/RegistrosCadastro.h"
#include "core/RegrasCadastro.h"

#include <QTest>
#include <stdexcept>

namespace {

// Ativo is the opposite of Excluido, so a deleted client here is inactive as well; fields not set
// keep their defaults.
TCliente Cliente(const QString &nome, const QString &telefone, bool excluido = false)
{
    TCliente c;
    c.Nome = nome;
    c.Telefone = telefone;
    c.Ativo = !excluido;
    c.Excluido = excluido;
    return c;
}

// The order matters, as tests name entries by position: 0 Ana, 1 José, 2 the deleted Bruno.
const TClientes Clientes{Cliente("Ana Souza", "(11) 1111-1111"), Cliente("José", "2222"),
                         Cliente("Bruno", "3333", true)};

} // namespace

class tst_RegrasCadastro : public QObject {
    Q_OBJECT

private slots:
    void clienteDuplicado_data();
    void clienteDuplicado();
    void servico_data();
    void servico();
    void alterado_data();
    void alterado();
    void oferecido_data();
    void oferecido();
    void gravaSoOPasso();
    void falhaNaoMudaALista();
};

void tst_RegrasCadastro::clienteDuplicado_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("telefone");
    QTest::addColumn<bool>("duplicado");

    QTest::newRow("mesmo nome e telefone") << -1 << "Ana Souza" << "(11) 1111-1111" << true;
    QTest::newRow("a-z sem distinguir maiúsculas") << -1 << "ANA souza" << "(11) 1111-1111" << true;
    // The phone equals José's, so only the accent decides; the next row shows that É is not folded
    // to é either.
    QTest::newRow("acento distingue") << -1 << "Jose" << "2222" << false;
    QTest::newRow("acento maiúsculo distingue") << -1 << "JOSÉ" << "2222" << false;
    QTest::newRow("outro telefone") << -1 << "Ana Souza" << "1111" << false;
    QTest::newRow("a própria entrada") << 0 << "Ana Souza" << "(11) 1111-1111" << false;
    QTest::newRow("excluído não conta") << -1 << "Bruno" << "3333" << false;
}

void tst_RegrasCadastro::clienteDuplicado()
{
    QFETCH(int, indice);
    QFETCH(QString, nome);
    QFETCH(QString, telefone);
    QTEST(ClienteDuplicado(Clientes, indice, Cliente(nome, telefone)), "duplicado");
}

void tst_RegrasCadastro::servico_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("reservado");
    QTest::addColumn<bool>("duplicado");

    QTest::newRow("reservado") << "Serviço avulso" << true << false;
    QTest::newRow("reservado em maiúsculas a-z") << "SERVIçO AVULSO" << true << false;
    // Only a to z are folded: ç in the row above matches the reserved name, Ç does not, so this
    // name is free.
    QTest::newRow("Ç maiúsculo não é o reservado") << "SERVIÇO AVULSO" << false << false;
    QTest::newRow("duplicado") << "corte" << false << true;
    QTest::newRow("excluído não conta") << "Banho" << false << false;
    QTest::newRow("novo") << "Tosa" << false << false;
}

void tst_RegrasCadastro::servico()
{
    QFETCH(QString, nome);
    TServicos servicos(2);
    servicos[0].Nome = QStringLiteral("Corte");
    servicos[1].Nome = QStringLiteral("Banho");
    servicos[1].Excluido = true;
    QTEST(NomeServicoReservado(nome), "reservado");
    QTEST(ServicoDuplicado(servicos, -1, nome), "duplicado");
    // Position 0 is the entry being edited, so its own name does not count against it.
    QVERIFY(!ServicoDuplicado(servicos, 0, QStringLiteral("Corte")));
}

void tst_RegrasCadastro::alterado_data()
{
    QTest::addColumn<bool>("novo");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("alterado");

    QTest::newRow("novo em branco") << true << "" << false;
    QTest::newRow("novo inativo") << true << "Ativo" << true;
    QTest::newRow("novo com município") << true << "Municipio" << true;
    QTest::newRow("guardado igual") << false << "" << false;
    QTest::newRow("guardado com outro endereço") << false << "Endereco" << true;
    QTest::newRow("guardado inativo") << false << "Ativo" << true;
}

// The editing page is compared with the entry it was loaded from; for a new
// one, with an active, empty entry. The same holds for services.
void tst_RegrasCadastro::alterado()
{
    QFETCH(bool, novo);
    QFETCH(QString, campo);
    TCliente antes = Cliente(novo ? QString() : QStringLiteral("Ana"), novo ? QString() : QStringLiteral("1"));
    antes.ID = novo ? 0 : 7;
    TCliente editado = antes;
    // A stored entry now has key 7 and the edited one 0, yet "guardado igual" expects no change:
    // the key must not count as an edit.
    editado.ID = 0;
    if (campo == u"Ativo")
        editado.Ativo = false;
    else if (campo == u"Municipio")
        editado.CodigoMunicipio = 3550308;
    else if (campo == u"Endereco")
        editado.Endereco = QStringLiteral("Rua A");
    QTEST(ClienteAlterado(novo ? nullptr : &antes, editado), "alterado");

    TServico servico;
    servico.Ativo = true;
    QVERIFY(!ServicoAlterado(nullptr, servico));
    servico.Preco = 1;
    QVERIFY(ServicoAlterado(nullptr, servico));
}

// Each step hands the store the one row it touches; keys come from the
// store, and a save keeps an entry's key and deletion mark.
// Which entries the editor and the waiting entry offer to choose from.
void tst_RegrasCadastro::oferecido_data()
{
    QTest::addColumn<bool>("ativo");
    QTest::addColumn<bool>("excluido");
    QTest::addColumn<qint32>("emUso"); // the key already chosen; the entry's own is 5
    QTest::addColumn<bool>("oferecido");

    QTest::newRow("ativo") << true << false << 0 << true;
    QTest::newRow("inativo") << false << false << 0 << false;
    QTest::newRow("excluído") << false << true << 0 << false;
    QTest::newRow("ativo e excluído") << true << true << 0 << false;
    QTest::newRow("inativo já escolhido") << false << false << 5 << true;
    QTest::newRow("excluído já escolhido") << false << true << 5 << true;
    QTest::newRow("inativo, outro escolhido") << false << false << 6 << false;
}

void tst_RegrasCadastro::oferecido()
{
    QFETCH(bool, ativo);
    QFETCH(bool, excluido);
    QFETCH(qint32, emUso);
    TCliente cliente = Cliente(QStringLiteral("Ana"), QStringLiteral("1111"));
    TServico servico;
    for (qint32 *id : {&cliente.ID, &servico.ID})
        *id = 5;
    cliente.Ativo = servico.Ativo = ativo;
    cliente.Excluido = servico.Excluido = excluido;
    QTEST(OferecidoAoEscolher(cliente, emUso), "oferecido");
    QTEST(OferecidoAoEscolher(servico, emUso), "oferecido");
}

// Each step hands the store the one row it touches; keys come from the
// store, and a save keeps an entry's key and deletion mark.
void tst_RegrasCadastro::gravaSoOPasso()
{
    QList<qsizetype> gravadas;
    // Plays the store: only rows with key 0 get a new one, 100 plus their position, so the client
    // appended at 3 ends with 103. gravadas is replaced at each save and shows the last step
    // alone.
    TRegistrosCadastro<TCliente> registros([&](TClientes &lista, TAlteracoes<TCliente> &alteracoes) {
        gravadas = alteracoes.Pendentes(lista);
        for (const qsizetype i : std::as_const(gravadas))
            if (lista[i].ID == 0)
                lista[i].ID = 100 + qint32(i);
        alteracoes.Gravada();
    });
    TClientes guardados = Clientes;
    for (int i = 0; i < guardados.size(); ++i)
        guardados[i].ID = i + 1;
    registros.Carregar(guardados);

    QCOMPARE(registros.Salvar(-1, Cliente("Carla", "4444")), 3);
    QCOMPARE(gravadas, QList<qsizetype>{3});
    QCOMPARE(registros[3].ID, 103);

    // Built with key 0 and no deletion mark; the saved row must still show key 3 and the mark of
    // the loaded entry, while the phone changes.
    TCliente bruno = Cliente("Bruno", "5555");
    QCOMPARE(registros.Salvar(2, bruno), 2);
    QCOMPARE(gravadas, QList<qsizetype>{2});
    QCOMPARE(registros[2].ID, 3);
    QVERIFY(registros[2].Excluido);
    QCOMPARE(registros[2].Telefone, QStringLiteral("5555"));

    // After deletion row 1 must be both marked and inactive; row 0, which no step touched, must
    // still equal the loaded one.
    registros.Excluir(1);
    QCOMPARE(gravadas, QList<qsizetype>{1});
    QVERIFY(registros[1].Excluido && !registros[1].Ativo);
    QCOMPARE(registros[0], guardados[0]);
}

// A store that refuses leaves the list exactly as it was.
void tst_RegrasCadastro::falhaNaoMudaALista()
{
    TRegistrosCadastro<TServico> registros(
        [](TServicos &, TAlteracoes<TServico> &) { throw std::runtime_error("recusado"); });
    TServicos guardados(1);
    guardados[0].ID = 1;
    guardados[0].Nome = QStringLiteral("Corte");
    guardados[0].Ativo = true;
    // Loading must not reach the store, or the exception would escape here, outside the checks
    // that expect it.
    registros.Carregar(guardados);
    TServico novo;
    novo.Nome = QStringLiteral("Banho");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, registros.Salvar(-1, novo));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, registros.Salvar(0, novo));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, registros.Excluir(0));
    // Append, replace and delete have all failed by now, so one comparison of the whole list
    // covers the three.
    QCOMPARE(registros.Lista(), guardados);
}

QTEST_MAIN(tst_RegrasCadastro)
#include "tst_RegrasCadastro.moc"
