// Codes and times at the ends of their columns' ranges, as only a damaged or
// hand-edited file holds them: they load, and saving writes them back as they
// were.
#include "AgendaBanco.h"
#include "BancoDeTeste.h"
#include "DM_Base.h"
#include "FbBiblioteca.h"

#include <QtTest>

namespace {

QStringList Linhas(const QString &sql)
{
    auto conexao = NovaConexao();
    TConsulta c = conexao->AbrirConsulta(sql);
    QStringList linhas;
    while (c.Proxima()) {
        QStringList campos;
        for (int i = 0; i < 5; ++i)
            campos << (c.Nulo(i) ? QStringLiteral("NULL") : c.Texto(i));
        linhas << campos.join(u' ');
    }
    return linhas;
}

} // namespace

class TesteValoresGuardados : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }

    void extremosVoltamComoEram();
};

void TesteValoresGuardados::extremosVoltamComoEram()
{
    BancoDeTeste banco;
    banco.Abrir();
    banco.ExecutarIsql(QStringLiteral(
        "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO) "
        "VALUES ('Máximos', DATE '2025-03-10', 2147483647, 2147483647, 32767, 32767);"
        "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO) "
        "VALUES ('Mínimos', DATE '2025-03-10', -2147483648, -2147483648, -32768, -32768);"
        "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO) "
        "VALUES ('Logo além', DATE '2025-03-10', -1, 1441, 3, 2);"
        "UPDATE PARAM_OPER_AGENDA SET MODO_ATENDIMENTO = -32768, TIPO_PREFERIDO = 32767, "
        "ABERTURA = -2147483648, FECHAMENTO = 2147483647;"));
    const QString atendimentos = QStringLiteral(
        "SELECT INICIO, FIM, ESTADO, TIPO_ATENDIMENTO, CLIENTE FROM MOD_ATENDIMENTOS ORDER BY ID");
    const QString parametros =
        QStringLiteral("SELECT MODO_ATENDIMENTO, TIPO_PREFERIDO, ABERTURA, FECHAMENTO, ID FROM PARAM_OPER_AGENDA");
    const QStringList antes = Linhas(atendimentos), parametrosAntes = Linhas(parametros);

    TVisitas visitas;
    CarregarAtendimentos(visitas);
    QCOMPARE(visitas.last().Estado, TEstado(3));
    QCOMPARE(visitas[visitas.size() - 3].TipoAtendimento, TTipoAtendimento(32767));
    QCOMPARE(TextoDoEstado(visitas.last().Estado), QStringLiteral("Desconhecido"));
    QCOMPARE(LocalAtendimento(visitas.last()), QStringLiteral("Desconhecido"));
    GravarAtendimentos(visitas);

    TDisponibilidade d;
    QString pasta;
    CarregarParametros(d, pasta);
    QCOMPARE(TipoSugerido(d), taEstabelecimento);
    GravarParametros(d, pasta);

    QCOMPARE(Linhas(atendimentos), antes);
    QCOMPARE(Linhas(parametros), parametrosAntes);
}

QTEST_GUILESS_MAIN(TesteValoresGuardados)
#include "tst_ValoresGuardados.moc"
