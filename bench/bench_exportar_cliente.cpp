// A client's data exported to its two files, in a book of 50,000
// appointments, against a bare pass over the columns that find the client's
// appointments (every export reads them all, as the copies may differ in case).
#include "Figuras.h"

#include "AgendaBanco.h"
#include "AgendaDeMedicao.h"
#include "DM_Base.h"
#include "ExportacaoCliente.h"
#include "Medicao.h"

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
    if (soma == 0)
        std::fprintf(stderr, "nenhum atendimento lido\n");
}

} // namespace

// Prints: exportar_cliente N=50000 ms=... floor_ms=... ratio=... atendimentos=250
void MedirExportarCliente()
{
    TClientes clientes{{0, QStringLiteral("Cliente da medição"), QStringLiteral("(11) 90000-0000"),
                        QStringLiteral("Rua da Medição, 1"), 0, true, false}};
    GravarClientes(clientes);
    TVisitas visitas;
    CarregarAtendimentos(visitas);
    TVisitas novas;
    int doCliente = 0;
    for (int i = int(visitas.size()); i < Quantidade; ++i) {
        TVisita v = AgendaDeMedicao::Visita(i);
        if (i % Passo == 0) {
            v.IdCliente = clientes[0].ID;
            v.Cliente = clientes[0].Nome;
            v.Telefone = clientes[0].Telefone;
            ++doCliente;
        }
        novas.append(v);
    }
    if (!novas.isEmpty())
        GravarAtendimentos(novas);

    QTemporaryDir pasta;
    const TArquivosCliente arquivos = ArquivosDoCliente(pasta.filePath(QStringLiteral("cliente")));
    const TDadosEmpresaAgenda empresa{QStringLiteral("Salão Bela"), QStringLiteral("Rua das Flores, 12"),
                                      QStringLiteral("(11) 5555-1234"), {}, {}};
    const auto [ms, pisoMs] = Medicao::Comparar(
        [&] { ExportarCliente(clientes[0].ID, {}, arquivos, empresa, [](qint32) { return QString(); }); },
        [] { PassarPelosContatos(); });
    std::printf("exportar_cliente N=%d ms=%.3f floor_ms=%.3f ratio=%.3f atendimentos=%d\n",
                int(visitas.size() + novas.size()), ms, pisoMs, pisoMs > 0 ? ms / pisoMs : 0.0, doCliente);
    std::fflush(stdout);
}
