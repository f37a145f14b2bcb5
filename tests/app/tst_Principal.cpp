#include "app/Enderecos.h"
#include "app/ListaDia.h"
#include "app/Principal.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "forms/Aparencia.h"
#include "forms/CalendarioMensal.h"
#include "forms/Mod_Agendamento.h"
#include "instalacao/Instalacao.h"
#include "storage/AgendaBanco.h"
#include "tests/apoio/AparenciasDeTeste.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/ContrasteDeTeste.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/JanelaPrincipalDeTeste.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The weekdays matter as much as the dates: the notice spells out "sábado, 05/12/26", and the day
// after Sabado is the Sunday without working hours.
const QDate Sexta(2026, 12, 4);
const QDate Sabado(2026, 12, 5);

QString Texto(const QWidget *janela, const char *rotulo)
{
    return Filho<QLabel>(janela, rotulo)->text();
}

// Reads column 1 of the list from top to bottom, so a comparison with the result checks both which
// appointments are shown and their order.
QStringList Clientes(const TfPrincipal &janela)
{
    const auto *lista = Filho<TListaDia>(&janela, "Lista");
    QStringList clientes;
    for (int linha = 0; linha < lista->rowCount(); ++linha)
        clientes << lista->index(linha, 1).data().toString();
    return clientes;
}

// Changes the day as a choice in the calendar would. The signal carries no date, so the calendar
// must already hold the new day when it is emitted.
void MostrarDia(TfPrincipal &janela, const QDate &dia)
{
    auto *calendario = Filho<TfraCalendarioMensal>(&janela, "fraCalendario");
    calendario->Atualizar(dia, {});
    emit calendario->OnSelecionar();
}

// Looks for one pixel with a grey level below 140. The block fills are far lighter (the pending
// one is about 240), but the selected block's outline is about 95 and would count as text, so the
// area must stay inside that outline. It must also lie within the image.
bool TemTexto(const QImage &imagem, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(imagem.pixel(x, y)) < 140)
                return true;
    return false;
}

} // namespace

class tst_Principal : public QObject {
    Q_OBJECT

    TJanelaPrincipalDeTeste FJanela;

    // The caller owns the window. Tests keep it in a local variable, so it is destroyed before
    // cleanup() ends the fixture that holds its database.
    std::unique_ptr<TfPrincipal> Abrir(const TVisitas &visitas, const QDate &hoje,
                                       const TDisponibilidade &d = ExpedienteDeTeste())
    {
        return FJanela.Abrir(visitas, hoje, d);
    }

private slots:
    // Qt Test calls this before each data row too, not just once per test function, so every row
    // starts from a newly started fixture.
    void init() { FJanela.Iniciar(); }
    void cleanup() { FJanela.Encerrar(); }
    void cleanupTestCase() { FJanela.Finalizar(); }
    void barraDeAtualizacao_data();
    void barraDeAtualizacao();

    void contagemEAvisoDoDia_data();
    void contagemEAvisoDoDia();
    void concluidosVisiveis_data();
    void concluidosVisiveis();
    void mesmoInicioMantemOrdem();
    void calendarioRecebeDiasPendentes();
    void pinturaDaGrade();
    void domingoSemExpediente();
    void cliqueSelecionaOuLimpa();
    void duploCliqueSoEsquerdo_data();
    void duploCliqueSoEsquerdo();
    void dicaAcompanhaOPonteiro();
    void gravarFalhaInformada();
    void leituraFalhaPropaga();
    void guiaRapidoNoF1();
    void enderecoSemNavegador();
    void enderecosAjustaveis_data();
    void enderecosAjustaveis();
};

