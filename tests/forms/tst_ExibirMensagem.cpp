#include "forms/Apresentador.h"
#include "forms/ExibirMensagem.h"
#include "tests/apoio/ApresentadorFila.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

using TResposta = std::function<void(QMessageBox &)>;

// Shows the real box and hands it to `responder` as soon as it is up. A box
// still open after five seconds is closed, so a failed check cannot hang.
int ExibirEResponder(const TResposta &responder, QWidget *dono, const QString &texto, TTipoMensagem tipo,
                     TBotoesMensagem botoes)
{
    QTimer procura;
    // An interval of 0 fires whenever the event loop has nothing else to do, so the box is looked
    // for until it appears.
    procura.setInterval(0);
    QObject::connect(&procura, &QTimer::timeout, [&] {
        // Gives null while no modal window is up or when it is of another type; the search then
        // goes on.
        if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // Stopped before answering, so the responder cannot be called a second time while its
            // key or click is processed.
            procura.stop();
            responder(*caixa);
        }
    });
    // Local to the call: when the box is answered in time, the timer is destroyed before it can
    // fire.
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [] {
        if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // Ends the box's event loop so that ExibirMensagem returns. QFAIL marks the test as
            // failed but leaves only this lambda, so the caller still runs its own checks.
            caixa->reject();
            QFAIL("a caixa de mensagem ficou aberta sem resposta");
        }
    });
    // Both timers must be running before the next call, which does not return until the box
    // closes.
    procura.start();
    limite.start(5000);
    return ExibirMensagem(dono, texto, tipo, botoes);
}

// Sends the key where typing would go: to the child with the focus, or to the box itself if none
// has it.
void Teclar(QMessageBox &caixa, Qt::Key tecla)
{
    QWidget *foco = caixa.focusWidget();
    QTest::keyClick(foco ? foco : &caixa, tecla);
}

QStringList Legendas(const QMessageBox &caixa)
{
    QStringList legendas;
    for (QAbstractButton *botao : caixa.buttons())
        legendas.append(botao->text());
    // The order of the buttons depends on the platform's style, so both sides are compared sorted;
    // expected lists must be in sorted order too.
    legendas.sort();
    return legendas;
}

} // namespace

class tst_ExibirMensagem : public QObject {
    Q_OBJECT

private slots:
    void LegendaEIconePorTipo_data();
    void LegendaEIconePorTipo();
    void BotoesEPadrao_data();
    void BotoesEPadrao();
    void CentralizacaoEDono();
    void TextoSimplesComQuebras();
    void ApresentadorSubstituiACaixa();
    void ArquivoPropostoNosDocumentos();
};

void tst_ExibirMensagem::LegendaEIconePorTipo_data()
{
    // Types and icons travel as int, so the enums need no registration as column types.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<int>("icone");

    QTest::newRow("aviso") << int(mtAviso) << "Atenção" << int(QMessageBox::Warning);
    QTest::newRow("erro") << int(mtErro) << "Erro" << int(QMessageBox::Critical);
    QTest::newRow("informação") << int(mtInformacao) << "Informação" << int(QMessageBox::Information);
    QTest::newRow("confirmação") << int(mtConfirmacao) << "Confirmação" << int(QMessageBox::Question);
    // The custom type borrows the title of an information message but shows no icon.
    QTest::newRow("personalizado") << int(mtPersonalizado) << "Informação" << int(QMessageBox::NoIcon);
}

void tst_ExibirMensagem::LegendaEIconePorTipo()
{
    QFETCH(int, tipo);
    QFETCH(QString, legenda);
    QFETCH(int, icone);

    QString vista;
    // -1 is no icon at all; 0 would be NoIcon, and the custom row could pass without a box having
    // been seen.
    int iconeVisto = -1;
    const int resultado = ExibirEResponder(
        [&](QMessageBox &caixa) {
            vista = caixa.windowTitle();
            iconeVisto = caixa.icon();
            Teclar(caixa, Qt::Key_Return);
        },
        nullptr, QStringLiteral("Mensagem"), TTipoMensagem(tipo), mbOK);

    QCOMPARE(vista, legenda);
    QCOMPARE(iconeVisto, icone);
    QCOMPARE(resultado, int(mrOK));
}

