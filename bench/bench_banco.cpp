// Whole-array save and load of the appointments and one appointment
// concluded through the book, against floors written directly on the client
// API, and the conflict search over memory through the book's day index.
#include "bench/Figuras.h"

#include "storage/UsoConexao.h"
#include "bench/AgendaDeMedicao.h"
#include "bench/BancoDeMedicao.h"
#include "bench/Medicao.h"
#include "bench/PisoBanco.h"
#include "core/Agenda.h"
#include "core/IndiceDias.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/firebird/FbConexao.h"
#include "storage/firebird/FbStatus.h"

#include <QElapsedTimer>

using namespace Firebird;

namespace {

// The floor of the save: the same UPDATE for every element on one attachment,
// one prepared statement and one transaction, the message laid out once.
void GravarNoPiso(const TVisitas &visitas)
{
    FbBiblioteca &biblioteca = FbBiblioteca::Carregar(DM_Base().BibliotecaCliente());
    FbStatus status(biblioteca);
    status([&](ThrowStatusWrapper *st) {
        IAttachment *anexo = AnexarNoPiso(biblioteca, st);
        ITransaction *transacao = anexo->startTransaction(st, 0, nullptr);
        IStatement *comando = anexo->prepare(
            st, transacao, 0,
            "UPDATE MOD_ATENDIMENTOS SET CLIENTE=?, TELEFONE=?, SERVICO=?, ENDERECO=?, DIA=?, INICIO=?, FIM=?, "
            "ESTADO=?, TIPO_ATENDIMENTO=?, RELATO=?, MOTIVO_CANCELAMENTO=?, INICIO_REAL=?, FIM_REAL=? WHERE ID=?",
            SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
        TMensagemPiso mensagem(comando, st);
        for (const TVisita &v : visitas) {
            mensagem.Texto(0, v.Cliente);
            mensagem.Texto(1, v.Telefone);
            mensagem.Texto(2, v.Servico);
            mensagem.Texto(3, v.Endereco);
            mensagem.Data(4, biblioteca.Util()->encodeDate(v.Dia.year(), v.Dia.month(), v.Dia.day()));
            mensagem.Inteiro(5, v.Inicio);
            mensagem.Inteiro(6, v.Fim);
            mensagem.Pequeno(7, v.Estado);
            mensagem.Pequeno(8, v.TipoAtendimento);
            mensagem.Texto(9, v.Relato);
            mensagem.Texto(10, v.MotivoCancelamento);
            mensagem.Inteiro(11, v.InicioReal, v.TemHorarioReal);
            mensagem.Inteiro(12, v.FimReal, v.TemHorarioReal);
            mensagem.Inteiro(13, v.ID);
            comando->execute(st, transacao, mensagem.Metadados(), mensagem.Dados(), nullptr, nullptr);
        }
        comando->free(st);
        transacao->commit(st);
        anexo->detach(st);
    });
}

// The floor of the load: fetch every row of the same query, nothing more.
long long CarregarNoPiso()
{
    FbBiblioteca &biblioteca = FbBiblioteca::Carregar(DM_Base().BibliotecaCliente());
    FbStatus status(biblioteca);
    return status([&](ThrowStatusWrapper *st) {
        IAttachment *anexo = AnexarNoPiso(biblioteca, st);
        ITransaction *transacao = anexo->startTransaction(st, 0, nullptr);
        IResultSet *cursor = anexo->openCursor(st, transacao, 0, "SELECT * FROM MOD_ATENDIMENTOS ORDER BY ID",
                                               SQL_DIALECT_V6, nullptr, nullptr, nullptr, nullptr, 0);
        IMessageMetadata *saida = cursor->getMetadata(st);
        std::vector<unsigned char> buffer(saida->getMessageLength(st));
        long long linhas = 0;
        while (cursor->fetchNext(st, buffer.data()) == IStatus::RESULT_OK)
            ++linhas;
        saida->release();
        cursor->close(st);
        transacao->commit(st);
        anexo->detach(st);
        return linhas;
    });
}

// One pending appointment concluded through the book, which stores that row
// alone, against one UPDATE of one row and its commit on the client API.
void MedirUmaAlteracao(const TVisitas &guardadas)
{
    TAgenda agenda([](TVisitas &visitas, TAlteracoes<TVisita> &alteracoes) { GravarAtendimentos(visitas, alteracoes); });
    agenda.Carregar(guardadas);
    // Pending appointments are every third one; each run concludes another, from the middle on.
    int proxima = int(guardadas.size()) / 2 / 3 * 3;
    const auto [ms, pisoMs] = Medicao::Comparar(
        [&] {
            TVisita registro = agenda.Visitas()[proxima];
            registro.Relato = QStringLiteral("Concluído na medição.");
            agenda.Concluir(proxima, registro);
            proxima += 3;
        },
        // A row the book never changes: what it holds of it stays true.
        [&] { GravarNoPiso({guardadas.first()}); });
    Medicao::Imprimir("gravar_uma_alteracao", guardadas.size(), ms, pisoMs);
}

} // namespace

// Prints, at 1,000, 10,000 and 50,000 appointments: gravar_atendimentos,
// gravar_uma_alteracao and carregar_atendimentos, N the rows in the book.
void MedirBanco()
{
    // The delivered examples go: N counts the measured rows alone.
    NovaConexao()->Executar(QStringLiteral("DELETE FROM MOD_ATENDIMENTOS"));
    TVisitas visitas;
    for (const int tamanho : {1000, 10000, 50000}) {
        const int n = Medicao::Escala(tamanho);
        TVisitas novas;
        for (int i = int(visitas.size()); i < n; ++i)
            novas.append(AgendaDeMedicao::Visita(i));
        GravarAtendimentos(novas);
        // With the keys and versions of every row, as the program holds them.
        CarregarAtendimentos(visitas);
        Medicao::Exigir(visitas.size() == n && BancoDeMedicao::Linhas(QStringLiteral("MOD_ATENDIMENTOS")) == n,
                        QStringLiteral("o livro tem %1 atendimentos em vez de %2").arg(visitas.size()).arg(n));

        int alteracao = 0;
        const auto [ms, pisoMs] = Medicao::CompararRelendo(
            [&] {
                visitas[n / 2].Inicio = 480 + (++alteracao % 4) * 15;
                GravarAtendimentos(visitas);
            },
            [&] { GravarNoPiso(visitas); },
            // The floor gave every row a new version behind the book.
            [&] { CarregarAtendimentos(visitas); });
        Medicao::Imprimir("gravar_atendimentos", n, ms, pisoMs);

        MedirUmaAlteracao(visitas);

        TVisitas lidas;
        const auto [msLer, pisoLer] = Medicao::Comparar([&] { CarregarAtendimentos(lidas); }, [] { CarregarNoPiso(); });
        Medicao::Imprimir("carregar_atendimentos", n, msLer, pisoLer);
    }
}

namespace {

// The median time of one conflict search, in microseconds, for a proposal on
// the last appointment's day and professional that collides with nothing:
// the search walks the whole day.
double MicrossegundosPorBusca(const TVisitas &visitas)
{
    TIndiceDias indice;
    indice.Reconstruir(visitas);
    TVisita proposta = visitas.last();
    proposta.Inicio = 0;
    proposta.Fim = 1;
    const int Chamadas = Medicao::Escala(20000);
    volatile int resultado = 0;
    std::vector<double> amostras;
    for (int r = 0; r < Medicao::Repeticoes(); ++r)
        amostras.push_back(Medicao::Milissegundos([&] {
                               for (int i = 0; i < Chamadas; ++i)
                                   resultado =
                                       resultado + BuscarConflito(visitas, indice.Posicoes(proposta.Dia), proposta, -1);
                           }) * 1000.0 / Chamadas);
    return Medicao::Mediana(amostras);
}

} // namespace

// Prints, for each size: buscar_conflito N=<n> us=<median per call>
// and, on the larger book shared by twelve professionals (each of the day's
// appointments in a column of its own), whose search looks at the same day:
//   buscar_conflito N=<n> profissionais=12 us=<median per call>
void MedirBuscarConflito()
{
    for (const int tamanho : AgendaDeMedicao::Tamanhos) {
        const int total = Medicao::Escala(tamanho);
        std::printf("buscar_conflito N=%d us=%.3f\n", total, MicrossegundosPorBusca(AgendaDeMedicao::Agenda(total)));
        std::fflush(stdout);
    }
    constexpr int Profissionais = 12;
    const int total = Medicao::Escala(500000);
    TVisitas visitas = AgendaDeMedicao::Agenda(total);
    for (qsizetype i = 0; i < visitas.size(); ++i)
        visitas[i].IdProfissional = int(i % Profissionais) + 1;
    std::printf("buscar_conflito N=%d profissionais=%d us=%.3f\n", total, Profissionais,
                MicrossegundosPorBusca(visitas));
    std::fflush(stdout);
}