void tst_Principal::contagemEAvisoDoDia_data()
{
    QTest::addColumn<TVisitas>("visitas");
    QTest::addColumn<QString>("contagem");
    QTest::addColumn<QString>("aviso"); // empty: no notice

    // The only appointment is on Sunday while Saturday is shown, so a count that ignored the date
    // would fail here.
    QTest::newRow("dia vazio") << TVisitas{VisitaDeTeste("Outro dia", Sabado.addDays(1), H(9), H(10))}
                               << "Nenhum compromisso neste dia." << QString();
    QTest::newRow("um pendente") << TVisitas{VisitaDeTeste("Ana", Sabado, H(9), H(10))} << "1 compromisso" << QString();
    // A cancelled appointment still counts as a compromisso. The notice counts cancellations
    // separately, padded to two digits.
    QTest::newRow("um cancelado") << TVisitas{VisitaDeTeste("Ana", Sabado, H(9), H(10), Cancelado)} << "1 compromisso"
                                  << "01 cancelamento";
    // One pending and two cancelled give 3 in the status bar and 02 in the notice, both in the
    // plural.
    QTest::newRow("pendente e dois cancelados")
        << TVisitas{VisitaDeTeste("Ana", Sabado, H(9), H(10)), VisitaDeTeste("Bia", Sabado, H(10), H(11), Cancelado),
                    VisitaDeTeste("Caio", Sabado, H(11), H(12), Cancelado)}
        << "3 compromissos" << "02 cancelamentos";
}

void tst_Principal::contagemEAvisoDoDia()
{
    QFETCH(TVisitas, visitas);
    QFETCH(QString, aviso);
    const auto janela = Abrir(visitas, Sabado);

    // QTEST fetches the "contagem" column itself, which is why there is no QFETCH for it above.
    QTEST(Texto(janela.get(), "pnlStatusDia"), "contagem");
    // The whole panel is hidden when nothing was cancelled, so its labels are checked only when a
    // notice is expected.
    QCOMPARE(Filho<QWidget>(janela.get(), "pnlCancelamentosDia")->isVisible(), !aviso.isEmpty());
    if (!aviso.isEmpty()) {
        QCOMPARE(Texto(janela.get(), "lblCanceladosDia"), aviso);
        QCOMPARE(Texto(janela.get(), "lblDataCancelamentos"), QStringLiteral("sábado, 05/12/26"));
    }
    QCOMPARE(Texto(janela.get(), "pnlStatusPrograma"), QStringLiteral("Quadrivo"));
    QCOMPARE(Texto(janela.get(), "pnlStatusGrade"), QStringLiteral("Grade de horários"));
    QCOMPARE(janela->windowTitle(), QStringLiteral("Quadrivo ") + VersaoPrograma());
    QVERIFY(FJanela.Apresentador.Mensagens.isEmpty());
}

void tst_Principal::concluidosVisiveis_data()
{
    QTest::addColumn<int>("diasConcluidos");
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<bool>("visivel");

    // Today is Sexta in every row. A setting of n days covers today and the n - 1 days before it:
    // 2 reaches yesterday, 1 does not.
    QTest::newRow("ontem, dois dias") << 2 << Sexta.addDays(-1) << true;
    QTest::newRow("ontem, um dia") << 1 << Sexta.addDays(-1) << false;
    QTest::newRow("hoje, um dia") << 1 << Sexta << true;
    // The span only looks back, so a concluded appointment dated tomorrow stays hidden even with 7
    // days.
    QTest::newRow("amanhã") << 7 << Sexta.addDays(1) << false;
}

void tst_Principal::concluidosVisiveis()
{
    QFETCH(int, diasConcluidos);
    QFETCH(QDate, dia);
    QFETCH(bool, visivel);
    // Bia is pending and must show in every row. This tells a hidden concluded appointment apart
    // from a day that failed to load.
    const auto janela = Abrir({VisitaDeTeste("Ana", dia, H(9), H(10), Concluido), VisitaDeTeste("Bia", dia, H(11), H(12))}, Sexta,
                              ExpedienteDeTeste(true, diasConcluidos));

    MostrarDia(*janela, dia);
    QCOMPARE(Clientes(*janela), visivel ? QStringList({"Ana", "Bia"}) : QStringList({"Bia"}));
}

