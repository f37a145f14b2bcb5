// A child process for the update's disk-failure tests, run under `fiu-run -x`
// (libfiu's POSIX preload): it asks for an update from a channel, as the
// user who confirmed a download does, with one failure point armed from some
// call on, as a full disk, a failing sector or a read-only remount would fail it.
//   quadrivo_filho_atualizacao PASTA CANAL CHAVE FASE PONTO ERRO N VEZES
// PASTA is the program folder, CANAL the channel and CHAVE its public key.
// FASE says from when the calls are counted: "controle" from the start,
// "pacote" from the moment the new version is announced, before the package
// is fetched, "desempacotar" from the moment tmp/pacote/ exists, where the
// package is unpacked (the package's blocks vary in number, the unpacking's
// writes do not). PONTO is a libfiu point (posix/io/rw/write...), ERRO the errno
// it gives, N the call of the point at which the failures begin (0: none,
// the calls are only counted) and VEZES how many calls fail (0: every later
// one). Only calls of the main thread count, where the files are written:
// the network's own thread writes to sockets, which a full disk leaves alone.
// It writes how many calls of the point it counted ("chamadas N"), then "ok"
// when the verified program waits for the file mover, or "erro: " and the
// sentence the user would see, and ends normally.
#include "atualizacao/ControladorAtualizacao.h"
#include "tests/apoio/RelatoDoFilho.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <atomic>
#include <fiu-control.h>
#include <fiu.h>
#include <unistd.h>

namespace {

std::atomic<long> Chamadas;
std::atomic<bool> Armado;
long Primeira = 0, Vezes = 0;
QThread *Principal = nullptr;
QByteArray PastaPacote; // arms the point once it exists; empty: another phase

int DecidirFalha(const char *, int *, void **, unsigned *)
{
    if (QThread::currentThread() != Principal)
        return 0;
    if (!Armado && !PastaPacote.isEmpty() && ::access(PastaPacote.constData(), F_OK) == 0)
        Armado = true;
    if (!Armado)
        return 0;
    return ChamadaFalha(++Chamadas, Primeira, Vezes) ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    const QStringList args = aplicacao.arguments();
    if (args.size() != 9)
        return 2;
    const QString &pasta = args[1], &canal = args[2], &chave = args[3], &fase = args[4], &ponto = args[5];
    const int erro = args[6].toInt();
    Primeira = args[7].toLong();
    Vezes = args[8].toLong();
    Principal = QThread::currentThread();
    fiu_init(0); // already done by fiu-run's preload; needed when run without it
    if (fiu_enable_external(ponto.toUtf8().constData(), 1, reinterpret_cast<void *>(intptr_t(erro)), 0,
                            DecidirFalha) != 0)
        qFatal("o ponto de falha %s não foi armado", qPrintable(ponto));

    TControladorAtualizacao controlador(
        {pasta, QStringLiteral("Quadrivo"), QStringLiteral("1.0.0.1"),
         {QStringLiteral("http://127.0.0.1:"), canal, chave, 5000}});
    const auto terminar = [&](const QString &resultado) {
        Armado = false;
        Avisar(QStringLiteral("chamadas %1").arg(Chamadas.load()));
        Avisar(resultado);
        aplicacao.quit();
    };
    QObject::connect(&controlador, &TControladorAtualizacao::NovaVersao, [&] {
        if (fase == u"pacote")
            Armado = true;
    });
    QObject::connect(&controlador, &TControladorAtualizacao::Falhou, [&](bool, int erroDisco) {
        terminar(QStringLiteral("erro: ") + TControladorAtualizacao::MensagemFalha(erroDisco));
    });
    QObject::connect(&controlador, &TControladorAtualizacao::Encerrar, [&] { terminar(QStringLiteral("ok")); });
    QObject::connect(&controlador, &TControladorAtualizacao::VersaoEmDia,
                     [&] { terminar(QStringLiteral("erro: nenhuma versão nova")); });
    QObject::connect(&controlador, &TControladorAtualizacao::PendenteEncontrada,
                     [&] { terminar(QStringLiteral("erro: atualização pendente")); });
    Armado = fase == u"controle";
    if (fase == u"desempacotar")
        PastaPacote = QFile::encodeName(QDir(pasta).filePath(QStringLiteral("tmp/pacote")));
    controlador.Consultar(true);
    aplicacao.exec();
    fiu_disable(ponto.toUtf8().constData());
    return 0;
}
