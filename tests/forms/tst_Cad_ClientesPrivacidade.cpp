// The client register's privacy buttons: the selected client's data written
// to a PDF a reader opens and a JSON file another program reads back, and the
// client anonymised after a confirmation that says what goes and what stays.
#include "forms/Cad_Clientes.h"
#include "forms/IncluirAtendimentos.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/RegistroTratamentoBanco.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/JanelaDeCadastroDeTeste.h"
#include "tests/apoio/TextoPdf.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The apostrophe, double quotes and accents are there on purpose: the name has to come through the
// database, the JSON file and the PDF text unchanged.
const QString Nome = QStringLiteral("Joana d'Ávila \"Jô\" Conceição");
const QString Telefone = QStringLiteral("(31) 97531-8642");

// Ties the visit to the client by the same name and phone as the stored row. Times are minutes
// since midnight, so 540 is 09:00, the text expected in the JSON, and 600 is 10:00.
TVisita Atendimento(const QDate &dia, TEstado estado, const QString &servico)
{
    TVisita v;
    v.Cliente = Nome;
    v.Telefone = Telefone;
    v.Servico = servico;
    v.Dia = dia;
    v.Inicio = 540;
    v.Fim = 600;
    v.Estado = estado;
    v.TipoAtendimento = taEstabelecimento;
    return v;
}

} // namespace

// Both rows of anonimizar look for the client by the original name, so the register has to be back
// in its initial state when a case begins, even after one that anonymised it.
class tst_Cad_ClientesPrivacidade : public QObject, TJanelaDeCadastroDeTeste<TfClientes> {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { QVERIFY(AbrirJanela()); }
    void cleanup() { FecharJanela(); }
    void cleanupTestCase() { EncerrarBanco(); }

    void exportar();
    void exportarSemEscolherArquivo();
    void anonimizar_data();
    void anonimizar();
    void semClienteAtual();

private:
    void Selecionar(const QString &nome);
};

void tst_Cad_ClientesPrivacidade::initTestCase()
{
    IniciarBanco(QStringLiteral("CAD_CLIENTES"), [] {
        // Bruno is the bystander: anonimizar checks that his row is still equal after the other
        // client was changed.
        TClientes clientes{{0, Nome, Telefone, QStringLiteral("Travessa dos Ipês, 7"), 3550308, true, false},
                           {0, QStringLiteral("Bruno"), QStringLiteral("2222"), QString(), 0, true, false}};
        GravarClientes(clientes);
        TVisita concluido = Atendimento(QDate(2026, 11, 3), Concluido, QStringLiteral("Limpeza de pele"));
        concluido.Relato = QStringLiteral("Pele sensível, usado o creme calmante.");
        // The amount carries four implied decimal places: 1500000 is 150.0000, which the export
        // must write as "150.00".
        concluido.Pagamento = {true, 1500000, fpPix};
        TVisita cancelado = Atendimento(QDate(2026, 11, 10), Cancelado, QStringLiteral("Massagem"));
        cancelado.MotivoCancelamento = QStringLiteral("Viagem de trabalho.");
        TVisitas visitas{concluido, cancelado};
        GravarAtendimentos(visitas);
        GravarEmpresa({QStringLiteral("Estúdio Bem-Estar"), QStringLiteral("Rua das Flores, 12"),
                       QStringLiteral("(11) 5555-1234"), {}, {}});
    });
}

// The client's rows of the fixture are unlinked, as rows of the past are: the
// owner is shown them first and goes on with those the dialog ticks (all of
// them, their name and telephone being the entry's).
void ContinuarComOsSoltos()
{
    AoAbrirDialogo<TfIncluirAtendimentos>([](TfIncluirAtendimentos *dialogo) {
        QCOMPARE(dialogo->Incluidos().size(), 2);
        Filho<QPushButton>(dialogo, "btnContinuar")->click();
    });
}

// Only makes the row current, without opening it for editing, because the export and anonymise
// buttons act on the current client.
void tst_Cad_ClientesPrivacidade::Selecionar(const QString &nome)
{
    auto *grade = Filho<QTableView>(FJanela.get(), "dbgConsulta");
    const QModelIndexList achados =
        grade->model()->match(grade->model()->index(0, 1), Qt::DisplayRole, nome, 1, Qt::MatchExactly);
    QVERIFY2(!achados.isEmpty(), qPrintable(nome));
    grade->setCurrentIndex(achados.first());
}