// Rows are sorted by start time, and equal starts keep the order in which the appointments were
// given. Caio ends earlier than Bia and is cancelled, yet stays between Bia and Davi because all
// three start at 10:00.
void tst_Principal::mesmoInicioMantemOrdem()
{
    const auto janela = Abrir({VisitaDeTeste("Bia", Sexta, H(10), H(11)), VisitaDeTeste("Ana", Sexta, H(9), H(10)),
                               VisitaDeTeste("Caio", Sexta, H(10), H(10, 30), Cancelado), VisitaDeTeste("Davi", Sexta, H(10), H(11))},
                              Sexta);

    QCOMPARE(Clientes(*janela), QStringList({"Ana", "Bia", "Caio", "Davi"}));
    const auto *lista = Filho<TListaDia>(janela.get(), "Lista");
    // Row 0 is Ana, who was given second, so her index among the appointments is 1. The DadoIndice
    // role holds that index plus one, hence 2 on the next line.
    QCOMPARE(lista->Indice(0), 1);
    QCOMPARE(lista->index(0, 0).data(TListaDia::DadoIndice).toInt(), 2);
    QCOMPARE(lista->index(2, 0).data().toString(), QStringLiteral("10:00 - 10:30"));
    QCOMPARE(lista->index(2, 4).data().toString(), QStringLiteral("No estabelecimento"));
    QCOMPARE(lista->index(2, 5).data().toString(), QStringLiteral("Cancelado"));
    QCOMPARE(lista->LinhaSelecionada(), -1);
}

// The calendar counts pending appointments only: of the four on Friday, Caio is concluded and Davi
// cancelled, which leaves Ana and Eva.
void tst_Principal::calendarioRecebeDiasPendentes()
{
    const QDate amanha = Sexta.addDays(1);
    const auto janela = Abrir({VisitaDeTeste("Ana", Sexta, H(9), H(10)), VisitaDeTeste("Bia", amanha, H(9), H(10)),
                               VisitaDeTeste("Caio", Sexta, H(10), H(11), Concluido),
                               VisitaDeTeste("Davi", Sexta, H(11), H(12), Cancelado), VisitaDeTeste("Eva", Sexta, H(14), H(15))},
                              Sexta);

    const auto *calendario = Filho<TfraCalendarioMensal>(janela.get(), "fraCalendario");
    QCOMPARE(calendario->DataSelecionada(), Sexta);
    // Returns -1 when the calendar has no cell for the day, so a missing cell cannot be mistaken
    // for a day with a count of 0.
    const auto contagem = [calendario](const QDate &dia) {
        for (const TResumoDia &celula : calendario->Resumo())
            if (celula.Data == dia)
                return celula.Quantidade;
        return -1;
    };
    QCOMPARE(contagem(Sexta), 2);
    QCOMPARE(contagem(amanha), 1);

    MostrarDia(*janela, amanha);
    QCOMPARE(calendario->DataSelecionada(), amanha);
    // MostrarDia updated the calendar with an empty second argument, so a count of 2 shows that
    // the window supplied the counts again when the day changed.
    QCOMPARE(contagem(Sexta), 2);
}

