// The embedded engine's lock folder: private to one user and one program
// folder, whatever the computer's /tmp/firebird looks like, and its failures
// worded for the user with the folder named.
#include "core/ErroAgenda.h"
#include "storage/PastaDoMotor.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/BancoDeTeste.h"

#include <QProcess>
#include <QtTest>
#include <firebird/Interface.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Accounts that exist nowhere: the system switches to any number.
constexpr uid_t UsuarioA = 64101, UsuarioB = 64102, ContaDoServidor = 64103;

QString Erro(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const ErroAgenda &erro) {
        return erro.Mensagem();
    }
    return {};
}

struct stat Estado(const QString &caminho)
{
    struct stat estado {};
    if (::lstat(QFile::encodeName(caminho).constData(), &estado) != 0)
        qFatal("%s não existe", qPrintable(caminho));
    return estado;
}

bool Rodar(const QString &programa, const QStringList &argumentos)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programa, argumentos);
    return processo.waitForFinished(120000) && processo.exitStatus() == QProcess::NormalExit &&
           processo.exitCode() == 0;
}

} // namespace

class TestePastaDoMotor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { FBanco.Abrir(); }
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }

    // The folder this process's engine and its utilities use.
    void doProcesso()
    {
        const QString pasta = PrepararPastaDoMotor(BancoDeTeste::PastaFirebird());
        QCOMPARE(QFileInfo(pasta).dir().absolutePath(), QDir(BancoDeTeste::PastaFirebird()).absolutePath());
        QCOMPARE(qgetenv("FIREBIRD_LOCK"), QFile::encodeName(pasta));
        QCOMPARE(qgetenv("FIREBIRD_TMP"), QFile::encodeName(pasta));
        const struct stat estado = Estado(pasta);
        QVERIFY(S_ISDIR(estado.st_mode));
        QCOMPARE(estado.st_mode & 07777, mode_t(0700));
        QCOMPARE(estado.st_uid, ::geteuid());
        // The engine's own files are there.
        QVERIFY(QFileInfo::exists(pasta + QStringLiteral("/fb_init")));
    }

    void preparar_data();
    void preparar();

    // The engine's refusal of the computer's lock folder, as another
    // account's /tmp/firebird gives it.
    void recusaDoMotor()
    {
        FbBiblioteca &biblioteca = FbBiblioteca::Carregar(BancoDeTeste::Biblioteca());
        Firebird::IStatus *status = biblioteca.Mestre()->getStatus();
        const ISC_STATUS vetor[] = {isc_arg_gds,    isc_sys_request,
                                    isc_arg_string, ISC_STATUS(reinterpret_cast<intptr_t>("access")),
                                    isc_arg_unix,   EACCES,
                                    isc_arg_gds,    isc_random,
                                    isc_arg_string, ISC_STATUS(reinterpret_cast<intptr_t>("/tmp/firebird/")),
                                    isc_arg_end};
        status->setErrors(vetor);
        const QString erro = Erro([&] { biblioteca.Relancar(Firebird::FbException(status)); });
        status->dispose();
        QCOMPARE(erro, QStringLiteral("O Firebird não conseguiu usar a pasta /tmp/firebird: sem permissão de acesso."));
    }

    void doisUsuarios();

private:
    BancoDeTeste FBanco;
};

void TestePastaDoMotor::preparar_data()
{
    QTest::addColumn<QString>("como"); // what is in the folder's place before
    QTest::addColumn<QString>("erro"); // the end of the sentence; empty: the folder is used

    QTest::newRow("nenhuma") << "" << "";
    QTest::newRow("aberta a todos") << "pasta 0777" << "";
    QTest::newRow("de outro usuário") << "pasta de outro" << "pertence a outro usuário do computador";
    QTest::newRow("um arquivo") << "arquivo" << "não é uma pasta";
    QTest::newRow("um atalho para outra pasta") << "atalho" << "não é uma pasta";
}

void TestePastaDoMotor::preparar()
{
    QFETCH(QString, como);
    QFETCH(QString, erro);
    if (como == u"pasta de outro" && ::geteuid() != 0)
        QSKIP("só o administrador dá uma pasta a outro usuário");

    QTemporaryDir firebird;
    const QString pasta = firebird.filePath(QStringLiteral("travas-%1").arg(::geteuid()));
    const QByteArray caminho = QFile::encodeName(pasta);
    if (como.startsWith(u"pasta")) {
        QVERIFY(::mkdir(caminho.constData(), 0777) == 0 && ::chmod(caminho.constData(), 0777) == 0);
        if (como == u"pasta de outro")
            QVERIFY(::chown(caminho.constData(), UsuarioA, UsuarioA) == 0);
    } else if (como == u"arquivo") {
        QFile arquivo(pasta);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
    } else if (como == u"atalho") {
        QVERIFY(QFile::link(firebird.path(), pasta));
    }

    const QString sentenca = Erro([&] { QCOMPARE(PrepararPastaDoMotor(firebird.path()), pasta); });
    if (erro.isEmpty()) {
        QVERIFY2(sentenca.isEmpty(), qPrintable(sentenca));
        const struct stat estado = Estado(pasta);
        QVERIFY(S_ISDIR(estado.st_mode));
        QCOMPARE(estado.st_mode & 07777, mode_t(0700));
        QCOMPARE(estado.st_uid, ::geteuid());
    } else {
        QCOMPARE(sentenca, QStringLiteral("A pasta %1, onde o Firebird guarda as travas da Agenda, %2; apague-a e "
                                          "abra a Agenda de novo.")
                               .arg(pasta, erro));
    }
}

