#include "core/BrCodePix.h"
#include "core/CalendarioIcs.h"
#include "core/ErroAgenda.h"
#include "core/Preco.h"
#include "forms/ExibirMensagem.h"
#include "forms/RegistroAtendimento.h"
#include "tests/apoio/AparenciasDeTeste.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/Capturas.h"
#include "tests/apoio/DialogoDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/RotuloDeTeste.h"

#include <QClipboard>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {

// Some tests compare a whole TVisita with a fresh Pendente(), so each call must give equal values.
// Estado is not set here; conclusao() puts it back to Agendado before comparing, which works as
// long as Agendado is the default.
TVisita Pendente()
{
    TVisita v;
    // codigoPix() expects this number inside the PIX identifier, as AT7.
    v.ID = 7;
    v.Cliente = QStringLiteral("Ana Lima");
    v.Servico = QStringLiteral("Corte");
    v.Dia = QDate(2026, 12, 4);
    // Times are minutes since midnight: 9 * 60 = 540 appears as 09:00 in the summary, and 10 * 60
    // = 600 as 10:00.
    v.Inicio = 9 * 60;
    v.Fim = 10 * 60;
    // Real times kept from an earlier record, not marked as known.
    v.InicioReal = 9 * 60 + 5;
    // The two real times come to 545 and 590, the numbers conclusao_data() expects to find
    // untouched when no new times are recorded.
    v.FimReal = 9 * 60 + 50;
    return v;
}

// The events of a calendar file as the Python icalendar package reads
// them: [UID, the date-time it replaces or "", its start] each.
QJsonArray EventosLidos(const QString &arquivo)
{
    static const char *leitor = R"(
import json, sys
from icalendar import Calendar
cal = Calendar.from_ical(open(sys.argv[1], 'rb').read())
print(json.dumps([[str(e['UID']), e['RECURRENCE-ID'].dt.replace(tzinfo=None).isoformat() if 'RECURRENCE-ID' in e else '',
                   e['DTSTART'].dt.replace(tzinfo=None).isoformat()] for e in cal.walk('VEVENT')]))
)";
    // The system's interpreter, where the distribution installs the package.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(leitor), arquivo});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        qWarning("%s", python.readAllStandardError().constData());
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

} // namespace

class tst_RegistroAtendimento : public QObject {
    Q_OBJECT

private slots:
    void conclusao_data();
    void conclusao();
    void enterNumCampoNaoConclui_data();
    void enterNumCampoNaoConclui();
    void aparenciaPorSituacao_data();
    void aparenciaPorSituacao();
    void navegacao_data();
    void navegacao();
    void pagamento_data();
    void pagamento();
    void valorGuardadoInvalido_data();
    void valorGuardadoInvalido();
    void codigoPix_data();
    void codigoPix();
    void avisoInteiro_data();
    void avisoInteiro();
    void ocorrenciaExportadaNaSerie_data();
    void ocorrenciaExportadaNaSerie();
    void profissionalNoCalendario_data();
    void profissionalNoCalendario();
};

void tst_RegistroAtendimento::ocorrenciaExportadaNaSerie_data()
{
    QTest::addColumn<bool>("pendente");
    QTest::addColumn<int>("series"); // 0: none given, 1: given, 2: their reading fails

    QTest::newRow("conclusão, com as séries") << true << 1;
    QTest::newRow("consulta, com as séries") << false << 1;
    QTest::newRow("séries ilegíveis") << true << 2;
    QTest::newRow("sem séries") << true << 0;
}