void tst_Principal::pinturaDaGrade()
{
    const auto janela =
        Abrir({VisitaDeTeste("Bruno", Sexta, H(7, 30), H(8, 15)), VisitaDeTeste("Ana", Sexta, H(9), H(10)),
               VisitaDeTeste("Caio", Sexta, H(10, 30), H(11), Cancelado), VisitaDeTeste("Carla", Sexta, H(14), H(15), Concluido),
               VisitaDeTeste("Davi", Sexta, H(15, 30), H(15, 40)), VisitaDeTeste("Eva", Sexta, H(16), H(16, 25))},
              Sexta);
    auto *quadro = Filho<QWidget>(janela.get(), "Quadro");
    // The axis opens at 07:00 for the 07:30 appointment: minute m is at y = m - 420 + 14.
    const auto Y = [](int minuto) { return minuto - H(7) + 14; };
    // One pixel stands for one minute: 14 above the first hour, 600 for the ten hours from 07:00
    // to 17:00, and 22 below.
    QCOMPARE(quadro->height(), 14 + 600 + 22);

    // Selects Ana before the picture is taken, because the outline checked below is drawn only
    // around the selected block. Bruno starts earlier and holds row 0, so Ana is row 1.
    QTest::mouseClick(quadro, Qt::LeftButton, {}, QPoint(200, Y(H(9, 30))));
    QCOMPARE(Filho<TListaDia>(janela.get(), "Lista")->LinhaSelecionada(), 1);

    // The coordinates below are widget coordinates used directly as image pixels, which holds at a
    // device pixel ratio of 1.
    const QImage imagem = quadro->grab().toImage();
    const int direita = quadro->width() - 9; // last column of the blocks
    const int x = direita - 10;
    const auto cor = [&](int px, int py) { return QColor(imagem.pixel(px, py)); };

    QCOMPARE(cor(x, Y(H(7, 10))), QColor(241, 243, 245));             // outside working hours
    QCOMPARE(cor(x, Y(H(10, 45))), QColor(Qt::white));                 // free working time (cancelled not drawn)
    QCOMPARE(cor(x, Y(H(12, 30))), QColor(227, 231, 235));             // break
    QCOMPARE(cor(x, Y(H(11))), QColor(192, 203, 210));                 // hour line
    QCOMPARE(cor(x, Y(H(9, 30))), QColor(255, 240, 213));              // pending block
    QCOMPARE(cor(x, Y(H(14, 30))), QColor(241, 255, 240));             // concluded block
    QCOMPARE(cor(x, Y(H(14))), QColor(144, 162, 184));                 // top line of a block
    // The four points are the left, right, top and bottom edges. Ana's block fills rows 134 to
    // 193: 09:00 is at 540 - 420 + 14 = 134, and 10:00 is at 194, the first row after it.
    for (const QPoint &borda : {QPoint(78, Y(H(9, 30))), QPoint(direita, Y(H(9, 30))), QPoint(x, Y(H(9))),
                                QPoint(x, Y(H(10)) - 1)})
        QCOMPARE(cor(borda.x(), borda.y()), QColor(65, 102, 144));     // outline of the selected block
    QCOMPARE(cor(direita + 1, Y(H(9, 30))), QColor(Qt::white));        // right margin stays clear

    // Text: none in a 10-minute block, one line in 25 minutes, two in an hour.
    const int alturaTexto = quadro->fontMetrics().height();
    // The strip starts at column 88 and ends before the right edge, which keeps the dark outline
    // at columns 78 and direita out of the text search.
    const auto faixa = [&](int topo, int altura) { return QRect(88, topo, direita - 5 - 88, altura); };
    QVERIFY(!TemTexto(imagem, faixa(Y(H(15, 30)) + 1, 9)));
    QVERIFY(TemTexto(imagem, faixa(Y(H(16)) + 1, 24)));
    // Two lines with a 2-pixel gap are centred in the 60-pixel block. With a font height of 15,
    // the first line starts (60 - 30 - 2) / 2 = 14 pixels below the top, at row 148, and the
    // second at 165.
    const int primeira = Y(H(9)) + (60 - 2 * alturaTexto - 2) / 2;
    QVERIFY(TemTexto(imagem, faixa(primeira, alturaTexto)));
    QVERIFY(TemTexto(imagem, faixa(primeira + alturaTexto + 2, alturaTexto)));
    // The space above the first line must be empty, which proves the centring. The strip starts
    // one row down to skip the top outline; in the example above it covers rows 135 to 146.
    QVERIFY(!TemTexto(imagem, faixa(Y(H(9)) + 1, primeira - Y(H(9)) - 2)));
}

void tst_Principal::domingoSemExpediente()
{
    const QDate domingo = Sabado.addDays(1);
    const auto janela = Abrir({}, domingo);
    auto *quadro = Filho<QWidget>(janela.get(), "Quadro");
    // This is 48 more than 14 + 540 + 22, the height that the sum in pinturaDaGrade gives for a
    // nine-hour axis. The extra space goes to the two banners checked below.
    QCOMPARE(quadro->height(), 624);

    const QImage imagem = quadro->grab().toImage();
    const int x = quadro->width() - 20;
    QCOMPARE(QColor(imagem.pixel(x, 10)), QColor(227, 231, 235));        // banner at the top
    QCOMPARE(QColor(imagem.pixel(x, 594 + 10)), QColor(227, 231, 235));  // and under the last hour
    QCOMPARE(QColor(imagem.pixel(x, 38 + 100)), QColor(241, 243, 245));  // shaded day

    // No dialog helper is set up here, so the test relies on a click in the shaded day opening
    // nothing as well as selecting nothing.
    QTest::mouseClick(quadro, Qt::LeftButton, {}, QPoint(200, 38 + 100));
    QCOMPARE(Filho<TListaDia>(janela.get(), "Lista")->LinhaSelecionada(), -1);
}