void tst_Cad_ClientesPrivacidade::exportar()
{
    QTemporaryDir pasta;
    Selecionar(Nome);
    // The name chosen in the picker is the pair's: its extension gives way to each file's.
    FApresentador.Arquivos << pasta.filePath(QStringLiteral("joana.pdf"));
    ContinuarComOsSoltos();
    Clicar("btnExportarDados");

    const QString pdf = pasta.filePath(QStringLiteral("joana.pdf")), json = pasta.filePath(QStringLiteral("joana.json"));
    QCOMPARE(FApresentador.Mensagens.size(), 1);
    QCOMPARE(FApresentador.Mensagens[0].tipo, mtInformacao);
    QVERIFY2(FApresentador.Mensagens[0].texto.contains(pdf) && FApresentador.Mensagens[0].texto.contains(json),
             qPrintable(FApresentador.Mensagens[0].texto));

    // Valid for another program's reader...
    QProcess leitor;
    leitor.start(QStringLiteral("python3"), {QStringLiteral("-m"), QStringLiteral("json.tool"), json});
    QVERIFY(leitor.waitForFinished(30000));
    QVERIFY2(leitor.exitStatus() == QProcess::NormalExit && leitor.exitCode() == 0, leitor.readAllStandardError());

    // ...and holding the stored rows, money as exact decimal text.
    QFile arquivo(json);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QJsonObject raiz = QJsonDocument::fromJson(arquivo.readAll()).object();
    const QJsonObject cliente = raiz[u"cliente"].toObject();
    QCOMPARE(cliente[u"nome"].toString(), Nome);
    QCOMPARE(cliente[u"telefone"].toString(), Telefone);
    QCOMPARE(cliente[u"municipio"].toString(), QStringLiteral("São Paulo / SP"));
    const QJsonArray atendimentos = raiz[u"atendimentos"].toArray();
    QCOMPARE(atendimentos.size(), 2);
    const QJsonObject primeiro = atendimentos[0].toObject(), segundo = atendimentos[1].toObject();
    QCOMPARE(primeiro[u"dia"].toString(), QStringLiteral("2026-11-03"));
    QCOMPARE(primeiro[u"inicio"].toString(), QStringLiteral("09:00"));
    QCOMPARE(primeiro[u"situacao"].toString(), QStringLiteral("concluido"));
    QCOMPARE(primeiro[u"valor_cobrado"], QJsonValue(QStringLiteral("150.00")));
    QCOMPARE(primeiro[u"forma_pagamento"].toString(), QStringLiteral("pix"));
    QCOMPARE(primeiro[u"registro_do_atendimento"].toString(), QStringLiteral("Pele sensível, usado o creme calmante."));
    QCOMPARE(segundo[u"motivo_cancelamento"].toString(), QStringLiteral("Viagem de trabalho."));
    QVERIFY(segundo[u"valor_cobrado"].isNull());

    // The PDF, read back, names the client, a service and its record.
    const QString texto = PaginasPdf(pdf).join(u'\n');
    for (const QString &esperado : {Nome, QStringLiteral("Limpeza de pele"), QStringLiteral("usado o creme calmante"),
                                    QStringLiteral("Viagem de trabalho."), QStringLiteral("Estúdio Bem-Estar")})
        QVERIFY2(texto.contains(esperado), qPrintable(esperado + QStringLiteral(" não está em:\n") + texto));

    const TRegistroTratamento registro = CarregarRegistroTratamento();
    QCOMPARE(registro.size(), 1);
    QCOMPARE(registro[0].Operacao, otExportacao);
    QVERIFY(!registro[0].Descricao.contains(u"Joana"));
}

void tst_Cad_ClientesPrivacidade::exportarSemEscolherArquivo()
{
    Selecionar(Nome);
    ContinuarComOsSoltos();
    Clicar("btnExportarDados"); // the picker is cancelled
    QCOMPARE(FApresentador.TitulosPickers, QStringList{QStringLiteral("Exportar dados do cliente")});
    QVERIFY(FApresentador.Mensagens.isEmpty());
    QVERIFY(CarregarRegistroTratamento().isEmpty());
}

void tst_Cad_ClientesPrivacidade::anonimizar_data()
{
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("anonimizado");
    QTest::newRow("sim") << int(mrSim) << true;
    QTest::newRow("não") << int(mrNao) << false;
}

void tst_Cad_ClientesPrivacidade::anonimizar()
{
    QFETCH(int, resposta);
    QFETCH(bool, anonimizado);
    TClientes antes;
    CarregarClientes(antes);
    const qint32 id = antes[0].ID;
    const QString novoNome = QStringLiteral("Cliente anonimizado %1").arg(id);
    Selecionar(Nome);
    FApresentador.Respostas << resposta;
    ContinuarComOsSoltos();
    Clicar("btnAnonimizar");

    const auto &pergunta = FApresentador.Mensagens.at(0);
    QCOMPARE(pergunta.tipo, mtConfirmacao);
    QCOMPARE(pergunta.botoes, mbSim | mbNao);
    // It names the client, what goes, what stays, the new name and the backups.
    for (const QString &trecho : {Nome, QStringLiteral("apagados"), QStringLiteral("Continuam na agenda"),
                                  QStringLiteral("valores cobrados"), novoNome, QStringLiteral("backups")})
        QVERIFY2(pergunta.texto.contains(trecho), qPrintable(trecho));

    QCOMPARE(FJanela->Anonimizou(), anonimizado);
    TClientes depois;
    CarregarClientes(depois);
    QCOMPARE(depois[0].Nome, anonimizado ? novoNome : Nome);
    QCOMPARE(depois[1], antes[1]);
    // The grid shows the register as stored, the entry still current.
    auto *grade = Filho<QTableView>(FJanela.get(), "dbgConsulta");
    const QString atual = grade->model()->index(grade->currentIndex().row(), 1).data().toString();
    QCOMPARE(atual, anonimizado ? novoNome + QStringLiteral(" (inativo)") : Nome);
    QCOMPARE(FApresentador.Mensagens.size(), anonimizado ? 2 : 1);
    // Rewritten after the anonymisation, the file holds no byte of the erased record.
    QFile arquivo(CaminhoBanco());
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QCOMPARE(arquivo.readAll().contains("creme calmante"), !anonimizado);
}

void tst_Cad_ClientesPrivacidade::semClienteAtual()
{
    // A search that matches nobody leaves no current client, so neither button has anything to act
    // on. Clearing it must make a client current and enable them again.
    Campo("edtPesquisa")->setText(QStringLiteral("ninguém tem este nome"));
    QVERIFY(!Filho<QPushButton>(FJanela.get(), "btnExportarDados")->isEnabled());
    QVERIFY(!Filho<QPushButton>(FJanela.get(), "btnAnonimizar")->isEnabled());
    Campo("edtPesquisa")->clear();
    QVERIFY(Filho<QPushButton>(FJanela.get(), "btnAnonimizar")->isEnabled());
}

QTEST_MAIN(tst_Cad_ClientesPrivacidade)
#include "tst_Cad_ClientesPrivacidade.moc"
