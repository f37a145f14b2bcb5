// A child process for the disk-failure tests, run under `fiu-run -x` (libfiu's
// POSIX preload): it does one storage job on a database with one failure
// point armed from some call on, as a full disk, a failing sector or a
// read-only remount would fail it.
//   quadrivo_filho_falhas TAREFA BANCO BIBLIOTECA PONTO ERRO N VEZES [PERCENTUAL SEMENTE]
// PONTO is a libfiu point (posix/io/rw/write...), ERRO the errno it gives,
// N the call of the point, counted from the moment the job starts, at which
// the failures begin (0: none, the calls are only counted), and VEZES how
// many calls fail (0: every later one, as on a full disk). With PERCENTUAL,
// each of those calls fails only with that chance, drawn from SEMENTE, as a
// flaky disk or controller fails some calls and not others. A PONTO prefixed "gbak:"
// is armed instead in the backup utility, from its first call.
// Before arming, the job saves what must survive ("antes"); then it writes
// how many calls of the point the job made ("chamadas N"), and "ok" or
// "erro: " and the sentence the user would see, and ends normally.
#include "core/ErroAgenda.h"
#include "core/ModeloLembrete.h"
#include "storage/AgendaBanco.h"
#include "storage/AnonimizacaoBanco.h"
#include "storage/BackupFirebird.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/RelatoDoFilho.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <atomic>
#include <fiu-control.h>
#include <fiu.h>
#include <mutex>