// The axis starts at 08:00 here because no appointment is earlier, so 09:45 is at 585 - 480 + 14 =
// 119. That point is inside both Ana and the cancelled Bia, and the click must reach Ana.
void tst_Principal::cliqueSelecionaOuLimpa()
{
    const auto janela = Abrir({VisitaDeTeste("Ana", Sexta, H(9), H(10)), VisitaDeTeste("Bia", Sexta, H(9, 30), H(10, 30), Cancelado)},
                              Sexta);
    auto *quadro = Filho<QWidget>(janela.get(), "Quadro");
    auto *lista = Filho<TListaDia>(janela.get(), "Lista");
    const auto Y = [](int minuto) { return minuto - H(8) + 14; };

    QTest::mouseClick(quadro, Qt::LeftButton, {}, QPoint(300, Y(H(9, 45))));
    QCOMPARE(janela->Selecionada(), 0);
    // A right click on free time, like a click on the hour labels below, must leave the selection
    // as it was.
    QTest::mouseClick(quadro, Qt::RightButton, {}, QPoint(300, Y(H(15))));
    QCOMPARE(janela->Selecionada(), 0);
    QTest::mouseClick(quadro, Qt::LeftButton, {}, QPoint(40, Y(H(15))));   // on the hour labels
    QCOMPARE(janela->Selecionada(), 0);
    // Under the cancelled one lies a free working minute: the selection goes and the editor opens.
    TVigiaDeDialogo vigia;
    // Set up before the click, because the editor opens during it and must be dismissed for the
    // test to go on.
    AoAbrirDialogo<TfAgendamento>([](TfAgendamento *editor) { editor->reject(); });
    QTest::mouseClick(quadro, Qt::LeftButton, {}, QPoint(300, Y(H(10, 15))));
    QCOMPARE(lista->LinhaSelecionada(), -1);
    QVERIFY(FJanela.Apresentador.Mensagens.isEmpty());
}

void tst_Principal::duploCliqueSoEsquerdo_data()
{
    QTest::addColumn<Qt::MouseButton>("botao");
    QTest::addColumn<bool>("abre");

    QTest::newRow("esquerdo") << Qt::LeftButton << true;
    QTest::newRow("direito") << Qt::RightButton << false;
}

void tst_Principal::duploCliqueSoEsquerdo()
{
    QFETCH(Qt::MouseButton, botao);
    const auto janela = Abrir({VisitaDeTeste("Ana", Sexta, H(9), H(10))}, Sexta);
    auto *quadro = Filho<QWidget>(janela.get(), "Quadro");
    const QPoint ponto(300, H(9, 30) - H(8) + 14);
    // Selects Ana first, so that the last check can show that neither button's double click
    // changes the selection.
    QTest::mouseClick(quadro, Qt::LeftButton, {}, ponto);
    QCOMPARE(janela->Selecionada(), 0);

    // Whatever opens is closed at once; the check runs after the double click either way.
    TVigiaDeDialogo vigia;
    QString aberto;
    // A zero timer runs at the next turn of an event loop: the dialog's own loop if one opens
    // modally, otherwise the processEvents call below. It writes to the local aberto, so it must
    // have run before the function returns.
    QTimer::singleShot(0, qApp, [&aberto] {
        if (auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            aberto = dialogo->windowTitle();
            dialogo->reject();
        }
    });
    QTest::mouseDClick(quadro, botao, {}, ponto);
    QTest::mouseRelease(quadro, botao, {}, ponto); // ends the gesture: later moves are no drag
    QCoreApplication::processEvents();

    QTEST(aberto == QStringLiteral("O que deseja fazer?"), "abre");
    QCOMPARE(janela->Selecionada(), 0);
}