void tst_ExibirMensagem::BotoesEPadrao_data()
{
    QTest::addColumn<uint>("botoes");
    QTest::addColumn<QStringList>("legendas");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QString>("clicar"); // empty: press Enter
    QTest::addColumn<int>("resultado");

    const QStringList simNao{QStringLiteral("&Não"), QStringLiteral("&Sim")};
    // Together the rows fix which button Enter presses: Não if present, else Cancelar, else OK,
    // else the first. With Sim and Não, Enter therefore answers mrNao.
    QTest::newRow("pergunta: Enter responde Não") << uint(mbSim | mbNao) << simNao << "&Não" << "" << int(mrNao);
    QTest::newRow("pergunta: clique em Sim") << uint(mbSim | mbNao) << simNao << "&Não" << "&Sim" << int(mrSim);
    QTest::newRow("só OK") << uint(mbOK) << QStringList{QStringLiteral("OK")} << "OK" << "" << int(mrOK);
    QTest::newRow("OK e Cancelar: Enter responde Cancelar")
        << uint(mbOK | mbCancelar) << QStringList{QStringLiteral("Cancelar"), QStringLiteral("OK")} << "Cancelar"
        << "" << int(mrCancelar);
    QTest::newRow("sem Não, Cancelar nem OK: o primeiro")
        << uint(mbAbortar | mbTentarNovamente | mbIgnorar)
        << QStringList{QStringLiteral("Abortar"), QStringLiteral("Ignorar"), QStringLiteral("Tentar novamente")}
        << "Abortar" << "" << int(mrAbortar);

    QStringList todas{QStringLiteral("&Sim"),   QStringLiteral("&Não"),   QStringLiteral("OK"),
                      QStringLiteral("Cancelar"), QStringLiteral("Abortar"), QStringLiteral("Tentar novamente"),
                      QStringLiteral("Ignorar"), QStringLiteral("Todos"),  QStringLiteral("Não para todos"),
                      QStringLiteral("Sim para todos"), QStringLiteral("Ajuda"), QStringLiteral("Fechar")};
    todas.sort();
    // Twelve bits set, one for each of the twelve captions in `todas`.
    const uint todos = 0xfff;
    // Each caption with the result its click must return; every pair becomes a row on the box with
    // all twelve buttons.
    const QList<QPair<QString, int>> cliques = {
        {QStringLiteral("OK"), mrOK},           {QStringLiteral("Cancelar"), mrCancelar},
        {QStringLiteral("Abortar"), mrAbortar}, {QStringLiteral("Tentar novamente"), mrTentarNovamente},
        {QStringLiteral("Ignorar"), mrIgnorar}, {QStringLiteral("&Sim"), mrSim},
        {QStringLiteral("&Não"), mrNao},        {QStringLiteral("Fechar"), mrFechar},
        {QStringLiteral("Ajuda"), mrAjuda},     {QStringLiteral("Todos"), mrTodos},
        {QStringLiteral("Não para todos"), mrNaoParaTodos}, {QStringLiteral("Sim para todos"), mrSimParaTodos},
    };
    for (const auto &[legenda, resultado] : cliques)
        QTest::newRow(qPrintable(QStringLiteral("todos os botões: ") + legenda))
            << todos << todas << "&Não" << legenda << resultado;
}

void tst_ExibirMensagem::BotoesEPadrao()
{
    QFETCH(uint, botoes);
    QFETCH(QStringList, legendas);
    QFETCH(QString, padrao);
    QFETCH(QString, clicar);
    QFETCH(int, resultado);

    QStringList vistas;
    QString padraoVisto;
    // Starts true and can only fall: one button without the hand cursor is enough to fail.
    bool maoEmTodos = true;
    const int obtido = ExibirEResponder(
        [&](QMessageBox &caixa) {
            vistas = Legendas(caixa);
            // A box without a default button gives an empty caption, which fails the comparison
            // instead of reading a null pointer.
            padraoVisto = caixa.defaultButton() ? caixa.defaultButton()->text() : QString();
            for (QAbstractButton *botao : caixa.buttons())
                maoEmTodos = maoEmTodos && botao->cursor().shape() == Qt::PointingHandCursor;
            if (clicar.isEmpty()) {
                Teclar(caixa, Qt::Key_Return);
                return;
            }
            // buttons() returns a list of its own, so the loop can finish after the click has
            // answered the box. A caption not on the box clicks nothing, and the five-second limit
            // then ends the wait.
            for (QAbstractButton *botao : caixa.buttons())
                if (botao->text() == clicar)
                    QTest::mouseClick(botao, Qt::LeftButton);
        },
        nullptr, QStringLiteral("Pergunta?"), mtConfirmacao, TBotoesMensagem(botoes));

    QCOMPARE(vistas, legendas);
    QCOMPARE(padraoVisto, padrao);
    QVERIFY(maoEmTodos);
    QCOMPARE(obtido, resultado);
}

