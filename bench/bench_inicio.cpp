// Start-up of the real program to its painted main window, on a book of ten
// years of a busy clinic against the same program on an empty book. Each
// program folder is laid out by scripts/install.sh and filled by a child run
// of this program (FilhoPreencher), so that this process never attaches to
// the databases the programs open.
#include "bench/AgendaDeMedicao.h"
#include "storage/UsoConexao.h"
#include "bench/Figuras.h"
#include "bench/Medicao.h"

#include "bench/BancoDeMedicao.h"
#include "core/Relogio.h"
#include "storage/AgendaBanco.h"
#include "storage/ProfissionaisBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/FbConexao.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

namespace {

constexpr int TotalVisitas = 500000;
// Ten years of working days, up to two months ahead of today.
constexpr int DiasDeHistorico = 3650;
constexpr int DiasAFrente = 60;

bool Rodar(const QString &programa, const QStringList &argumentos, const QProcessEnvironment &ambiente = {})
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    if (!ambiente.isEmpty())
        processo.setProcessEnvironment(ambiente);
    processo.start(programa, argumentos);
    return processo.waitForFinished(-1) && processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
}

} // namespace

namespace {

// The book's register grown to `profissionais` with the hours of its first,
// as an owner registers a team; their keys in register order.
QList<qint32> Equipe(int profissionais)
{
    TProfissionais equipe;
    CarregarProfissionais(equipe);
    if (equipe.isEmpty())
        throw std::runtime_error("o livro não tem profissional");
    TAlteracoes<TProfissional> alteracoes;
    for (qsizetype k = equipe.size(); k < profissionais; ++k) {
        TProfissional p;
        p.Nome = QStringLiteral("Profissional %1").arg(k + 1);
        p.Cor = qint16(k % QuantidadeCoresProfissional);
        p.Ativo = true;
        p.Expediente = equipe.first().Expediente;
        equipe.append(p);
        alteracoes.Marcar(equipe, k);
    }
    GravarProfissionais(equipe, alteracoes);
    QList<qint32> chaves;
    for (const TProfissional &p : equipe)
        chaves.append(p.ID);
    return chaves;
}

} // namespace

int FilhoPreencher(const QString &pasta, int quantidade, int profissionais)
{
    const QDir programa(pasta);
    qputenv("FIREBIRD", QFile::encodeName(programa.filePath(QStringLiteral("Firebird"))));
    try {
        AbrirBanco(programa.filePath(QStringLiteral("BD/Agenda.fdb")),
                   programa.filePath(QStringLiteral("Firebird/libfbclient.so")));
        NovaConexao()->Executar(QStringLiteral("DELETE FROM MOD_ATENDIMENTOS"));
        TVisitas visitas =
            AgendaDeMedicao::AgendaAte(quantidade, Relogio::Hoje().addDays(DiasAFrente), DiasDeHistorico);
        // The appointments dealt to the professionals in turn.
        const QList<qint32> equipe = Equipe(profissionais);
        for (qsizetype i = 0; i < visitas.size(); ++i)
            visitas[i].IdProfissional = equipe[i % equipe.size()];
        GravarAtendimentos(visitas);
        const qint64 linhas = BancoDeMedicao::Linhas(QStringLiteral("MOD_ATENDIMENTOS"));
        if (linhas != quantidade) {
            std::fprintf(stderr, "o livro tem %lld atendimentos em vez de %d\n", linhas, quantidade);
            return 1;
        }
        const qint64 cadastrados = BancoDeMedicao::Linhas(QStringLiteral("CAD_PROFISSIONAL"));
        if (cadastrados != profissionais) {
            std::fprintf(stderr, "o livro tem %lld profissionais em vez de %d\n", cadastrados, profissionais);
            return 1;
        }
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "%s\n", erro.what());
        return 1;
    }
    FbBiblioteca::EncerrarTodas();
    return 0;
}

// Prints: inicio_programa N=500000 ms=<median> floor_ms=<median, empty book> ratio=<r>
// then the same book shared by twelve professionals, against the same floor:
//   inicio_programa N=500000 profissionais=12 ms=<median> floor_ms=<median> ratio=<r>
void MedirInicioPrograma()
{
    constexpr int Profissionais = 12;
    const int total = Medicao::Escala(TotalVisitas);
    const QString bench = QCoreApplication::applicationFilePath();
    // Firebird finds its plugins by path: no ".." in it.
    const QString build = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    QTemporaryDir pasta;
    const QString cheia = pasta.filePath(QStringLiteral("cheia")), vazia = pasta.filePath(QStringLiteral("vazia")),
                  equipe = pasta.filePath(QStringLiteral("equipe"));
    // The engine this process uses is not the one the scripts and programs lay out.
    QProcessEnvironment instalacao = QProcessEnvironment::systemEnvironment();
    instalacao.remove(QStringLiteral("FIREBIRD"));
    instalacao.insert(QStringLiteral("QUADRIVO_BUILD"), build);
    const QString instalar = QStringLiteral(QUADRIVO_FONTE "/scripts/install.sh");
    const auto preparar = [&](const QString &programa, int quantidade, int profissionais) {
        return Rodar(instalar, {programa}, instalacao) &&
               Rodar(bench,
                     {QStringLiteral("--preencher"), programa, QString::number(quantidade),
                      QString::number(profissionais)},
                     instalacao);
    };
    Medicao::Exigir(preparar(cheia, total, 1) && preparar(vazia, 0, 1) && preparar(equipe, total, Profissionais),
                    QStringLiteral("não foi possível preparar as pastas do programa"));

    QProcessEnvironment ambiente = instalacao;
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("VAREK_AGENDA_SEM_SPLASH"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("QUADRIVO_SAIR_APOS_ABRIR"), QStringLiteral("1"));
    // A session folder of its own: the single-instance lock of a copy the user runs is not ours.
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), pasta.filePath(QStringLiteral("sessao")));
    QDir().mkpath(pasta.filePath(QStringLiteral("sessao")));
    // Qt wants a session folder only its owner can enter.
    QFile::setPermissions(pasta.filePath(QStringLiteral("sessao")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    bool falhou = false;
    const auto abrir = [&](const QString &programa) {
        falhou = !Rodar(QDir(programa).filePath(QStringLiteral("Quadrivo")), {}, ambiente) || falhou;
    };
    // A first start of each brings the files into the system's cache, as a daily start finds them.
    abrir(cheia);
    abrir(vazia);
    abrir(equipe);
    const auto [ms, pisoMs] = Medicao::Comparar([&] { abrir(cheia); }, [&] { abrir(vazia); });
    Medicao::Exigir(!falhou, QStringLiteral("o programa não abriu"));
    Medicao::Imprimir("inicio_programa", total, ms, pisoMs);
    const auto [msEquipe, pisoEquipe] = Medicao::Comparar([&] { abrir(equipe); }, [&] { abrir(vazia); });
    Medicao::Exigir(!falhou, QStringLiteral("o programa de doze profissionais não abriu"));
    std::printf("inicio_programa N=%d profissionais=%d ms=%.3f floor_ms=%.3f ratio=%.3f\n", total, Profissionais,
                msEquipe, pisoEquipe, pisoEquipe > 0 ? msEquipe / pisoEquipe : 0.0);
    std::fflush(stdout);
}
