#include "forms/Cad_Profissionais.h"
#include "storage/AgendaBanco.h"
#include "storage/ProfissionaisBanco.h"
#include "tests/apoio/Capturas.h"
#include "tests/apoio/JanelaDeCadastroDeTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

namespace {

TProfissionais Guardados()
{
    TProfissionais lista;
    CarregarProfissionais(lista);
    return lista;
}

} // namespace

class tst_Cad_Profissionais : public QObject, TJanelaDeCadastroDeTeste<TfProfissionais> {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        IniciarBanco(QStringLiteral("CAD_SERVICOS"), [] {
            TServicos servicos{{.Nome = QStringLiteral("Corte"), .Ativo = true},
                               {.Nome = QStringLiteral("Barba"), .Ativo = true}};
            GravarServicos(servicos);
        });
    }
    void init() { QVERIFY(AbrirJanela()); }
    void cleanup() { FecharJanela(); }
    void cleanupTestCase() { EncerrarBanco(); }

    // A new professional starts active, performing every service, with the
    // company's hours; what the page holds is stored, or refused with the
    // register's sentence.
    void salvarNovo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("todos");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("mensagem");

        QTest::newRow("com serviços e folga") << "Bia" << false << "10/03/2031" << "";
        QTest::newRow("todos os serviços") << "Caio" << true << "" << "";
        QTest::newRow("nome de outro")
            << Guardados().first().Nome.toUpper() << true << ""
            << QStringLiteral("Já existe um profissional chamado %1.").arg(Guardados().first().Nome);
        QTest::newRow("sem nome") << " " << true << "" << "Informe o nome do profissional.";
        QTest::newRow("folga sem data") << "Davi" << true << "10/13/2031"
                                        << "Informe as datas de cada folga como dd/mm/aaaa.";
        QTest::newRow("nenhum serviço") << "Eva" << false << "" << "Escolha ao menos um serviço que o profissional realiza.";
    }
    void salvarNovo()
    {
        QFETCH(QString, nome);
        QFETCH(bool, todos);
        QFETCH(QString, de);
        QFETCH(QString, mensagem);
        TDisponibilidade empresa;
        QString pasta;
        CarregarParametros(empresa, pasta);

        Clicar("btnNovo");
        auto *todosServicos = Filho<QCheckBox>(FJanela.get(), "chkTodosServicos");
        QVERIFY(todosServicos->isChecked());
        QVERIFY(Filho<QCheckBox>(FJanela.get(), "chkAtivo")->isChecked());
        QVERIFY(Filho<QLabel>(FJanela.get(), "lblExpediente")->text().contains(FormatarHora(empresa.Abertura)));
        Campo("edtNome")->setText(nome);
        Filho<QComboBox>(FJanela.get(), "cboCor")->setCurrentIndex(2);
        todosServicos->setChecked(todos);
        auto *servicos = Filho<QListWidget>(FJanela.get(), "lstServicos");
        QCOMPARE(servicos->count(), 2);
        QCOMPARE(servicos->isEnabled(), !todos);
        if (!todos && mensagem.isEmpty())
            servicos->item(1)->setCheckState(Qt::Checked);
        if (!de.isEmpty()) {
            Clicar("btnAcrescentarFolga");
            auto *folgas = Filho<QTableWidget>(FJanela.get(), "tblFolgas");
            folgas->item(0, 0)->setText(de);
            folgas->item(0, 1)->setText(QStringLiteral("20/03/2031"));
            folgas->item(0, 2)->setText(QStringLiteral("Férias"));
        }
        if (nome == u"Bia")
            Capturar(*FJanela, QStringLiteral("profissionais-cadastro"));
        QTest::keyClick(Campo("edtNome"), Qt::Key_F12);

        const TProfissionais guardados = Guardados();
        if (!mensagem.isEmpty()) {
            QCOMPARE(FApresentador.Mensagens.size(), 1);
            QCOMPARE(FApresentador.Mensagens[0].texto, mensagem);
            QVERIFY(FJanela->EmEdicao());
            QCOMPARE(guardados.size(), 1);
            return;
        }
        QVERIFY(FApresentador.Mensagens.isEmpty());
        QVERIFY(!FJanela->EmEdicao());
        QCOMPARE(guardados.size(), 2);
        const TProfissional &p = guardados.last();
        QCOMPARE(p.Nome, nome);
        QCOMPARE(p.Cor, 2);
        QVERIFY(p.Ativo);
        QCOMPARE(p.TodosServicos, todos);
        TServicos cadastro;
        CarregarServicos(cadastro);
        QCOMPARE(p.Servicos, todos ? QList<qint32>() : QList<qint32>{cadastro[1].ID});
        QCOMPARE(p.Expediente, ExpedienteDe(empresa));
        const TFolgas folgas = de.isEmpty() ? TFolgas() : TFolgas{{QDate(2031, 3, 10), QDate(2031, 3, 20), "Férias"}};
        QCOMPARE(p.Folgas, folgas);
    }
};

QTEST_MAIN(tst_Cad_Profissionais)
#include "tst_Cad_Profissionais.moc"