// Two ordinary users of one computer, each with a program folder of their
// own, open their Agendas at the same time, on a computer whose
// /tmp/firebird belongs to a Firebird server's account (Debian's package
// makes it so, mode 0770). Real processes under two accounts, in a private
// mount namespace with a /tmp of its own, so the computer's is not touched.
void TestePastaDoMotor::doisUsuarios()
{
    if (::geteuid() != 0)
        QSKIP("só o administrador roda processos como outros usuários");
    if (!Rodar(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")}))
        QSKIP("este sistema não permite um espaço de montagens próprio (unshare -m)");

    // Everything the two programs use lives outside /tmp, which the namespace
    // replaces, and the build tree may lie below it; open to the two accounts.
    QTemporaryDir raiz(QStringLiteral("/var/tmp/dois-usuarios-XXXXXX"));
    QVERIFY(raiz.isValid());
    QVERIFY(QFile::setPermissions(raiz.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                   QFile::ExeGroup));
    QStringList usuarios;
    for (const uid_t usuario : {UsuarioA, UsuarioB}) {
        const QString programa = raiz.filePath(QString::number(usuario));
        QVERIFY(QDir().mkpath(programa));
        QVERIFY(Rodar(QStringLiteral("cp"),
                      {QStringLiteral("-a"), BancoDeTeste::PastaFirebird(), programa + QStringLiteral("/Firebird")}));
        // Not this test's own lock folder: each user's program makes its own.
        QDir(programa + QStringLiteral("/Firebird/travas-%1").arg(::geteuid())).removeRecursively();
        QVERIFY(QDir().mkpath(programa + QStringLiteral("/BD")));
        QVERIFY(QFile::copy(BancoDeTeste().Arquivo(), programa + QStringLiteral("/BD/Agenda.fdb")));
        QVERIFY(Rodar(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("%1:%1").arg(usuario), programa}));
        usuarios << QString::number(usuario);
    }
    const QString filho = raiz.filePath(QStringLiteral("quadrivo_filho_banco"));
    QVERIFY(QFile::copy(QStringLiteral(QUADRIVO_FILHO_BANCO), filho));

    // Each user's program opens (and migrates) its database and holds it
    // while the other does the same: both attached at once.
    const QString roteiro = QString::fromLatin1(R"sh(
set -eu
mount -t tmpfs tmpfs /tmp
install -d -o %1 -g %1 -m 0770 /tmp/firebird
abrir() {
  setpriv --reuid="$1" --regid="$1" --clear-groups env -u XDG_RUNTIME_DIR -u FIREBIRD_LOCK -u FIREBIRD_TMP \
    FIREBIRD="$raiz/$1/Firebird" "$filho" gravar "$raiz/$1/BD/Agenda.fdb" "$raiz/$1/Firebird/libfbclient.so" \
    >"$raiz/$1.saida" 2>&1 &
  eval "pid_$1=$!"
}
abrir %2
abrir %3
gravou() { [ "$(grep -c gravado "$raiz/$1.saida")" -ge 2 ]; }
vivo() { kill -0 "$1" 2>/dev/null; }
for i in $(seq 600); do
  gravou %2 && gravou %3 && break
  vivo $pid_%2 || vivo $pid_%3 || break
  sleep 0.1
done
kill $pid_%2 $pid_%3 2>/dev/null || true
wait || true
for u in %2 %3; do echo "== $u"; cat "$raiz/$u.saida"; done
echo "== /tmp/firebird"; ls -A /tmp/firebird
)sh")
                                .arg(ContaDoServidor)
                                .arg(usuarios[0], usuarios[1]);
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("raiz"), raiz.path());
    ambiente.insert(QStringLiteral("filho"), filho);
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(QStringLiteral("unshare"),
                   {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
                    QStringLiteral("sh"), QStringLiteral("-c"), roteiro});
    QVERIFY(processo.waitForFinished(120000));
    const QString saida = QString::fromLocal8Bit(processo.readAll());
    qInfo("%s", qPrintable(saida));
    QCOMPARE(processo.exitCode(), 0);

    for (const QString &usuario : usuarios) {
        QFile relato(raiz.filePath(usuario + QStringLiteral(".saida")));
        QVERIFY(relato.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(relato.readAll());
        QVERIFY2(texto.count(QStringLiteral("gravado")) >= 2, qPrintable(usuario + QStringLiteral(": ") + texto));
        // Its locks in its own folder, private to it.
        const QString travas = raiz.filePath(usuario + QStringLiteral("/Firebird/travas-") + usuario);
        const struct stat estado = Estado(travas);
        QCOMPARE(estado.st_uid, uid_t(usuario.toUInt()));
        QCOMPARE(estado.st_mode & 07777, mode_t(0700));
    }
    // Nobody used the computer's folder.
    QVERIFY2(saida.trimmed().endsWith(u"== /tmp/firebird"), qPrintable(saida));
}

QTEST_GUILESS_MAIN(TestePastaDoMotor)
#include "tst_PastaDoMotor.moc"