// The record's calendar file of an occurrence goes under its series' UID,
// replacing the rule's date-time of its number, so that a calendar holding
// the series updates it; without the series it goes as an event of its own.
void tst_RegistroAtendimento::ocorrenciaExportadaNaSerie()
{
    QFETCH(bool, pendente);
    QFETCH(int, series);

    // Tuesdays and Thursdays from 22/12/2026 at 09:00, six times: the third,
    // on 29/12, moved to the next day at 08:00.
    const TSerie serie{
        7, {frSemanal, 1, DiaNoConjunto(2) | DiaNoConjunto(4), 6, {}}, QDate(2026, 12, 22), 9 * 60, 9 * 60 + 45, 6};
    TVisita ocorrencia = Pendente();
    ocorrencia.Dia = QDate(2026, 12, 30);
    ocorrencia.Inicio = 8 * 60;
    ocorrencia.Fim = 8 * 60 + 45;
    ocorrencia.Serie = {serie.ID, 3, 6, 3, 6};
    if (!pendente)
        ocorrencia.Estado = Concluido;
    TSeriesDaAgenda lerSeries;
    if (series == 1)
        lerSeries = [serie] { return QList<TSerie>{serie}; };
    else if (series == 2)
        lerSeries = []() -> QList<TSerie> { throw ErroAgenda(QStringLiteral("O servidor não respondeu.")); };

    QTemporaryDir pasta;
    TApresentadorFila apresentador;
    TApresentadorInstalado instalado(apresentador);
    const QString arquivo = pasta.filePath(QStringLiteral("ocorrencia.ics"));
    apresentador.Arquivos << arquivo;
    auto registro = TAgendamentoForm::CreateRegistro(nullptr, ocorrencia, !pendente, {}, {}, lerSeries);
    QTest::mouseClick(Filho<QPushButton>(registro.get(), "btnExportar"), Qt::LeftButton);

    const QJsonArray lidos = EventosLidos(arquivo);
    QCOMPARE(lidos.size(), 1);
    const QJsonArray evento = lidos.at(0).toArray();
    if (series == 1) {
        QCOMPARE(evento.at(0).toString(), QStringLiteral("serie-7@quadrivo"));
        QCOMPARE(evento.at(1).toString(), QStringLiteral("2026-12-29T09:00:00"));
    } else {
        QCOMPARE(evento.at(0).toString(), UidAtendimento(ocorrencia.ID));
        QCOMPARE(evento.at(1).toString(), QString());
    }
    QCOMPARE(evento.at(2).toString(), QStringLiteral("2026-12-30T08:00:00"));
    QCOMPARE(apresentador.Mensagens.size(), series == 2 ? 2 : 1);
    if (series == 2)
        QCOMPARE(apresentador.Mensagens.at(0).texto,
                 QStringLiteral("Não foi possível ler as séries; o atendimento vai como evento próprio. "
                                "O servidor não respondeu."));
    QCOMPARE(apresentador.Mensagens.last().tipo, mtInformacao);
}

void tst_RegistroAtendimento::conclusao_data()
{
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<bool>("aceito");
    QTest::addColumn<bool>("temHorarioReal");
    QTest::addColumn<int>("inicioReal");
    QTest::addColumn<int>("fimReal");

    // Times are accepted when both fields are blank, or when both are valid and the start comes
    // strictly before the end. In the blank case TemHorarioReal stays false and the old 545 and
    // 590 survive.
    QTest::newRow("ambos vazios mantém os horários antigos") << "" << "" << true << false << 545 << 590;
    QTest::newRow("só brancos contam como vazios") << "   " << " " << true << false << 545 << 590;
    // 22:00 is 22 * 60 = 1320 and 23:59 is 23 * 60 + 59 = 1439, the last minute of a day.
    QTest::newRow("22:00 a 23:59") << "22:00" << "23:59" << true << true << 1320 << 1439;
    QTest::newRow("início igual ao fim") << "09:00" << "09:00" << false << false << 545 << 590;
    QTest::newRow("fim antes do início") << "10:00" << "09:00" << false << false << 545 << 590;
    // The hour needs both digits: 9:00 is refused although 10:00 after it would make a valid
    // interval.
    QTest::newRow("quatro caracteres") << "9:00" << "10:00" << false << false << 545 << 590;
    QTest::newRow("só o início") << "09:00" << "" << false << false << 545 << 590;
    // 24:00 is refused rather than read as midnight of the next day.
    QTest::newRow("hora inexistente") << "24:00" << "24:30" << false << false << 545 << 590;
}

