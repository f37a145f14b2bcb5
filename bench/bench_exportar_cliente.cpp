// A client's data exported to its two files, in a book of 50,000
// appointments, against a bare pass over the columns that find the client's
// appointments (every export reads them all, as the copies may differ in case).
#include "bench/Figuras.h"

#include "storage/UsoConexao.h"
#include "bench/AgendaDeMedicao.h"
#include "bench/BancoDeMedicao.h"
#include "bench/Medicao.h"
#include "forms/ExportacaoCliente.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/firebird/FbConexao.h"

#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Quantidade = 50000;
// One appointment in this many is the measured client's: 250 of them.
constexpr int Passo = 200;

void PassarPelosContatos()
{
    auto conexao = NovaConexao();
    TConsulta c = conexao->AbrirConsulta(QStringLiteral("SELECT ID, CLIENTE, TELEFONE FROM MOD_ATENDIMENTOS"));
    qint64 soma = 0;
    while (c.Proxima())
        soma += c.Texto(1).size() + c.Texto(2).size();
    Medicao::Exigir(soma > 0, QStringLiteral("o piso não leu nenhum atendimento"));
}

} // namespace

// Prints: exportar_cliente N=50000 ms=... floor_ms=... ratio=... atendimentos=250
// (N the appointments in the book, atendimentos the client's among them)
void MedirExportarCliente()
{
    const int quantidade = Medicao::Escala(Quantidade);
    TClientes clientes{{0, QStringLiteral("Cliente da medição"), QStringLiteral("(11) 90000-0000"),
                        QStringLiteral("Rua da Medição, 1"), 0, true, false}};
    GravarClientes(clientes);
    NovaConexao()->Executar(QStringLiteral("DELETE FROM MOD_ATENDIMENTOS"));
    TVisitas novas;
    int doCliente = 0;
    for (int i = 0; i < quantidade; ++i) {
        TVisita v = AgendaDeMedicao::Visita(i);
        if (i % Passo == 0) {
            v.IdCliente = clientes[0].ID;
            v.Cliente = clientes[0].Nome;
            v.Telefone = clientes[0].Telefone;
            ++doCliente;
        }
        novas.append(v);
    }
    GravarAtendimentos(novas);
    const qint64 linhas = BancoDeMedicao::Linhas(QStringLiteral("MOD_ATENDIMENTOS"));
    const qint64 doClienteNoBanco =
        BancoDeMedicao::Linhas(QStringLiteral("MOD_ATENDIMENTOS WHERE CLIENTE = '%1'").arg(clientes[0].Nome));
    Medicao::Exigir(linhas == quantidade && doCliente == (quantidade + Passo - 1) / Passo &&
                        doClienteNoBanco == doCliente,
                    QStringLiteral("o livro tem %1 atendimentos, %2 do cliente, em vez de %3 e %4")
                        .arg(linhas)
                        .arg(doClienteNoBanco)
                        .arg(quantidade)
                        .arg((quantidade + Passo - 1) / Passo));

    QTemporaryDir pasta;
    const TArquivosCliente arquivos = ArquivosDoCliente(pasta.filePath(QStringLiteral("cliente")));
    const TDadosEmpresaAgenda empresa{QStringLiteral("Salão Bela"), QStringLiteral("Rua das Flores, 12"),
                                      QStringLiteral("(11) 5555-1234"), {}, {}};
    const auto [ms, pisoMs] = Medicao::Comparar(
        [&] { ExportarCliente(clientes[0].ID, {}, arquivos, empresa, [](qint32) { return QString(); }); },
        [] { PassarPelosContatos(); });
    std::printf("exportar_cliente N=%lld ms=%.3f floor_ms=%.3f ratio=%.3f atendimentos=%d\n", linhas, ms, pisoMs,
                pisoMs > 0 ? ms / pisoMs : 0.0, doCliente);
    std::fflush(stdout);
}
