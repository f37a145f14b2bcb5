#include "forms/CalendarioMensal.h"
#include "forms/Mod_Agendamento.h"
#include "forms/RotuloElidido.h"
#include "tests/apoio/JanelaPrincipalDeTeste.h"

#include <QDateEdit>
#include <QLabel>

namespace {

const QDate Natal(2026, 12, 25);
const QDate Vespera(2026, 12, 24);

} // namespace

class tst_PrincipalFeriados : public QObject {
    Q_OBJECT

private slots:
    void init() { FJanela.Iniciar(); }
    void cleanup() { FJanela.Encerrar(); }
    void cleanupTestCase() { FJanela.Finalizar(); }

    void cabecalhoECalendario();
    void nomeLongoCedeLugar();
    void editorSoAvisa();

private:
    TJanelaPrincipalDeTeste FJanela;
};

void tst_PrincipalFeriados::cabecalhoECalendario()
{
    const auto janela = FJanela.Abrir({VisitaDeTeste("Ana", Natal, H(9), H(10))}, Natal, ExpedienteDeTeste());
    QCOMPARE(Filho<QLabel>(janela.get(), "lblFeriado")->text(), QStringLiteral("Feriado nacional: Natal"));

    // Every cell of the month grid: the tooltip names the holidays only.
    auto *calendario = Filho<TfraCalendarioMensal>(janela.get(), "fraCalendario");
    const QWidget *grade = Filho<QWidget>(calendario, "grdMes");
    QStringList dicas;
    for (int y = 0; y < grade->height(); y += 4)
        for (int x = 0; x < grade->width(); x += 4) {
            const QString dica = calendario->DicaEm(QPoint(x, y));
            if (!dica.isEmpty() && !dicas.contains(dica))
                dicas << dica;
        }
    // The grey first days of January are in the grid too.
    QCOMPARE(dicas, QStringList({"Feriado nacional: Natal", "Feriado nacional: Confraternização Universal"}));

    // The next day is no holiday: the header clears.
    Filho<QDateEdit>(calendario, "dtpDia")->setDate(Vespera);
    QTRY_COMPARE(Filho<QLabel>(janela.get(), "lblFeriado")->text(), QString());
}

// At the window's narrowest, with the day's cancellations beside it, the
// longest holiday name is cut with "…" instead of losing its end unseen.
void tst_PrincipalFeriados::nomeLongoCedeLugar()
{
    const QDate consciencia(2026, 11, 20);
    const auto janela =
        FJanela.Abrir({VisitaDeTeste("Ana", consciencia, H(9), H(10), Cancelado)}, consciencia, ExpedienteDeTeste());
    janela->resize(janela->minimumSize());
    auto *rotulo = qobject_cast<TRotuloElidido *>(Filho<QLabel>(janela.get(), "lblFeriado"));
    QVERIFY(rotulo);
    QCOMPARE(rotulo->text(), QStringLiteral("Feriado nacional: Dia Nacional de Zumbi e da Consciência Negra"));
    QTRY_VERIFY(rotulo->TextoVisivel() != rotulo->text());
    QVERIFY(rotulo->TextoVisivel().endsWith(u'…'));
    QVERIFY(rotulo->fontMetrics().horizontalAdvance(rotulo->TextoVisivel()) <= rotulo->contentsRect().width());
    // The title keeps its place at the right.
    const QLabel *titulo = Filho<QLabel>(janela.get(), "lblTitulo");
    QVERIFY(rotulo->geometry().right() < titulo->geometry().left());
}

void tst_PrincipalFeriados::editorSoAvisa()
{
    TAgenda agenda([](TVisitas &, TAlteracoes<TVisita> &) {});
    agenda.DefinirDisponibilidade(ExpedienteDeTeste());
    TfAgendamento editor(nullptr);
    TVisita nova = VisitaDeTeste("Ana", Vespera, H(9), H(10));
    editor.Preparar(agenda, -1, nova, false);
    auto *aviso = Filho<QLabel>(&editor, "lblAviso");
    auto *dia = Filho<QDateEdit>(&editor, "dtpDia");
    QCOMPARE(aviso->text(), QString());
    dia->setDate(Natal);
    QCOMPARE(aviso->text(), QStringLiteral("Feriado nacional: Natal"));
    QVERIFY(dia->isEnabled());
    dia->setDate(QDate(2027, 2, 8)); // Carnival Monday
    QCOMPARE(aviso->text(), QStringLiteral("Ponto facultativo: Carnaval"));
    dia->setDate(Vespera);
    QCOMPARE(aviso->text(), QString());
}

QTEST_MAIN(tst_PrincipalFeriados)
#include "tst_PrincipalFeriados.moc"