void tst_RegistroAtendimento::conclusao()
{
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(bool, aceito);
    QFETCH(bool, temHorarioReal);
    QFETCH(int, inicioReal);
    QFETCH(int, fimReal);

    TVigiaDeDialogo vigia;
    auto registro = TAgendamentoForm::CreateRegistro(nullptr, Pendente(), false);
    // exec() blocks until the dialog closes, so the typing and clicking have to be queued before
    // it is called.
    AoAbrirDialogo<TAgendamentoForm>([&](TAgendamentoForm *dialogo) {
        QTest::keyClicks(Filho<QLineEdit>(dialogo, "InicioReal"), inicio);
        QTest::keyClicks(Filho<QLineEdit>(dialogo, "FimReal"), fim);
        auto *relato = Filho<QPlainTextEdit>(dialogo, "Relato");
        // The blanks at both ends and the line break typed next must be gone from the stored
        // Relato, which is expected as "Corte e escova.".
        QTest::keyClicks(relato, QStringLiteral("  Corte e escova. "));
        QTest::keyClick(relato, Qt::Key_Return);
        QTest::mouseClick(Filho<QPushButton>(dialogo, "btnConcluir"), Qt::LeftButton);
        // Still visible means the conclusion was refused. The notice is checked while it is on
        // screen, and then btnVoltar closes the dialog so that exec() can return.
        if (dialogo->isVisible()) {
            QCOMPARE(Filho<QLabel>(dialogo, "Aviso")->text(),
                     QStringLiteral("Informe início e fim válidos no mesmo dia, ou deixe ambos vazios."));
            QTest::mouseClick(Filho<QPushButton>(dialogo, "btnVoltar"), Qt::LeftButton);
        }
    });
    const int resultado = registro->exec();

    QCOMPARE(resultado == mrOK, aceito);
    // A refused row has nothing recorded to compare, so it ends here.
    if (!aceito)
        return;
    const TVisita &v = registro->Visita;
    QCOMPARE(v.Estado, Concluido);
    QCOMPARE(v.Relato, QStringLiteral("Corte e escova."));
    QCOMPARE(v.TemHorarioReal, temHorarioReal);
    QCOMPARE(v.InicioReal, inicioReal);
    QCOMPARE(v.FimReal, fimReal);
    // Puts back on a copy the five fields a conclusion may write, so that one comparison covers
    // every other field. A field newly written by the dialog has to be reset here too.
    TVisita resto = v;
    resto.Estado = Agendado;
    resto.Relato.clear();
    resto.TemHorarioReal = false;
    resto.InicioReal = 545;
    resto.FimReal = 590;
    QCOMPARE(resto, Pendente()); // nothing else changes
}

void tst_RegistroAtendimento::enterNumCampoNaoConclui_data()
{
    QTest::addColumn<QString>("campo");

    QTest::newRow("início real") << "InicioReal";
    QTest::newRow("fim real") << "FimReal";
}

// Enter in a line edit can press a dialog's default button. Here it must not, or someone
// confirming a time would conclude the appointment by accident.
void tst_RegistroAtendimento::enterNumCampoNaoConclui()
{
    QFETCH(QString, campo);

    TVigiaDeDialogo vigia;
    auto registro = TAgendamentoForm::CreateRegistro(nullptr, Pendente(), false);
    bool ficouAberto = false;
    AoAbrirDialogo<TAgendamentoForm>([&](TAgendamentoForm *dialogo) {
        // Both times are valid, so a conclusion set off by Enter would be accepted and would close
        // the dialog, which is what ficouAberto detects.
        QTest::keyClicks(Filho<QLineEdit>(dialogo, "InicioReal"), QStringLiteral("09:05"));
        QTest::keyClicks(Filho<QLineEdit>(dialogo, "FimReal"), QStringLiteral("09:50"));
        // The temporary byte array behind constData() lives until the end of this full expression,
        // long enough for the lookup by name.
        QTest::keyClick(Filho<QLineEdit>(dialogo, campo.toLatin1().constData()), Qt::Key_Return);
        // Read before btnVoltar is clicked, since afterwards the dialog is closed in either case.
        ficouAberto = dialogo->isVisible();
        if (ficouAberto)
            QTest::mouseClick(Filho<QPushButton>(dialogo, "btnVoltar"), Qt::LeftButton);
    });
    // The dialog was left through btnVoltar, so the result is mrCancelar and Visita must equal
    // what went in, without the times typed.
    QCOMPARE(registro->exec(), int(mrCancelar));

    QVERIFY(ficouAberto);
    QCOMPARE(registro->Visita, Pendente());
}

