// A client's no-shows as the editor and the client picker count them: only
// no-shows, from the first day of the window on, one client whatever the case.
#include "AgendaBanco.h"
#include "BancoDeTeste.h"
#include "FbBiblioteca.h"

#include <QtTest>

// Stores five rows and checks the tally built from them. ContarFaltas reads the store once from
// the given day on, and FaltasDe then looks up one name and phone in that result, so the rows must
// be in place before the count is taken.
class tst_FaltasBanco : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }

    void contaSoAsFaltasDaJanela()
    {
        BancoDeTeste banco;
        banco.Abrir();
        const QDate hoje(2026, 12, 16);
        // The first day counts: with today at 2026-12-16 the window opens on 2025-12-17, one year
        // back plus a day.
        const QDate desde = InicioDasFaltasRecentes(hoje);
        QCOMPARE(desde, QDate(2025, 12, 17));
        banco.ExecutarIsql(QStringLiteral(
            "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, TELEFONE, DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO) VALUES "
            "('Ana Lima', '(11) 1111-1111', DATE '2025-12-17', 540, 600, 3, 1);"
            "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, TELEFONE, DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO) VALUES "
            "('ANA LIMA', '(11) 1111-1111', DATE '2026-12-15', 540, 600, 3, 1);"
            "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, TELEFONE, DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO) VALUES "
            "('Ana Lima', '(11) 1111-1111', DATE '2025-12-16', 540, 600, 3, 1);"
            "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, TELEFONE, DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO) VALUES "
            "('Ana Lima', '(11) 1111-1111', DATE '2026-06-01', 540, 600, 2, 1);"
            "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, TELEFONE, DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO) VALUES "
            "('Ana Lima', '(21) 2222-2222', DATE '2026-06-01', 540, 600, 3, 1);"));
        // Of the four rows under the first phone, the one dated 2025-12-16 falls a day short and
        // the one in state 2 is no no-show, which leaves 2.
        const TFaltas faltas = ContarFaltas(desde);
        QCOMPARE(FaltasDe(faltas, QStringLiteral("ana lima"), QStringLiteral("(11) 1111-1111")), 2);
        // The phone is part of the key: the same name under another number has its own count.
        QCOMPARE(FaltasDe(faltas, QStringLiteral("Ana Lima"), QStringLiteral("(21) 2222-2222")), 1);
        QCOMPARE(FaltasDe(faltas, QStringLiteral("Bia"), QString()), 0);
    }
};

QTEST_MAIN(tst_FaltasBanco)
#include "tst_FaltasBanco.moc"
