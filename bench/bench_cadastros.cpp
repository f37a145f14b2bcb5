// The client register with 10,000 clients: one keystroke's filter against
// the bare search over the same texts, the whole-list save and the save of
// one client against floors written directly on the client API, and the
// municipality catalogue's load against reading its text.
#include "bench/Figuras.h"

#include "storage/UsoConexao.h"
#include "bench/BancoDeMedicao.h"
#include "bench/Medicao.h"
#include "bench/PisoBanco.h"
#include "core/Localidade.h"
#include "core/Municipios.h"
#include "core/RegistrosCadastro.h"
#include "forms/Cad_Clientes.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/firebird/FbConexao.h"
#include "storage/firebird/FbStatus.h"

#include <QFile>
#include <QLineEdit>

using namespace Firebird;

namespace {

constexpr int QuantidadeCompleta = 10000;

TClientes Clientes(const TMunicipios &municipios, int quantidade)
{
    TClientes clientes;
    for (int i = 0; i < quantidade; ++i) {
        TCliente c;
        c.Nome = QStringLiteral("Cliente %1 da Silva").arg(i, 5, 10, QLatin1Char('0'));
        c.Telefone = QStringLiteral("(11) 9%1-%2").arg(1000 + i % 9000).arg(i % 10000, 4, 10, QLatin1Char('0'));
        c.Endereco = QStringLiteral("Rua %1, %2").arg(i % 300).arg(i);
        c.CodigoMunicipio = municipios[(i * 7) % municipios.size()].Codigo;
        c.Ativo = i % 10 != 0;
        c.Excluido = i % 50 == 0;
        clientes.append(c);
    }
    return clientes;
}

// The floor of the save: the same UPDATE for every client on one attachment,
// one prepared statement and one transaction, the message laid out once.
void GravarNoPiso(const TClientes &clientes)
{
    FbBiblioteca &biblioteca = FbBiblioteca::Carregar(DM_Base().BibliotecaCliente());
    FbStatus status(biblioteca);
    status([&](ThrowStatusWrapper *st) {
        IAttachment *anexo = AnexarNoPiso(biblioteca, st);
        ITransaction *transacao = anexo->startTransaction(st, 0, nullptr);
        IStatement *comando = anexo->prepare(
            st, transacao, 0,
            "UPDATE CAD_CLIENTES SET NOME=?, TELEFONE=?, ENDERECO=?, CODIGO_MUNICIPIO=?, ID_SITUACAO_CAD=? WHERE ID=?",
            SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
        TMensagemPiso mensagem(comando, st);
        for (const TCliente &c : clientes) {
            mensagem.Texto(0, c.Nome);
            mensagem.Texto(1, c.Telefone);
            mensagem.Texto(2, c.Endereco);
            mensagem.Inteiro(3, c.CodigoMunicipio, c.CodigoMunicipio != 0);
            mensagem.Inteiro(4, c.Excluido ? 102 : c.Ativo ? 1 : 2);
            mensagem.Inteiro(5, c.ID);
            comando->execute(st, transacao, mensagem.Metadados(), mensagem.Dados(), nullptr, nullptr);
        }
        comando->free(st);
        transacao->commit(st);
        anexo->detach(st);
    });
}

void MedirCatalogo()
{
    const auto [ms, pisoMs] = Medicao::Comparar([] { CarregarMunicipios(); },
                                                [] {
                                                    QFile recurso(QStringLiteral(":/VAREK_MUNICIPIOS"));
                                                    recurso.open(QIODevice::ReadOnly);
                                                    QString::fromUtf8(recurso.readAll());
                                                },
                                                Medicao::Repeticoes(21));
    Medicao::Imprimir("carregar_municipios", CarregarMunicipios().size(), ms, pisoMs);
}

} // namespace

// Prints carregar_municipios, then gravar_clientes, gravar_um_cliente and
// filtrar_clientes over 10,000 clients, N the clients in the register.
void MedirCadastros()
{
    MedirCatalogo();

    // The delivered clients go: N counts the measured ones alone.
    NovaConexao()->Executar(QStringLiteral("DELETE FROM CAD_CLIENTES"));
    const int Quantidade = Medicao::Escala(QuantidadeCompleta);
    TClientes clientes = Clientes(CarregarMunicipios(), Quantidade);
    GravarClientes(clientes);
    CarregarClientes(clientes);
    Medicao::Exigir(clientes.size() == Quantidade &&
                        BancoDeMedicao::Linhas(QStringLiteral("CAD_CLIENTES")) == Quantidade,
                    QStringLiteral("o cadastro tem %1 clientes em vez de %2").arg(clientes.size()).arg(Quantidade));

    int alteracao = 0;
    const auto [ms, pisoMs] = Medicao::CompararRelendo(
        [&] {
            clientes[Quantidade / 2].Telefone = QString::number(++alteracao);
            GravarClientes(clientes);
        },
        [&] { GravarNoPiso(clientes); },
        // The floor gave every client a new version behind the register.
        [&] { CarregarClientes(clientes); });
    Medicao::Imprimir("gravar_clientes", Quantidade, ms, pisoMs);

    // One client saved through the register's list, which stores that row
    // alone, against one UPDATE of one row and its commit on the client API.
    TRegistrosCadastro<TCliente> registro(
        [](TClientes &lista, TAlteracoes<TCliente> &alteracoes) { GravarClientes(lista, alteracoes); });
    registro.Carregar(clientes);
    const auto [msUm, pisoUm] = Medicao::Comparar(
        [&] {
            TCliente cliente = registro[Quantidade / 2];
            cliente.Telefone = QString::number(++alteracao);
            registro.Salvar(Quantidade / 2, cliente);
        },
        // A client the register never changes: what it holds of it stays true.
        [&] { GravarNoPiso({clientes.first()}); });
    Medicao::Imprimir("gravar_um_cliente", Quantidade, msUm, pisoUm);

    // One keystroke: the search grows from "/ S" to "/ SP" and back, every
    // row's name, telephone and municipality tested each time.
    TfClientes janela(nullptr);
    janela.Preparar();
    janela.show();
    auto *pesquisa = janela.findChild<QLineEdit *>(QStringLiteral("edtPesquisa"));
    QStringList textos;
    for (const TCliente &c : std::as_const(clientes))
        textos << LocalidadeBrasil().toUpper(c.Nome) << LocalidadeBrasil().toUpper(c.Telefone)
               << LocalidadeBrasil().toUpper(QString::number(c.CodigoMunicipio));
    int tecla = 0;
    volatile int achados = 0;
    const auto [msFiltro, pisoFiltro] = Medicao::Comparar(
        [&] { pesquisa->setText(++tecla % 2 ? QStringLiteral("/ SP") : QStringLiteral("/ S")); },
        [&] {
            const QString busca = tecla % 2 ? QStringLiteral("/ SP") : QStringLiteral("/ S");
            int n = 0;
            for (qsizetype i = 0; i < textos.size(); i += 3)
                n += textos[i].contains(busca) || textos[i + 1].contains(busca) || textos[i + 2].contains(busca);
            achados = n;
        },
        Medicao::Repeticoes(21));
    Medicao::Imprimir("filtrar_clientes", Quantidade, msFiltro, pisoFiltro);
}
