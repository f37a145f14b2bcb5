// quadrivo_bench: prints one line per figure, each against a floor measured in
// the same run. Run it with scripts/bench.sh; arguments (buscar_conflito,
// listar_sugestoes, ...) run only the figures they name, and --rapido runs
// them once on a hundredth of their workload. A figure that fails, or whose
// workload is not what it says, prints why; the run goes on to the next and
// ends with a failure.
#include "bench/BancoDeMedicao.h"
#include "bench/Figuras.h"

#include "bench/Medicao.h"
#include "storage/EsquemaBanco.h"
#include "storage/firebird/FbBiblioteca.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Runs one of the project's scripts and waits for it with no time limit. Only its error output is
// passed on, so what the script prints to standard output does not mix with the figure lines. A
// script that cannot start gives false.
bool Rodar(const QString &script, const QStringList &argumentos)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(QStringLiteral(QUADRIVO_FONTE "/scripts/") + script, argumentos);
    return processo.waitForFinished(-1) && processo.exitCode() == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    if (aplicacao.arguments().value(1) == u"--preencher")
        return FilhoPreencher(aplicacao.arguments().value(2), aplicacao.arguments().value(3).toInt(),
                              aplicacao.arguments().value(4, QStringLiteral("1")).toInt());
    QTemporaryDir pasta;
    const QString firebird = pasta.filePath(QStringLiteral("Firebird"));
    const QString banco = pasta.filePath(QStringLiteral("BD/Agenda.fdb"));
    if (!Rodar(QStringLiteral("preparar-firebird.sh"), {firebird}) ||
        !Rodar(QStringLiteral("criar-banco.sh"), {banco, firebird})) {
        std::fprintf(stderr, "não foi possível preparar o banco de medição\n");
        return 1;
    }
    // A figure that measures a setting of the client engine runs this
    // program again with it, since the engine reads its file once.
    // The engine takes a setting's first line: the one given replaces the file's.
    if (const QByteArray linha = qgetenv("QUADRIVO_BENCH_FIREBIRD_CONF"); !linha.isEmpty()) {
        QFile conf(firebird + QStringLiteral("/firebird.conf"));
        const QByteArray chave = linha.left(linha.indexOf('=')).trimmed();
        QByteArray texto;
        if (conf.open(QIODevice::ReadOnly))
            for (const QByteArray &existente : conf.readAll().split('\n'))
                if (existente.left(existente.indexOf('=')).trimmed() != chave)
                    texto += existente + '\n';
        conf.close();
        if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate) || conf.write(texto + linha + '\n') < 0) {
            std::fprintf(stderr, "não foi possível configurar o cliente do banco de medição\n");
            return 1;
        }
    }
    qputenv("FIREBIRD", QFile::encodeName(firebird));
    AbrirBanco(banco, firebird + QStringLiteral("/libfbclient.so"));
    BancoDeMedicao::GuardarInicio();

    // Figures named on the command line run alone, in this order.
    const std::pair<const char *, void (*)()> figuras[] = {
        {"buscar_conflito", MedirBuscarConflito}, {"listar_sugestoes", MedirListarSugestoes},
        {"listar_sugestoes_margens", MedirListarSugestoesMargens},
        {"listar_sugestoes_qualquer", MedirListarSugestoesQualquer}, {"pintar_grade", MedirPintarGrade},
        {"atualizar_dia", MedirAtualizarDia},     {"banco", MedirBanco},
        {"cadastros", MedirCadastros},            {"resumo_mes", MedirResumoMes},
        {"painel", MedirPainel},
        {"filtrar_historico", MedirFiltrarHistorico}, {"backup", MedirBackup},
        {"relatorio_pdf", MedirRelatorioPdf},     {"exportar_cliente", MedirExportarCliente},
        {"inicio_programa", MedirInicioPrograma},
        {"serie_104", MedirSerie},                {"corrida_reservas", MedirCorridaReservas},
        {"web_horarios", MedirWebHorarios},       {"web_reserva_corrida", MedirWebReservaCorrida},
        {"propagacao", MedirPropagacao},          {"propagacao_apos_reinicio", MedirPropagacaoAposReinicio},
        {"travamento_link_cortado", MedirTravamentoLinkCortado},
        {"inicio_servidor", MedirInicioServidor},
        {"inicio_servidor_compressao", MedirInicioServidorCompressao},
        {"abrir_editor_servidor", MedirAbrirEditorServidor},
        {"gravar_atendimento_servidor", MedirGravarAtendimentoServidor},
        {"trocar_dia_servidor", MedirTrocarDiaServidor},
        {"abrir_historico_servidor", MedirAbrirHistoricoServidor},
        {"concluir_servidor", MedirConcluirServidor},
    };
    QStringList escolhidas = aplicacao.arguments().mid(1);
    Medicao::Rapido() = escolhidas.removeAll(QStringLiteral("--rapido")) > 0;
    int falhas = 0;
    for (const auto &[nome, medir] : figuras) {
        if (!escolhidas.isEmpty() && !escolhidas.contains(QLatin1String(nome)))
            continue;
        Medicao::ImprimirCarga();
        try {
            // Each figure on the delivered database, whatever the one before it left.
            BancoDeMedicao::VoltarAoInicio();
            medir();
        } catch (const std::exception &erro) {
            ++falhas;
            std::printf("FALHOU %s: %s\n", nome, erro.what());
            std::fflush(stdout);
        }
    }
    FbBiblioteca::EncerrarTodas();
    return falhas == 0 ? 0 : 1;
}