void tst_RegistroAtendimento::aparenciaPorSituacao_data()
{
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<bool>("somenteConsulta");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<bool>("somenteLeitura");

    // Editing needs all three at once: a pending appointment, a client name that is not blank, and
    // no consultation mode. Each later row breaks one of these and expects the read-only form.
    QTest::newRow("pendente") << int(Agendado) << "Ana Lima" << false << "Concluir atendimento" << false;
    QTest::newRow("pendente, só consulta") << int(Agendado) << "Ana Lima" << true << "Registro do atendimento" << true;
    QTest::newRow("pendente sem cliente") << int(Agendado) << "  " << false << "Registro do atendimento" << true;
    QTest::newRow("concluído") << int(Concluido) << "Ana Lima" << false << "Registro do atendimento" << true;
    QTest::newRow("cancelado") << int(Cancelado) << "Ana Lima" << false << "Atendimento cancelado" << true;
}

void tst_RegistroAtendimento::aparenciaPorSituacao()
{
    QFETCH(int, estado);
    QFETCH(QString, cliente);
    QFETCH(bool, somenteConsulta);
    QFETCH(QString, titulo);
    QFETCH(bool, somenteLeitura);

    TVisita v = Pendente();
    v.Estado = TEstado(estado);
    v.Cliente = cliente;
    v.Relato = QStringLiteral("Feito.");
    // Marks the times as known for the concluded row alone. The others carry the same 545 and 590
    // unmarked, which the dialog must leave out.
    v.TemHorarioReal = estado == Concluido;
    auto registro = TAgendamentoForm::CreateRegistro(nullptr, v, somenteConsulta);
    // Nothing is clicked in this test, so show() is enough and control stays here.
    registro->show();
    QVERIFY(QTest::qWaitForWindowExposed(registro.get()));

    QCOMPARE(registro->windowTitle(), titulo);
    QCOMPARE(Filho<QLabel>(registro.get(), "lblTitulo")->text(), titulo);
    // The client goes into the summary as it stands, so the row with a blank name expects its two
    // spaces before the separator.
    QCOMPARE(Filho<QLabel>(registro.get(), "lblResumo")->text(),
             cliente + QStringLiteral(" · 04/12/2026 (09:00 a 10:00)\nCorte"));
    // In read-only mode btnConcluir does not exist at all, rather than being disabled.
    QCOMPARE(registro->findChild<QPushButton *>(QStringLiteral("btnConcluir")) != nullptr, !somenteLeitura);

    // A cancelled appointment has a different layout: a shorter window with the reason in place of
    // the time fields. No reason is set on v, so the substitute text is expected.
    if (estado == Cancelado) {
        QCOMPARE(registro->size(), QSize(560, 290));
        auto *motivo = Filho<QPlainTextEdit>(registro.get(), "memMotivo");
        QCOMPARE(motivo->toPlainText(), QStringLiteral("Motivo não informado."));
        QVERIFY(motivo->isReadOnly());
        QCOMPARE(registro->focusWidget(), motivo);
        QVERIFY(!registro->findChild<QLineEdit *>(QStringLiteral("InicioReal")));
        return;
    }
    QCOMPARE(registro->size(), QSize(560, 435));
    auto *inicio = Filho<QLineEdit>(registro.get(), "InicioReal");
    auto *fim = Filho<QLineEdit>(registro.get(), "FimReal");
    auto *relato = Filho<QPlainTextEdit>(registro.get(), "Relato");
    // 545 minutes is 9 hours and 5 minutes, shown as 09:05. In the pending rows the same number
    // must leave the field empty.
    QCOMPARE(inicio->text(), estado == Concluido ? QStringLiteral("09:05") : QString());
    QCOMPARE(fim->text(), estado == Concluido ? QStringLiteral("09:50") : QString());
    QCOMPARE(inicio->maxLength(), 5);
    QCOMPARE(inicio->isReadOnly(), somenteLeitura);
    QCOMPARE(fim->isReadOnly(), somenteLeitura);
    QCOMPARE(relato->isReadOnly(), somenteLeitura);
    QCOMPARE(relato->toPlainText(), QStringLiteral("Feito."));
    QCOMPARE(registro->focusWidget(), relato);
}

