#include "tests/apoio/BancoDeTeste.h"

#include "storage/UsoConexao.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/PastaDoMotor.h"
#include "storage/firebird/FbConexao.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

void Rodar(const QString &programa, const QStringList &argumentos, const QByteArray &entrada = {})
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programa, argumentos);
    // Closing the channel signals end of input; isql-fb would otherwise keep waiting for more
    // until the two-minute limit.
    if (!entrada.isEmpty()) {
        processo.write(entrada);
        processo.closeWriteChannel();
    }
    if (!processo.waitForFinished(120000) || processo.exitCode() != 0)
        qFatal("%s falhou: %s", qPrintable(programa), processo.readAll().constData());
}

struct Ambiente {
    QTemporaryDir pasta;
    QString firebird;
    QString modelo;

    Ambiente()
    {
        firebird = pasta.filePath(QStringLiteral("Firebird"));
        modelo = pasta.filePath(QStringLiteral("modelo/Agenda.fdb"));
        Rodar(BancoDeTeste::Script(QStringLiteral("scripts/preparar-firebird.sh")), {firebird});
        Rodar(BancoDeTeste::Script(QStringLiteral("scripts/criar-banco.sh")), {modelo, firebird});
        qputenv("FIREBIRD", QFile::encodeName(firebird));
        // The utilities the tests run (isql-fb, gfix, gbak) share the
        // engine's lock folder with this process, as the program's do.
        UsarPastaDoMotor(firebird);
    }
};

Ambiente &AmbienteDoProcesso()
{
    static Ambiente ambiente;
    return ambiente;
}

} // namespace

BancoDeTeste::BancoDeTeste() : FPasta(std::make_unique<QTemporaryDir>())
{
    QDir().mkpath(FPasta->filePath(QStringLiteral("BD")));
    // QFile::copy neither creates folders nor overwrites, hence the mkpath before it.
    if (!QFile::copy(AmbienteDoProcesso().modelo, Arquivo()))
        qFatal("não foi possível copiar o banco modelo");
    QFile::setPermissions(Arquivo(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString BancoDeTeste::Arquivo() const
{
    return FPasta->filePath(QStringLiteral("BD/Agenda.fdb"));
}

QString BancoDeTeste::PastaFirebird()
{
    return AmbienteDoProcesso().firebird;
}

QString BancoDeTeste::Biblioteca()
{
    return PastaFirebird() + QStringLiteral("/libfbclient.so");
}

QString BancoDeTeste::Script(const QString &relativo)
{
    return QStringLiteral(QUADRIVO_FONTE "/") + relativo;
}

void BancoDeTeste::Abrir()
{
    AbrirBanco(Arquivo(), Biblioteca());
    AplicarCargaInicial();
}

// With -b isql-fb stops at the first error and exits nonzero, which Rodar turns into qFatal. The
// last statement in `sql` must be terminated, or the appended COMMIT would run into it.
void BancoDeTeste::ExecutarIsql(const QString &sql) const
{
    Rodar(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"),
                                      QStringLiteral("UTF8"), Arquivo()},
          sql.toUtf8() + "\nCOMMIT;\n");
}

void BancoDeTeste::VoltarAVersao13() const
{
    PerderPaginaWeb();
    ExecutarIsql(QStringLiteral(
        "DROP TABLE PARAM_AGENDA_ONLINE; DROP TABLE MOD_RESERVA_ONLINE; "
        "ALTER TABLE CAD_SERVICOS DROP AGENDA_ONLINE, DROP DURACAO; DROP ROLE QUADRIVO_WEB; "
        "DELETE FROM SIST_VERSAO_BANCO WHERE VERSAO = 15; COMMIT;"));
    ExecutarIsql(QStringLiteral(
        "DROP TABLE CAD_PROF_SERVICO; DROP TABLE CAD_PROF_FOLGA; DROP TABLE CAD_PROFISSIONAL; "
        "DROP TABLE SIST_TRAVA_PROFISSIONAL; ALTER TABLE MOD_ATENDIMENTOS DROP ID_PROFISSIONAL; "
        "ALTER TABLE CAD_SERIE DROP ID_PROFISSIONAL; ALTER TABLE MOD_LISTA_ESPERA DROP ID_PROFISSIONAL; "
        "DELETE FROM SIST_VERSAO_BANCO WHERE VERSAO = 14; COMMIT;"));
}

void BancoDeTeste::PerderPaginaWeb() const
{
    ExecutarIsql(QStringLiteral(
        "DROP PROCEDURE WEB_RESERVAR;\nDROP PROCEDURE WEB_CANCELAR;\nDROP PROCEDURE WEB_CONSULTAR;\nCOMMIT;\n"
        "DROP PROCEDURE WEB_CONFERIR;\nDROP FUNCTION SIST_DIGITOS;\nDROP VIEW WEB_EXPEDIENTE;\nDROP VIEW WEB_SERVICOS;\n"
        "DROP VIEW WEB_MARGENS;\nDROP VIEW WEB_OCUPACAO;\nDROP VIEW WEB_EMPRESA;\nCOMMIT;"));
}

void BancoDeTeste::PerderTabela(const QString &tabela) const
{
    PerderPaginaWeb();
    ExecutarIsql(QStringLiteral("DROP PROCEDURE SIST_TRAVAR_VERSAO;\nCOMMIT;\nDROP TABLE %1;").arg(tabela));
}

// The trigger body contains semicolons, so the terminator becomes ^ and is put back before
// ExecutarIsql's COMMIT. Both object names are fixed: a second call on the same database fails.
void BancoDeTeste::RecusarGravacao(const QString &tabela, const QString &condicao) const
{
    ExecutarIsql(QStringLiteral("CREATE EXCEPTION E_RECUSA_TESTE '%1';\nCOMMIT;\nSET TERM ^ ;\n"
                                "CREATE TRIGGER T_RECUSA_TESTE FOR %2 BEFORE INSERT OR UPDATE AS BEGIN "
                                "IF (%3) THEN EXCEPTION E_RECUSA_TESTE; END^\nSET TERM ; ^")
                     .arg(Recusa, tabela, condicao));
}

// A COUNT over an empty table still yields a row and returns 0; a plain SELECT matching nothing
// aborts.
qint64 BancoDeTeste::Contar(const QString &sql)
{
    auto conexao = NovaConexao();
    TConsulta c = conexao->AbrirConsulta(sql);
    if (!c.Proxima())
        qFatal("a consulta não deu linha: %s", qPrintable(sql));
    return c.Inteiro(0);
}

void BancoDeTeste::Executar(const QString &sql)
{
    NovaConexao()->Executar(sql);
}

void BancoDeTeste::GuardarModelo() const
{
    QFile::remove(Arquivo() + QStringLiteral(".modelo"));
    if (!QFile::copy(Arquivo(), Arquivo() + QStringLiteral(".modelo")))
        qFatal("não foi possível guardar o banco modelo");
}

// Needs an earlier GuardarModelo: the current file is deleted before the copy is tried.
void BancoDeTeste::RestaurarModelo() const
{
    QFile::remove(Arquivo());
    if (!QFile::copy(Arquivo() + QStringLiteral(".modelo"), Arquivo()))
        qFatal("não foi possível restaurar o banco modelo");
    QFile::setPermissions(Arquivo(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