void tst_Principal::dicaAcompanhaOPonteiro()
{
    // The tags in the name check that the tooltip escapes client text instead of showing it as
    // markup. The appointment is an external visit with an address, which adds the fourth line to
    // the tip.
    TVisita ana = VisitaDeTeste("Ana <b>", Sexta, H(9), H(10));
    ana.TipoAtendimento = taVisitaExterna;
    ana.Endereco = QStringLiteral("Rua A, 1");
    const auto janela = Abrir({ana, VisitaDeTeste("Bia", Sexta, H(10), H(11), Concluido)}, Sexta);
    auto *quadro = Filho<QWidget>(janela.get(), "Quadro");
    const auto Y = [](int minuto) { return minuto - H(8) + 14; };

    QTest::mouseMove(quadro, QPoint(300, Y(H(9, 30))));
    QCOMPARE(quadro->toolTip(),
             Qt::convertFromPlainText(QStringLiteral("09:00–10:00 · Ana <b>\nCorte · Agendado\n(11) 5555-0000\nRua A, 1"),
                                      Qt::WhiteSpaceNormal));
    QTest::mouseMove(quadro, QPoint(300, Y(H(10, 30))));
    QVERIFY(quadro->toolTip().contains(QStringLiteral("Bia")));
    QVERIFY(quadro->toolTip().contains(QStringLiteral("Concluído")));
    // Free time must clear the tip, or Bia's details would stay up over an empty part of the grid.
    QTest::mouseMove(quadro, QPoint(300, Y(H(14))));
    QCOMPARE(quadro->toolTip(), QString());
}

void tst_Principal::gravarFalhaInformada()
{
    const auto janela = Abrir({VisitaDeTeste("Ana", Sexta, H(9), H(10))}, Sexta);
    // A save that works must be silent, so the single message counted below can only come from the
    // failed one.
    QVERIFY(janela->Gravar());
    QVERIFY(FJanela.Apresentador.Mensagens.isEmpty());

    QVERIFY(QFile::remove(FJanela.Banco->Arquivo()));
    QVERIFY(!janela->Gravar());
    QCOMPARE(FJanela.Apresentador.Mensagens.size(), 1);
    QCOMPARE(FJanela.Apresentador.Mensagens[0].tipo, mtErro);
    const QString prefixo = QStringLiteral("Não foi possível salvar a agenda local. ");
    QVERIFY(FJanela.Apresentador.Mensagens[0].texto.startsWith(prefixo));
    // The text must go on past the fixed prefix, so the user is also given a cause.
    QVERIFY(FJanela.Apresentador.Mensagens[0].texto.size() > prefixo.size());
    // A failed save must not cost the user the day on screen.
    QCOMPARE(Clientes(*janela), QStringList({"Ana"}));
}

void tst_Principal::leituraFalhaPropaga()
{
    // Opens and destroys a window first, so the fixture has been through a normal start before its
    // file is removed. The constructor must then throw ErroAgenda and show no message, leaving the
    // report to its caller.
    Abrir({}, Sexta).reset();
    QVERIFY(QFile::remove(FJanela.Banco->Arquivo()));
    QVERIFY_THROWS_EXCEPTION(ErroAgenda, TfPrincipal());
    QVERIFY(FJanela.Apresentador.Mensagens.isEmpty());
}

void tst_Principal::guiaRapidoNoF1()
{
    const auto janela = Abrir({}, Sexta);
    // A shortcut fires only in the active window, so the key is sent once activation is confirmed.
    janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));
    QTest::keyClick(Filho<QWidget>(janela.get(), "Quadro"), Qt::Key_F1);

    QCOMPARE(FJanela.Apresentador.Mensagens.size(), 1);
    QCOMPARE(FJanela.Apresentador.Mensagens[0].tipo, mtInformacao);
    QCOMPARE(FJanela.Apresentador.Mensagens[0].botoes, TBotoesMensagem(mbOK));
    const QStringList linhas = FJanela.Apresentador.Mensagens[0].texto.split(u'\n');
    QCOMPARE(linhas.size(), 5);
    QCOMPARE(linhas[0], QStringLiteral("1. Em Configurações > Dias e horários, defina seu expediente."));
    QCOMPARE(linhas[4], QStringLiteral("5. Consulte os concluídos em Administrativo > Histórico."));
}

