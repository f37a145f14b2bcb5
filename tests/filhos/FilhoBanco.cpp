// A child process for the crash tests: it does one storage job on a database
// and is killed by the test at some moment of it.
//   quadrivo_filho_banco abrir BANCO BIBLIOTECA
//       opens (and so migrates) the database as the program does at start-up
//   quadrivo_filho_banco gravar BANCO BIBLIOTECA
//       saves the whole appointment list again and again, each time with the
//       next generation number in every row
//   quadrivo_filho_banco serie BANCO BIBLIOTECA
//       stores series of MaximoOcorrencias daily appointments, one after the
//       other, each on days of its own (after those of the series stored
//       before)
//   quadrivo_filho_banco anonimizar BANCO BIBLIOTECA
//       anonymises the client named "Cliente da queda", once
// It writes "pronto" once the client library is loaded, then one line per
// finished job.
#include "storage/AgendaBanco.h"
#include "storage/AnonimizacaoBanco.h"
#include "storage/EsquemaBanco.h"
#include "storage/firebird/FbBiblioteca.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void Avisar(const char *linha)
{
    std::fputs(linha, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    const QStringList args = aplicacao.arguments();
    if (args.size() != 4)
        return 2;
    const QString &tarefa = args[1], &banco = args[2], &biblioteca = args[3];
    try {
        FbBiblioteca::Carregar(biblioteca);
        Avisar("pronto");
        AbrirBanco(banco, biblioteca);
        Avisar("aberto");
        if (tarefa == u"gravar") {
            TVisitas visitas;
            CarregarAtendimentos(visitas);
            for (int geracao = 1;; ++geracao) {
                for (TVisita &v : visitas)
                    v.Relato = QStringLiteral("geração %1").arg(geracao);
                GravarAtendimentos(visitas);
                Avisar("gravado");
            }
        }
        if (tarefa == u"serie") {
            TVisitas visitas;
            TAlteracoes<TVisita> alteracoes;
            for (int geracao = int(CarregarSeries().size());; ++geracao) {
                TSerie serie;
                serie.Regra = {frDiaria, 1, 0, MaximoOcorrencias, {}};
                serie.Inicio = QDate(2030, 1, 1).addDays(qint64(geracao) * MaximoOcorrencias);
                serie.HoraInicio = 480;
                serie.HoraFim = 525;
                serie.Total = MaximoOcorrencias;
                for (int numero = 1; numero <= MaximoOcorrencias; ++numero) {
                    alteracoes.Marcar(visitas, visitas.size());
                    TVisita visita;
                    visita.Cliente = QStringLiteral("Série de carga");
                    visita.Dia = serie.Inicio.addDays(numero - 1);
                    visita.Inicio = serie.HoraInicio;
                    visita.Fim = serie.HoraFim;
                    visita.Serie = {0, numero, serie.Total};
                    visitas.append(visita);
                }
                GravarSerie(visitas, alteracoes, serie);
                Avisar("gravado");
            }
        }
        if (tarefa == u"anonimizar") {
            TClientes clientes;
            CarregarClientes(clientes);
            for (const TCliente &cliente : std::as_const(clientes))
                if (cliente.Nome == u"Cliente da queda") {
                    // Every row of the name is the client's: the owner includes them all.
                    QList<qint32> soltos;
                    for (const TVisita &v : AtendimentosSoltosDoCliente(cliente.ID))
                        soltos.append(v.ID);
                    AnonimizarCliente(cliente.ID, soltos);
                }
            Avisar("gravado");
        }
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "%s\n", erro.what());
        return 1;
    }
    FbBiblioteca::EncerrarTodas();
    return 0;
}
