// A client's no-shows as the editor and the client picker count them: only
// no-shows, from the first day of the window on, one client whatever the case.
#include "storage/AgendaBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/BancoDeTeste.h"

#include <QtTest>

class tst_FaltasBanco : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }

    void contaSoAsFaltasDaJanela()
    {
        BancoDeTeste banco;
        banco.Abrir();
        const QDate hoje(2026, 12, 16);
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
            "('Ana Lima', '(21) 2222-2222', DATE '2026-06-01', 540, 600, 3, 1);"
            // Linked to register entry 77, under a name it had before.
            "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, TELEFONE, DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO, ID_CLIENTE) "
            "VALUES ('Carla Antiga', '(31) 3333-3333', DATE '2026-06-01', 540, 600, 3, 1, 77);"
            "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, TELEFONE, DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO) VALUES "
            "(' Ana Lima ', '11 1111 1111', DATE '2026-07-01', 540, 600, 3, 1);"));
        const TFaltas faltas = ContarFaltas(desde);
        const auto faltasDe = [&faltas](qint32 id, const char *nome, const char *telefone) {
            TCliente cliente;
            cliente.ID = id;
            cliente.Nome = QString::fromUtf8(nome);
            cliente.Telefone = QString::fromUtf8(telefone);
            return FaltasDe(faltas, cliente);
        };
        // The copies typed another way are the same client.
        QCOMPARE(faltasDe(5, "ana lima", "(11) 1111-1111"), 3);
        QCOMPARE(faltasDe(0, "Ana Lima", "(21) 2222-2222"), 1);
        QCOMPARE(faltasDe(0, "Bia", ""), 0);
        // Renamed since: its no-shows follow the key.
        QCOMPARE(faltasDe(77, "Carla Nova", "(31) 9999-9999"), 1);
        QCOMPARE(faltasDe(0, "Carla Antiga", "(31) 3333-3333"), 0);
    }
};

QTEST_MAIN(tst_FaltasBanco)
#include "tst_FaltasBanco.moc"