namespace {

std::atomic<long> Chamadas;
long Primeira = 1, Vezes = 0;
int Percentual = 100;
std::mutex SorteioEmUso; // the engine opens files from several threads
QRandomGenerator Sorteio;

int DecidirFalha(const char *, int *, void **, unsigned *)
{
    if (!ChamadaFalha(++Chamadas, Primeira, Vezes))
        return 0;
    const std::lock_guard trava(SorteioEmUso);
    return int(Sorteio.bounded(100)) < Percentual ? 1 : 0;
}

TCliente ClienteAtivo(const QString &nome)
{
    TCliente cliente;
    cliente.Nome = nome;
    cliente.Ativo = true;
    return cliente;
}

// Arms `ponto` in this process, or in the backup utility this process starts.
void Armar(const QString &ponto, int erro, long chamada, long vezes)
{
    static const QString DoUtilitario = QStringLiteral("gbak:");
    if (ponto.startsWith(DoUtilitario)) {
        if (chamada == 0)
            return;
        qputenv("FIU_ENABLE",
                QStringLiteral("enable name=%1,failinfo=%2").arg(ponto.mid(DoUtilitario.size())).arg(erro).toUtf8());
        return;
    }
    Primeira = chamada;
    Vezes = vezes;
    if (fiu_enable_external(ponto.toUtf8().constData(), 1, reinterpret_cast<void *>(intptr_t(erro)), 0, DecidirFalha) !=
        0)
        qFatal("o ponto de falha %s não foi armado", qPrintable(ponto));
}

// Saves the "antes" state of `tarefa`, arms the failure and runs the job.
void Executar(const QString &tarefa, const QString &banco, const QString &biblioteca,
              const std::function<void()> &armar)
{
    if (tarefa == u"migracao") {
        armar();
        AbrirBanco(banco, biblioteca);
        return;
    }
    if (tarefa == u"abertura") {
        armar();
        AbrirBancoDoPrograma(banco, biblioteca);
        return;
    }
    if (tarefa == u"lembrete") {
        const QString arquivo = QFileInfo(banco).dir().filePath(QStringLiteral("Lembretes.ini"));
        armar();
        GravarModeloLembrete(arquivo, QStringLiteral("depois"));
        return;
    }
    AbrirBancoDoPrograma(banco, biblioteca); // as the program does for its run
    if (tarefa == u"cliente") {
        TClientes clientes;
        CarregarClientes(clientes);
        clientes.append(ClienteAtivo(QStringLiteral("Antes")));
        GravarClientes(clientes);
        Avisar(QStringLiteral("antes"));
        clientes.append(ClienteAtivo(QStringLiteral("Depois")));
        armar();
        GravarClientes(clientes);
    } else if (tarefa == u"atendimento") {
        TVisitas visitas;
        CarregarAtendimentos(visitas);
        for (TVisita &v : visitas)
            v.Relato = QStringLiteral("antes");
        GravarAtendimentos(visitas);
        Avisar(QStringLiteral("antes"));
        for (TVisita &v : visitas)
            v.Relato = QStringLiteral("depois");
        armar();
        GravarAtendimentos(visitas);
    } else if (tarefa == u"anonimizacao") {
        // A client named on every appointment, erased at the client's request.
        TClientes clientes;
        CarregarClientes(clientes);
        clientes.append(ClienteAtivo(QStringLiteral("Antes")));
        GravarClientes(clientes);
        const qint32 id = clientes.last().ID;
        TVisitas visitas;
        CarregarAtendimentos(visitas);
        // Booked for the register's entry, as the picker books: linked to it
        // (the delivered examples are linked to the example clients).
        for (TVisita &v : visitas) {
            v.IdCliente = id;
            v.Cliente = QStringLiteral("Antes");
            v.Telefone.clear();
            v.Relato = QStringLiteral("antes");
        }
        GravarAtendimentos(visitas);
        Avisar(QStringLiteral("antes"));
        armar();
        AnonimizarCliente(id, {});
    } else if (tarefa == u"parametros") {
        TDisponibilidade disponibilidade;
        QString pasta;
        CarregarParametros(disponibilidade, pasta);
        GravarParametros(disponibilidade, QStringLiteral("antes"));
        Avisar(QStringLiteral("antes"));
        armar();
        GravarParametros(disponibilidade, QStringLiteral("depois"));
    } else if (tarefa == u"empresa") {
        GravarEmpresa({.NomeFantasia = QStringLiteral("antes")});
        Avisar(QStringLiteral("antes"));
        armar();
        GravarEmpresa({.NomeFantasia = QStringLiteral("depois")});
    } else if (tarefa == u"aparencia") {
        GravarAparencia(3);
        Avisar(QStringLiteral("antes"));
        armar();
        GravarAparencia(4);
    } else if (tarefa == u"backup") {
        const QString programa = QFileInfo(biblioteca).dir().filePath(QStringLiteral("gbak"));
        const QString segunda = QFileInfo(banco).dir().filePath(QStringLiteral("Segunda"));
        armar();
        const TResultadoBackup resultado = GerarBackupFirebirdLocal(banco, programa, segunda, QStringLiteral("Agenda"));
        if (!resultado.Aviso.isEmpty())
            throw ErroAgenda(resultado.Aviso);
    } else {
        qFatal("tarefa desconhecida: %s", qPrintable(tarefa));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    const QStringList args = aplicacao.arguments();
    if (args.size() != 8 && args.size() != 10)
        return 2;
    const QString &tarefa = args[1], &banco = args[2], &biblioteca = args[3], &ponto = args[4];
    const int erro = args[5].toInt();
    const long chamada = args[6].toLong(), vezes = args[7].toLong();
    if (args.size() == 10) {
        Percentual = args[8].toInt();
        Sorteio.seed(args[9].toUInt());
    }
    if (args.size() == 10) {
        Percentual = args[8].toInt();
        Sorteio.seed(args[9].toUInt());
    }
    fiu_init(0); // already done by fiu-run's preload; needed when run without it
    try {
        FbBiblioteca::Carregar(biblioteca);
        Executar(tarefa, banco, biblioteca, [&] { Armar(ponto, erro, chamada, vezes); });
        fiu_disable(ponto.toUtf8().constData());
        Avisar(QStringLiteral("chamadas %1").arg(Chamadas.load()));
        Avisar(QStringLiteral("ok"));
    } catch (const ErroAgenda &falha) {
        fiu_disable(ponto.toUtf8().constData());
        Avisar(QStringLiteral("chamadas %1").arg(Chamadas.load()));
        Avisar(QStringLiteral("erro: ") + falha.Mensagem());
    }
    if (DM_BaseCriado())
        DM_Base().Soltar();
    FbBiblioteca::EncerrarTodas();
    return 0;
}