void tst_Principal::enderecoSemNavegador()
{
    // No browser starts.
    const auto janela = Abrir({}, Sexta);
    // The queued false is the presenter's answer to the next request to open the browser, which
    // makes the window fall back to showing the address in a message.
    FJanela.Apresentador.RespostasNavegador.enqueue(false);
    for (QAction *acao : janela->findChildren<QAction *>())
        if (acao->text() == QStringLiteral("Atendimento e suporte"))
            acao->trigger();

    // Comparing whole lists also fails if no action had that text or if more than one address was
    // opened.
    QCOMPARE(FJanela.Apresentador.EnderecosAbertos,
             QList<QUrl>{LerEnderecos(QCoreApplication::applicationDirPath()).Suporte});
    QCOMPARE(FJanela.Apresentador.Mensagens.size(), 1);
    QCOMPARE(FJanela.Apresentador.Mensagens[0].texto,
             QStringLiteral("Abra este endereço no navegador:\n")
                 + LerEnderecos(QCoreApplication::applicationDirPath()).Suporte.toString());
}

void tst_Principal::enderecosAjustaveis_data()
{
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<bool>("aceito");

    QTest::newRow("página da web") << "https://exemplo.com.br/ajuda" << true;
    QTest::newRow("arquivo local") << "file:///etc/passwd" << false;
    // The scheme is accepted but there is no host, so the default address must be kept.
    QTest::newRow("sem endereço") << "https://" << false;
}

void tst_Principal::enderecosAjustaveis()
{
    QFETCH(QString, ajuste);
    QFETCH(bool, aceito);
    QTemporaryDir pasta;
    // Read while the folder is still empty, so these are the built-in addresses that a refused
    // setting must fall back to.
    const TEnderecos padrao = LerEnderecos(pasta.path());
    QFile ini(pasta.filePath(QStringLiteral("Enderecos.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Enderecos]\nSuporte=" + ajuste.toUtf8() + "\n");
    // Closing flushes the text to disk before LerEnderecos reads the same file.
    ini.close();

    const TEnderecos lidos = LerEnderecos(pasta.path());
    QCOMPARE(lidos.Suporte, aceito ? QUrl(ajuste) : padrao.Suporte);
    // The file sets only Suporte, so the other address must keep its default whether or not the
    // setting was accepted.
    QCOMPARE(lidos.Tutoriais, padrao.Tutoriais);
}

void tst_Principal::barraDeAtualizacao_data()
{
    LinhasDeAparencia(false);
}

// The update bar is white text on brown under every appearance.
void tst_Principal::barraDeAtualizacao()
{
    QFETCH(int, aparencia);
    QVERIFY(AplicarAparencia(aparencia));
    // Runs on every exit from here on, including a failed check, so one appearance does not leak
    // into later tests. The window is declared after it and is therefore destroyed before the
    // style changes back.
    const auto simples = qScopeGuard([] { AplicarEstiloSimples(); });
    const auto janela = Abrir({}, QDate(2026, 3, 10));
    // The bar is shown directly, so the test needs no pending update.
    Filho<QWidget>(janela.get(), "pnlAtualizacao")->show();
    auto *botao = Filho<QPushButton>(janela.get(), "btnAtualizacao");
    QTRY_VERIFY(botao->isVisible());
    // Taken from the window: the flat button shows the bar behind it.
    const QImage imagem = janela->grab(QRect(botao->mapTo(janela.get(), QPoint()), botao->size())).toImage();
    const TTintaDesenhada texto = TintaDesenhada(imagem, imagem.rect());
    QCOMPARE(texto.Fundo, QColor(173, 71, 21));
    QCOMPARE(texto.Tinta, QColor(Qt::white));
}

QTEST_MAIN(tst_Principal)
#include "tst_Principal.moc"