void tst_ExibirMensagem::CentralizacaoEDono()
{
    QWidget dono;
    // Leaving the window frame aside, this puts the owner's centre at (389, 309).
    dono.setGeometry(40, 60, 700, 500);
    dono.show();
    // Until the window is exposed its frame position may not be settled, and the box is measured
    // against it.
    QVERIFY(QTest::qWaitForWindowExposed(&dono));

    QWidget *paiComDono = nullptr;
    QPoint centroComDono;
    ExibirEResponder(
        [&](QMessageBox &caixa) {
            paiComDono = caixa.parentWidget();
            // Read while the box is up; after the answer there is no box left to measure.
            centroComDono = caixa.frameGeometry().center();
            Teclar(caixa, Qt::Key_Return);
        },
        &dono, QStringLiteral("Com dono"), mtInformacao, mbOK);
    QCOMPARE(paiComDono, &dono);
    // The horizontal and vertical offsets are added: 2 and 1 give 3 and pass, 3 and 2 give 5 and
    // fail. The slack covers rounding and frame sizes.
    QVERIFY2((centroComDono - dono.frameGeometry().center()).manhattanLength() <= 4,
             "a caixa deve ficar centrada sobre o dono");

    // Starts as the owner, so a null seen later can only have come from the box.
    QWidget *paiSemDono = &dono;
    QPoint centroSemDono;
    ExibirEResponder(
        [&](QMessageBox &caixa) {
            paiSemDono = caixa.parentWidget();
            centroSemDono = caixa.frameGeometry().center();
            Teclar(caixa, Qt::Key_Return);
        },
        nullptr, QStringLiteral("Sem dono"), mtInformacao, mbOK);
    QCOMPARE(paiSemDono, nullptr);
    // The available area leaves out panels and taskbars, so this can differ from the centre of the
    // full screen.
    const QPoint centroTela = QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY2((centroSemDono - centroTela).manhattanLength() <= 4, "sem dono, a caixa fica no centro da tela");
}

void tst_ExibirMensagem::TextoSimplesComQuebras()
{
    QString texto;
    // Starts as AutoText, under which Qt could take the <b> for markup; a client's name has to
    // appear as typed.
    Qt::TextFormat formato = Qt::AutoText;
    ExibirEResponder(
        [&](QMessageBox &caixa) {
            texto = caixa.text();
            formato = caixa.textFormat();
            Teclar(caixa, Qt::Key_Return);
        },
        nullptr, QStringLiteral("Cliente <b>Ana</b>\r\nsegunda linha"), mtAviso, mbOK);

    // The tags survive untouched and the Windows line break becomes a single \n.
    QCOMPARE(texto, QStringLiteral("Cliente <b>Ana</b>\nsegunda linha"));
    QCOMPARE(formato, Qt::PlainText);
}

void tst_ExibirMensagem::ApresentadorSubstituiACaixa()
{
    // Declared before `instalado`, so the queue is destroyed only after it is no longer installed.
    TApresentadorFila fila;
    TApresentadorInstalado instalado(fila);
    fila.Respostas.enqueue(mrSim);

    QCOMPARE(ExibirMensagem(nullptr, QStringLiteral("Primeira?"), mtConfirmacao, mbSim | mbNao), int(mrSim));
    // Nothing queued: answered as Enter would, with the default button.
    QCOMPARE(ExibirMensagem(nullptr, QStringLiteral("Segunda?"), mtConfirmacao, mbSim | mbNao), int(mrNao));

    QCOMPARE(fila.Mensagens.size(), 2);
    QCOMPARE(fila.Mensagens.at(1).texto, QStringLiteral("Segunda?"));
    QCOMPARE(fila.Mensagens.at(1).tipo, mtConfirmacao);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void tst_ExibirMensagem::ArquivoPropostoNosDocumentos()
{
    QTemporaryDir casa;
    // Both values are saved before the first change, for the guard below to put back.
    const QByteArray casaAntes = qgetenv("HOME");
    const QByteArray configuracaoAntes = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(casa.path()));
    // Qt reads the user's folder names from this directory, or from .config under HOME when it is
    // unset. Left set, it could lead out of the temporary home.
    qunsetenv("XDG_CONFIG_HOME");
    // A failed QCOMPARE returns early, and the guard restores the environment then too. It is
    // declared after `casa`, so HOME points back before the folder is deleted.
    const auto restaurar = qScopeGuard([&] {
        qputenv("HOME", casaAntes);
        if (!configuracaoAntes.isEmpty())
            qputenv("XDG_CONFIG_HOME", configuracaoAntes);
    });

    // No documents folder: the home folder, not wherever the program was started.
    QCOMPARE(ArquivoEmDocumentos(QStringLiteral("agenda.pdf")), casa.filePath(QStringLiteral("agenda.pdf")));
    // The same call must now answer differently, so the folder has to be looked up on each call.
    QVERIFY(QDir(casa.path()).mkdir(QStringLiteral("Documents")));
    QCOMPARE(ArquivoEmDocumentos(QStringLiteral("agenda.pdf")), casa.filePath(QStringLiteral("Documents/agenda.pdf")));
}

QTEST_MAIN(tst_ExibirMensagem)
#include "tst_ExibirMensagem.moc"
