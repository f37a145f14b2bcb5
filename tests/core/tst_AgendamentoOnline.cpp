// What the booking page offers and takes, in the core's own terms: the
// free starts inside the owner's window, the service's duration as typed in
// the register, and the mobile telephone a client types.
#include "core/AgendamentoOnline.h"
#include "core/Margens.h"
#include "core/WhatsApp.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QtTest>

class tst_AgendamentoOnline : public QObject {
    Q_OBJECT

private slots:
    // The editor's list with the margins, cut by the notice and the days
    // ahead; nothing while the page is off or on a day off.
    void iniciosNaJanela_data()
    {
        QTest::addColumn<QDateTime>("agora");
        QTest::addColumn<bool>("ativo");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("primeiro"); // empty: none
        QTest::addColumn<int>("quantos");
        const QDate segunda(2031, 4, 7);
        QTest::newRow("dia inteiro") << QDateTime(segunda.addDays(-3), QTime(9, 0)) << true << segunda << "08:00" << 9;
        QTest::newRow("antecedência corta a manhã") << QDateTime(segunda, QTime(8, 10)) << true << segunda << "10:30" << 7;
        QTest::newRow("além dos dias à frente") << QDateTime(segunda.addDays(-31), QTime(9, 0)) << true << segunda << "" << 0;
        QTest::newRow("no último dia") << QDateTime(segunda.addDays(-30), QTime(23, 0)) << true << segunda << "08:00" << 9;
        QTest::newRow("página desligada") << QDateTime(segunda.addDays(-3), QTime(9, 0)) << false << segunda << "" << 0;
        QTest::newRow("domingo") << QDateTime(segunda.addDays(-5), QTime(9, 0)) << true << segunda.addDays(-1) << "" << 0;
        QTest::newRow("dia passado") << QDateTime(segunda.addDays(1), QTime(9, 0)) << true << segunda << "" << 0;
    }
    void iniciosNaJanela()
    {
        QFETCH(QDateTime, agora);
        QFETCH(bool, ativo);
        QFETCH(QDate, dia);
        QFETCH(QString, primeiro);
        QFETCH(int, quantos);
        TAgendamentoOnline a;
        a.Ativo = ativo;
        a.AntecedenciaHoras = 2;
        a.DiasAFrente = 30;
        // One appointment at 09:00-09:30 with a 15-minute interval after its
        // service: 45-minute starts from 08:00, then from 09:45, around the break.
        TMargens m;
        m.PorServico.insert(QStringLiteral("Corte"), {0, 15});
        const TVisitas doDia{VisitaDeTeste(QStringLiteral("Outra"), dia, H(9), H(9, 30))};
        const THorariosLivres livres =
            IniciosOnline(doDia, ExpedienteDeTeste(), m, a, QStringLiteral("Escova"), 45, dia, agora);
        QCOMPARE(int(livres.size()), quantos);
        if (quantos > 0)
            QCOMPARE(FormatarHora(livres[0].Inicio), primeiro);
        for (const THorarioLivre &h : livres)
            QVERIFY(h.Inicio >= H(9, 45) || h.Fim <= H(9));
    }

    void duracaoDigitada_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<int>("minutos");
        QTest::newRow("em branco") << "  " << true << 0;
        QTest::newRow("45") << " 45 " << true << 45;
        QTest::newRow("máximo") << "1439" << true << 1439;
        QTest::newRow("zero") << "0" << false << 0;
        QTest::newRow("um dia") << "1440" << false << 0;
        QTest::newRow("negativo") << "-5" << false << 0;
        QTest::newRow("letras") << "4a" << false << 0;
    }
    void duracaoDigitada()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valida);
        QFETCH(int, minutos);
        qint32 lido = -1;
        QCOMPARE(LerDuracaoOnline(texto, lido), valida);
        if (valida)
            QCOMPARE(lido, minutos);
    }

    void celular_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("nacional"); // empty: refused
        QTest::newRow("formatado") << "(11) 98765-4321" << "(11) 98765-4321";
        QTest::newRow("só dígitos") << "11987654321" << "(11) 98765-4321";
        QTest::newRow("com +55") << "+55 21 99876-5432" << "(21) 99876-5432";
        QTest::newRow("fixo") << "(11) 3333-4444" << "";
        QTest::newRow("sem DDD") << "98765-4321" << "";
        QTest::newRow("de fora") << "+1 202 555 0143" << "";
        QTest::newRow("vazio") << "   " << "";
        QTest::newRow("longo demais") << QString(40, u'9') << "";
    }
    void celular()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, nacional);
        const TCelular c = LerCelular(digitado);
        QCOMPARE(c.Nacional, nacional);
        QCOMPARE(c.Motivo.isEmpty(), !nacional.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_AgendamentoOnline)
#include "tst_AgendamentoOnline.moc"
