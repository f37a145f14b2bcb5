#include "core/DadosDoCliente.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cstdlib>
#include <ctime>

// The client's file in JSON, as another program reads it.
class tst_DadosDoCliente : public QObject {
    Q_OBJECT

private slots:
    void momentosComODeslocamento_data();
    void momentosComODeslocamento();
    void profissional_data();
    void profissional();
};

void tst_DadosDoCliente::momentosComODeslocamento_data()
{
    QTest::addColumn<QDateTime>("criada"); // as the store reads it: a wall-clock time marked UTC
    QTest::addColumn<QJsonValue>("criadaEm");
    QTest::newRow("lida do banco") << QDateTime(QDate(2026, 11, 20), QTime(14, 30), Qt::UTC)
                                   << QJsonValue(QStringLiteral("2026-11-20T14:30:00-03:00"));
    QTest::newRow("hora local") << QDateTime(QDate(2026, 11, 20), QTime(8, 5, 9))
                                << QJsonValue(QStringLiteral("2026-11-20T08:05:09-03:00"));
    QTest::newRow("sem data") << QDateTime() << QJsonValue(QJsonValue::Null);
}

// Every time of the file is written alike: the wall-clock time the program
// shows, with this computer's offset (São Paulo's, -03:00, in this test).
void tst_DadosDoCliente::momentosComODeslocamento()
{
    QFETCH(QDateTime, criada);
    QFETCH(QJsonValue, criadaEm);
    TDadosDoCliente dados;
    dados.Cliente.ID = 5;
    TEntradaEspera espera;
    espera.ID = 1;
    espera.Criada = criada;
    dados.Esperas << espera;
    const QJsonObject raiz =
        QJsonDocument::fromJson(JsonDadosDoCliente(dados, QDateTime(QDate(2026, 12, 4), QTime(10, 0)))).object();
    QCOMPARE(raiz[u"gerado_em"], QJsonValue(QStringLiteral("2026-12-04T10:00:00-03:00")));
    QCOMPARE(raiz[u"lista_de_espera"].toArray().at(0).toObject()[u"criada_em"], criadaEm);
}

// Who served each appointment is named only in a book of several active professionals.
void tst_DadosDoCliente::profissional_data()
{
    QTest::addColumn<bool>("segundoAtivo");
    QTest::addColumn<QJsonValue>("profissional");
    QTest::newRow("um ativo: sem o campo") << false << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("dois ativos") << true << QJsonValue(QStringLiteral("Bia Ramos"));
}

void tst_DadosDoCliente::profissional()
{
    QFETCH(bool, segundoAtivo);
    QFETCH(QJsonValue, profissional);
    TDadosDoCliente dados;
    dados.Cliente.ID = 5;
    TVisita v;
    v.ID = 9;
    v.Dia = QDate(2026, 12, 1);
    v.IdProfissional = 2;
    dados.Atendimentos << v;
    TProfissional primeiro;
    primeiro.ID = 1;
    primeiro.Nome = QStringLiteral("Salão");
    primeiro.Ativo = true;
    TProfissional bia = primeiro;
    bia.ID = 2;
    bia.Nome = QStringLiteral("Bia Ramos");
    bia.Ativo = segundoAtivo;
    dados.Profissionais = {primeiro, bia};
    const QJsonObject raiz =
        QJsonDocument::fromJson(JsonDadosDoCliente(dados, QDateTime(QDate(2026, 12, 4), QTime(10, 0)))).object();
    QCOMPARE(raiz[u"atendimentos"].toArray().at(0).toObject().value(u"profissional"), profissional);
    QCOMPARE(ProfissionalDoAtendimento(dados, v), profissional.toString());
}

// The zone is chosen before Qt reads it.
int main(int argc, char *argv[])
{
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    QCoreApplication aplicacao(argc, argv);
    tst_DadosDoCliente teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_DadosDoCliente.moc"