void tst_RegistroAtendimento::navegacao_data()
{
    QTest::addColumn<bool>("navegar");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<int>("passo");

    const int nenhum = Qt::NoModifier;
    // passo is the value expected in PassoConsulta: negative goes back, positive goes forward,
    // five at a time for the page keys. Zero means the key must not navigate, which is so with a
    // modifier held or without PermitirNavegacao().
    QTest::newRow("Page Up") << true << int(Qt::Key_PageUp) << nenhum << -5;
    QTest::newRow("Page Down") << true << int(Qt::Key_PageDown) << nenhum << 5;
    QTest::newRow("acima") << true << int(Qt::Key_Up) << nenhum << -1;
    QTest::newRow("abaixo") << true << int(Qt::Key_Down) << nenhum << 1;
    QTest::newRow("Shift+abaixo") << true << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 0;
    QTest::newRow("Ctrl+Page Down") << true << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 0;
    QTest::newRow("Alt+acima") << true << int(Qt::Key_Up) << int(Qt::AltModifier) << 0;
    QTest::newRow("outra tecla") << true << int(Qt::Key_Left) << nenhum << 0;
    QTest::newRow("sem navegação") << false << int(Qt::Key_PageDown) << nenhum << 0;
}

void tst_RegistroAtendimento::navegacao()
{
    QFETCH(bool, navegar);
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(int, passo);

    TVisita v = Pendente();
    v.Estado = Concluido;
    // Two lines give the arrows somewhere to go inside the memo, so the dialog really competes
    // with it for the key.
    v.Relato = QStringLiteral("Primeira linha\nSegunda linha");
    TVigiaDeDialogo vigia;
    auto registro = TAgendamentoForm::CreateRegistro(nullptr, v, true);
    if (navegar)
        registro->PermitirNavegacao();
    AoAbrirDialogo<TAgendamentoForm>([&](TAgendamentoForm *dialogo) {
        // The memo has the focus and would take the arrows for itself.
        QTest::keyClick(dialogo->focusWidget(), Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        // A key that does not navigate leaves the dialog open, so it is closed by hand here to let
        // exec() return.
        if (dialogo->isVisible()) {
            QCOMPARE(passo, 0);
            dialogo->reject();
        }
    });
    const int resultado = registro->exec();

    // Navigation closes the dialog with mrTentarNovamente, and the caller learns from
    // PassoConsulta how far to move.
    QCOMPARE(resultado == mrTentarNovamente, passo != 0);
    QCOMPARE(registro->PassoConsulta, passo);
}

// The record's calendar file names who serves the appointment only in a book
// of more than one active professional.
void tst_RegistroAtendimento::profissionalNoCalendario_data()
{
    QTest::addColumn<bool>("segundoAtivo");
    QTest::newRow("um ativo") << false;
    QTest::newRow("dois ativos") << true;
}

void tst_RegistroAtendimento::profissionalNoCalendario()
{
    QFETCH(bool, segundoAtivo);
    TProfissional primeiro;
    primeiro.ID = 1;
    primeiro.Nome = QStringLiteral("Salão");
    primeiro.Ativo = true;
    TProfissional bia = primeiro;
    bia.ID = 2;
    bia.Nome = QStringLiteral("Bia Ramos");
    bia.Ativo = segundoAtivo;
    TVisita visita = Pendente();
    visita.IdProfissional = 2;

    QTemporaryDir pasta;
    TApresentadorFila apresentador;
    TApresentadorInstalado instalado(apresentador);
    const QString arquivo = pasta.filePath(QStringLiteral("atendimento.ics"));
    apresentador.Arquivos << arquivo;
    auto registro = TAgendamentoForm::CreateRegistro(nullptr, visita, true, {}, {}, {}, {primeiro, bia});
    QTest::mouseClick(Filho<QPushButton>(registro.get(), "btnExportar"), Qt::LeftButton);
    QFile ics(arquivo);
    QVERIFY(ics.open(QIODevice::ReadOnly));
    const QByteArray texto = ics.readAll();
    QCOMPARE(texto.contains("\r\nDESCRIPTION:Profissional: Bia Ramos\r\n"), segundoAtivo);
    QVERIFY(segundoAtivo || !texto.contains("DESCRIPTION"));
}

// The Q_OBJECT class is declared in a .cpp, so the output of moc is included right here. Slots
// defined further down still run, because Qt finds them through the class declaration.
QTEST_MAIN(tst_RegistroAtendimento)
#include "tst_RegistroAtendimento.moc"

namespace {

// Valor and Identificador are not given here; codigoPix() fills them in on a copy.
const TCobrancaPix PixDaEmpresa{.Chave = QStringLiteral("contato@petfeliz.com.br"),
                                .Recebedor = QStringLiteral("Pet Feliz"), .Cidade = QStringLiteral("São Paulo")};

} // namespace

// The amount starts from what was recorded or from the service's price, and
// what the user types is read exactly, or refused with the reason.
void tst_RegistroAtendimento::pagamento_data()
{
    QTest::addColumn<int>("estado");
    QTest::addColumn<bool>("registrado");     // the appointment already has an amount (25,00)
    QTest::addColumn<qint64>("preco");        // the service's price; -1 for none
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("digitado");    // replaces the field when not null
    QTest::addColumn<int>("forma");
    QTest::addColumn<QString>("aviso");       // empty: concluded
    QTest::addColumn<bool>("registra");
    QTest::addColumn<qint64>("valor");

    const QString nulo;
    QTest::newRow("preço do serviço") << int(Agendado) << false << qint64(1500000) << "150,00" << nulo << int(fpDinheiro)
                                      << "" << true << qint64(1500000);
    QTest::newRow("serviço fora do cadastro") << int(Agendado) << false << qint64(-1) << "" << nulo << int(fpNaoInformada)
                                              << "" << false << qint64(0);
    QTest::newRow("valor já registrado") << int(Agendado) << true << qint64(1500000) << "25,00" << nulo << int(fpCredito)
                                         << "" << true << qint64(250000);
    QTest::newRow("um centavo") << int(Agendado) << false << qint64(1500000) << "150,00" << "0,01" << int(fpPix) << ""
                                << true << qint64(100);
    QTest::newRow("vazio não registra") << int(Agendado) << false << qint64(1500000) << "150,00" << "  "
                                        << int(fpDebito) << "" << false << qint64(0);
    QTest::newRow("três casas") << int(Agendado) << false << qint64(0) << "0,00" << "10,555" << int(fpOutra)
                                << "Informe o valor cobrado como 150,00, sem separador de milhar, ou deixe-o vazio."
                                << false << qint64(0);
    QTest::newRow("ponto de milhar") << int(Agendado) << false << qint64(0) << "0,00" << "1.500,00" << int(fpDinheiro)
                                     << "Informe o valor cobrado como 150,00, sem separador de milhar, ou deixe-o vazio."
                                     << false << qint64(0);
    const QString teto = QStringLiteral("O valor cobrado pode ser de no máximo R$ 999.999,99.");
    QTest::newRow("maior que a coluna") << int(Agendado) << false << qint64(0) << "0,00" << "922337203685478,00"
                                        << int(fpDinheiro) << teto << false << qint64(0);
    QTest::newRow("um trilhão") << int(Agendado) << false << qint64(0) << "0,00" << "1000000000000,00"
                                << int(fpDinheiro) << teto << false << qint64(0);
    QTest::newRow("um centavo acima do teto") << int(Agendado) << false << qint64(0) << "0,00" << "1000000,00"
                                              << int(fpCredito) << teto << false << qint64(0);
    QTest::newRow("o teto") << int(Agendado) << false << qint64(0) << "0,00" << "999999,99" << int(fpPix) << ""
                            << true << qint64(9999999900);
    QTest::newRow("concluído sem valor fica vazio") << int(Concluido) << false << qint64(1500000) << "" << nulo
                                                    << int(fpNaoInformada) << "" << false << qint64(0);
}

// A concluded appointment's stored amount, as a damaged or hand-edited file
// may hold it: one that cannot be a charge never shows as a figure.
void tst_RegistroAtendimento::valorGuardadoInvalido_data()
{
    QTest::addColumn<qint64>("guardado");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("zero") << qint64(0) << "0,00";
    QTest::newRow("o teto") << ValorCobradoMaximo << "999999,99";
    QTest::newRow("um centavo acima do teto") << ValorCobradoMaximo + 100 << "valor inválido";
    QTest::newRow("negativo") << qint64(-1500000) << "valor inválido";
    QTest::newRow("o menor inteiro") << std::numeric_limits<qint64>::min() << "valor inválido";
}

void tst_RegistroAtendimento::valorGuardadoInvalido()
{
    QFETCH(qint64, guardado);
    QFETCH(QString, mostrado);
    TVisita v = Pendente();
    v.Estado = Concluido;
    v.Pagamento = {true, guardado, fpDinheiro};
    auto registro = TAgendamentoForm::CreateRegistro(nullptr, v, true, {}, {});
    QCOMPARE(Filho<QLineEdit>(registro.get(), "ValorCobrado")->text(), mostrado);
}

void tst_RegistroAtendimento::pagamento()
{
    QFETCH(int, estado);
    QFETCH(bool, registrado);
    QFETCH(qint64, preco);
    QFETCH(QString, mostrado);
    QFETCH(QString, digitado);
    QFETCH(int, forma);
    QFETCH(QString, aviso);
    QFETCH(bool, registra);
    QFETCH(qint64, valor);

    TVisita v = Pendente();
    v.Estado = TEstado(estado);
    if (registrado)
        v.Pagamento = {true, 250000, fpCredito};
    TCobrancaAtendimento cobranca;
    // A price of zero is a real price and shows as 0,00; a negative one in the table leaves
    // PrecoReferencia unset.
    if (preco >= 0)
        cobranca.PrecoReferencia = preco;
    auto registro = TAgendamentoForm::CreateRegistro(nullptr, v, false, {}, cobranca);
    auto *campo = Filho<QLineEdit>(registro.get(), "ValorCobrado");
    QCOMPARE(campo->text(), mostrado);
    QCOMPARE(campo->isReadOnly(), estado != Agendado);
    // The field is read-only in this state, so there is nothing to type or conclude.
    if (estado != Agendado)
        return;

    TVigiaDeDialogo vigia;
    QString avisoMostrado;
    AoAbrirDialogo<TAgendamentoForm>([&](TAgendamentoForm *dialogo) {
        if (!digitado.isNull()) {
            // Selecting the text first makes the typing replace the prefilled amount instead of
            // adding to it.
            campo->selectAll();
            QTest::keyClicks(campo, digitado);
        }
        // The row's number serves as combo index here and as TFormaPagamento in the expected
        // payment, so the list must follow the order of the enum.
        Filho<QComboBox>(dialogo, "FormaPagamento")->setCurrentIndex(forma);
        QTest::mouseClick(Filho<QPushButton>(dialogo, "btnConcluir"), Qt::LeftButton);
        if (dialogo->isVisible()) {
            avisoMostrado = Filho<QLabel>(dialogo, "Aviso")->text();
            QTest::mouseClick(Filho<QPushButton>(dialogo, "btnVoltar"), Qt::LeftButton);
        }
    });
    const int resultado = registro->exec();
    // avisoMostrado stays empty when the dialog closes at once, so this also checks the rows that
    // expect no notice.
    QCOMPARE(avisoMostrado, aviso);
    QCOMPARE(resultado == mrOK, aviso.isEmpty());
    if (!aviso.isEmpty())
        return;
    const TPagamento esperado{registra, valor, TFormaPagamento(forma)};
    QCOMPARE(registro->Visita.Pagamento, esperado);
}

// PIX shows the code of the amount typed, and only with the company's key.
void tst_RegistroAtendimento::codigoPix_data()
{
    QTest::addColumn<bool>("comChave");
    QTest::addColumn<int>("forma");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("mostra");

    // An empty amount still gives a code, whereas one that cannot be read hides the panel.
    QTest::newRow("PIX com chave") << true << int(fpPix) << "99999,99" << true;
    QTest::newRow("PIX sem valor") << true << int(fpPix) << "" << true;
    QTest::newRow("PIX sem chave") << false << int(fpPix) << "150,00" << false;
    QTest::newRow("dinheiro") << true << int(fpDinheiro) << "150,00" << false;
    QTest::newRow("valor inválido") << true << int(fpPix) << "abc" << false;
}

void tst_RegistroAtendimento::codigoPix()
{
    QFETCH(bool, comChave);
    QFETCH(int, forma);
    QFETCH(QString, digitado);
    QFETCH(bool, mostra);

    TCobrancaAtendimento cobranca;
    cobranca.PrecoReferencia = 1500000;
    // Without the key Pix stays as constructed, and the panel must not appear even when PIX is
    // chosen.
    if (comChave)
        cobranca.Pix = PixDaEmpresa;
    auto registro = TAgendamentoForm::CreateRegistro(nullptr, Pendente(), false, {}, cobranca);
    registro->show();
    QVERIFY(QTest::qWaitForWindowExposed(registro.get()));
    auto *campo = Filho<QLineEdit>(registro.get(), "ValorCobrado");
    campo->selectAll();
    QTest::keyClicks(campo, digitado);
    // Typing an empty text sends no keys and would leave the prefilled 150,00 in place, so the
    // field is cleared explicitly.
    if (digitado.isEmpty())
        campo->clear();
    Filho<QComboBox>(registro.get(), "FormaPagamento")->setCurrentIndex(forma);

    auto *painel = Filho<QWidget>(registro.get(), "TfQrPix");
    QCOMPARE(painel->isVisible(), mostra);
    // The window widens by 250, from 560 to 810, to make room for the panel, and keeps its normal
    // width otherwise.
    QCOMPARE(registro->width(), mostra ? 810 : 560);
    if (!mostra)
        return;
    qint64 valor = 0;
    LerPreco(digitado, valor);
    TCobrancaPix esperada = PixDaEmpresa;
    esperada.Valor = valor;
    // AT followed by the ID 7 from Pendente().
    esperada.Identificador = QStringLiteral("AT7");
    QTest::mouseClick(Filho<QPushButton>(registro.get(), "btnCopiarPix"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), BrCodePix(esperada));
}

void tst_RegistroAtendimento::avisoInteiro_data()
{
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("inicio"); // the real start typed
    QTest::addColumn<QString>("aviso");

    const QString chave = PixDaEmpresa.Chave;
    QTest::newRow("formato do valor")
        << chave << "1.500,00" << ""
        << "Informe o valor cobrado como 150,00, sem separador de milhar, ou deixe-o vazio.";
    QTest::newRow("valor acima do teto, com PIX")
        << chave << "1000000000000,00" << "" << "O valor cobrado pode ser de no máximo R$ 999.999,99.";
    QTest::newRow("chave que não é uma")
        << "12" << "150,00" << ""
        << "Não foi possível montar o código PIX: A chave PIX precisa ser um e-mail, um CPF, um CNPJ, um celular "
           "com +55 ou uma chave aleatória.";
    QTest::newRow("horário real") << chave << "150,00" << "9:7"
                                  << "Informe início e fim válidos no mesmo dia, ou deixe ambos vazios.";
}

// Every warning of the record is shown whole, under the record, whatever the
// amount typed: a value too large for the PIX code gets the ceiling's
// sentence, not a failure to make the code.
void tst_RegistroAtendimento::avisoInteiro()
{
    QFETCH(QString, chave);
    QFETCH(QString, valor);
    QFETCH(QString, inicio);
    QFETCH(QString, aviso);

    TCobrancaAtendimento cobranca;
    cobranca.Pix = PixDaEmpresa;
    cobranca.Pix.Chave = chave;
    auto registro = TAgendamentoForm::CreateRegistro(nullptr, Pendente(), false, {}, cobranca);
    registro->show();
    QVERIFY(QTest::qWaitForWindowExposed(registro.get()));
    auto *campo = Filho<QLineEdit>(registro.get(), "ValorCobrado");
    campo->selectAll();
    QTest::keyClicks(campo, valor);
    Filho<QComboBox>(registro.get(), "FormaPagamento")->setCurrentIndex(fpPix);
    if (!inicio.isEmpty()) {
        QTest::keyClicks(Filho<QLineEdit>(registro.get(), "InicioReal"), inicio);
        QTest::mouseClick(Filho<QPushButton>(registro.get(), "btnConcluir"), Qt::LeftButton);
    }
    const auto *rotulo = Filho<QLabel>(registro.get(), "Aviso");
    QCOMPARE(rotulo->text(), aviso);
    QVERIFY2(TextoInteiro(rotulo), qPrintable(aviso));
    QVERIFY(!registro->isHidden());
    Capturar(*registro, QStringLiteral("conclusao-aviso-%1").arg(QTest::currentDataTag()).replace(u' ', u'-'));
}
