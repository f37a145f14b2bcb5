// The editor's "Profissional": hidden in a book of one professional, the
// professionals who perform the chosen service in a book of several, and
// "Qualquer profissional" listing everyone's free starts with who is free,
// booking the one with the fewest appointments that day.
#include "forms/Mod_Agendamento.h"

#include "core/Relogio.h"
#include "tests/apoio/Capturas.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const QDate Quarta(2024, 5, 15);

const TClientes Clientes{{1, "Rui", "1111", "", 0, true, false}};
const TServicos Servicos{{1, "Corte", 0, true, false}, {2, "Barba", 0, true, false}};

// Ana and Bia do every service, Caio only "Barba"; Bia works from 13:00 to 19:00.
TProfissionais Equipe()
{
    TProfissional ana;
    ana.ID = 1;
    ana.Nome = QStringLiteral("Ana");
    ana.Ativo = true;
    ana.Expediente = ExpedienteDe(ExpedienteDeTeste());
    TProfissional bia = ana;
    bia.ID = 2;
    bia.Nome = QStringLiteral("Bia");
    bia.Expediente.Abertura = H(13);
    bia.Expediente.Fechamento = H(19);
    bia.Expediente.Pausa = false;
    TProfissional caio = ana;
    caio.ID = 3;
    caio.Nome = QStringLiteral("Caio");
    caio.TodosServicos = false;
    caio.Servicos = {2};
    return {ana, bia, caio};
}

QStringList Entradas(const QComboBox *lista)
{
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i)
        textos << lista->itemText(i);
    return textos;
}

QStringList Entradas(const QListWidget *lista)
{
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i)
        textos << lista->item(i)->text();
    return textos;
}

void Escolher(QComboBox *lista, int entrada)
{
    lista->setCurrentIndex(entrada);
    emit lista->activated(entrada);
}

} // namespace

class tst_Mod_AgendamentoProfissionais : public QObject {
    Q_OBJECT

    std::unique_ptr<TAgenda> FAgenda;

    std::unique_ptr<TfAgendamento> Abrir(const TProfissionais &equipe)
    {
        FAgenda = std::make_unique<TAgenda>([](TVisitas &, TAlteracoes<TVisita> &) {});
        FAgenda->DefinirDisponibilidade(ExpedienteDeTeste());
        FAgenda->DefinirProfissionais(equipe);
        // Ana has two appointments on Wednesday morning, Caio one.
        TVisitas visitas{VisitaDeTeste("A", Quarta, H(8), H(9)), VisitaDeTeste("B", Quarta, H(10), H(11)),
                         VisitaDeTeste("C", Quarta, H(8), H(9))};
        visitas[2].IdProfissional = 3;
        FAgenda->Carregar(visitas);
        FAgenda->MostrarDia(Quarta);
        auto editor = std::make_unique<TfAgendamento>(nullptr);
        TVisita nova = FAgenda->Proposta(H(14), 1439);
        nova.Fim = H(15);
        editor->Preparar(*FAgenda, -1, nova, false);
        editor->SugerirClientes(Clientes);
        editor->SugerirServicos(Servicos);
        editor->show();
        if (!QTest::qWaitForWindowActive(editor.get()))
            qWarning("o editor não ficou ativo");
        return editor;
    }

private slots:
    void initTestCase() { Relogio::Fixar(QDateTime(Quarta.addDays(-1), QTime(10, 0))); }
    void cleanupTestCase() { Relogio::Liberar(); }

    void umProfissionalNaoPergunta()
    {
        const auto editor = Abrir({Equipe()[0]});
        QVERIFY(!Filho<QComboBox>(editor.get(), "cboProfissional")->isVisible());
        QCOMPARE(editor->Visita.IdProfissional, 1);
    }

    // The list follows the service; "Qualquer profissional" lists each
    // start with who is free, and the save books by the rule.
    void qualquerProfissional_data()
    {
        QTest::addColumn<int>("servico");
        QTest::addColumn<QStringList>("profissionais");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<int>("escolhido");

        QTest::newRow("Corte às 9h: só Ana") << 1 << QStringList{"Qualquer profissional", "Ana", "Bia"} << "09:00" << 1;
        QTest::newRow("Corte às 14h: Bia, com menos") << 1 << QStringList{"Qualquer profissional", "Ana", "Bia"}
                                                      << "14:00" << 2;
        QTest::newRow("Barba às 14h: Bia, empatada com Caio e antes dele")
            << 2 << QStringList{"Qualquer profissional", "Ana", "Bia", "Caio"} << "14:00" << 2;
        QTest::newRow("Barba às 9h: Caio") << 2 << QStringList{"Qualquer profissional", "Ana", "Bia", "Caio"}
                                           << "09:00" << 3;
    }
    void qualquerProfissional()
    {
        QFETCH(int, servico);
        QFETCH(QStringList, profissionais);
        QFETCH(QString, inicio);
        QFETCH(int, escolhido);
        const auto editor = Abrir(Equipe());
        auto *quem = Filho<QComboBox>(editor.get(), "cboProfissional");
        QVERIFY(quem->isVisible());
        Escolher(Filho<QComboBox>(editor.get(), "cboCliente"), 0);
        Escolher(Filho<QComboBox>(editor.get(), "cboServico"), servico);
        QCOMPARE(Entradas(quem), profissionais);
        QCOMPARE(quem->currentText(), QStringLiteral("Ana"));
        Escolher(quem, 0);
        Filho<QLineEdit>(editor.get(), "edtDuracao")->setText(QStringLiteral("60"));
        const QStringList horarios = Entradas(Filho<QListWidget>(editor.get(), "lstHorarios"));
        if (servico == 2) {
            QVERIFY(horarios.contains(QStringLiteral("09:00 - 10:00 · Ana, Caio")));
            QVERIFY(horarios.contains(QStringLiteral("14:00 - 15:00 · Ana, Bia, Caio")));
            QVERIFY(horarios.contains(QStringLiteral("17:00 - 18:00 · Bia")));
            Capturar(*editor, QStringLiteral("profissionais-editor-qualquer"));
        } else {
            QCOMPARE(horarios.first(), QStringLiteral("09:00 - 10:00 · Ana"));
        }
        Filho<QLineEdit>(editor.get(), "edtInicio")->setText(inicio);
        Filho<QLineEdit>(editor.get(), "edtFim")->setText(FormatarHora(H(inicio.left(2).toInt() + 1)));
        Filho<QPushButton>(editor.get(), "btnSalvar")->click();
        QCOMPARE(Filho<QLabel>(editor.get(), "lblAviso")->text(), QString());
        QCOMPARE(editor->result(), int(QDialog::Accepted));
        QCOMPARE(editor->Visita.IdProfissional, escolhido);
    }
};

QTEST_MAIN(tst_Mod_AgendamentoProfissionais)
#include "tst_Mod_AgendamentoProfissionais.moc"
