// The two roles of a book on a server, as the engine enforces them: the
// reception books and keeps the registers, and cannot touch settings even
// with a statement written by hand.
#include "core/ErroAgenda.h"
#include "storage/UsoConexao.h"
#include "core/Relogio.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/ListaEsperaBanco.h"
#include "storage/ProfissionaisBanco.h"
#include "storage/RegistroTratamentoBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/FbConexao.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/MesaDeTeste.h"
#include "tests/apoio/ServidorDeTeste.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QDate Dia(2031, 4, 7);
const QString Senha = QStringLiteral("papel-7Qx");

TAlvoConexao Como(const QString &usuario, const QString &banco)
{
    TAlvoConexao alvo = ServidorDeTeste::Alvo(banco);
    alvo.Usuario = usuario;
    alvo.Senha = Senha;
    return alvo;
}

// The engine's refusal of `operacao`, or nothing when it went through.
QString Recusa(const std::function<void()> &operacao)
{
    try {
        operacao();
    } catch (const ErroAgenda &erro) {
        return erro.Mensagem();
    }
    return {};
}

} // namespace

class tst_PapeisServidor : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoDeTeste> FBanco;

private slots:
    void initTestCase()
    {
        Relogio::Fixar(QDateTime(Dia, QTime(8, 0)));
        FBanco = std::make_unique<BancoDeTeste>();
        AbrirBancoServidor(ServidorDeTeste::Alvo(FBanco->Arquivo()), BancoDeTeste::Biblioteca());
        QVERIFY(!AcessoDeRecepcao());
        auto conexao = NovaConexao();
        for (const char *usuario : {"RECEPCAO_T", "DONO_T", "SEM_PAPEL_T"})
            conexao->Executar(QStringLiteral("CREATE OR ALTER USER %1 PASSWORD '%2'").arg(QLatin1String(usuario), Senha));
        conexao->Executar(QStringLiteral("GRANT QUADRIVO_RECEPCAO TO RECEPCAO_T"));
        conexao->Executar(QStringLiteral("GRANT QUADRIVO_DONO TO DONO_T"));
        // A second professional, kept by the owner.
        TProfissionais profissionais;
        CarregarProfissionais(profissionais);
        TAlteracoes<TProfissional> alteracoes;
        alteracoes.Marcar(profissionais, profissionais.size());
        profissionais.append(profissionais.first());
        profissionais.last().ID = 0;
        profissionais.last().Nome = QStringLiteral("Segunda");
        GravarProfissionais(profissionais, alteracoes);
    }
    void cleanupTestCase()
    {
        Relogio::Liberar();
        FbBiblioteca::EncerrarTodas();
        FBanco.reset();
    }

    void recepcaoAgendaMasNaoConfigura()
    {
        AbrirBancoServidor(Como(QStringLiteral("RECEPCAO_T"), FBanco->Arquivo()), BancoDeTeste::Biblioteca());
        QVERIFY(AcessoDeRecepcao());

        // Booking takes the day's lock, a key from the identity sequence and a
        // line in the change log: all of it within the role's rights.
        auto mesa = MesaDeTeste(Dia);
        const int criada = mesa->Criar(VisitaDeTeste(QStringLiteral("Pela recepção"), Dia, H(9), H(10)));
        TVisita remarcada = mesa->Visitas()[criada];
        remarcada.Dia = Dia.addDays(1);
        mesa->Remarcar(criada, remarcada);
        // Any professional: the second one at the same time, within the day's
        // lock of that professional.
        TProfissionais profissionais;
        CarregarProfissionais(profissionais);
        QCOMPARE(profissionais.size(), 2);
        TVisita daSegunda = VisitaDeTeste(QStringLiteral("Da segunda"), Dia.addDays(1), H(9), H(10));
        daSegunda.IdProfissional = profissionais[1].ID;
        mesa->Criar(daSegunda);
        // The row says who booked it, and the reception cannot say otherwise.
        QCOMPARE(mesa->Visitas()[criada].Autoria.CriadoPor, QStringLiteral("RECEPCAO_T"));
        QCOMPARE(mesa->Visitas()[criada].Versao, 2);
        TCliente cliente;
        cliente.Nome = QStringLiteral("Cliente da recepção");
        cliente.Ativo = true;
        TClientes clientes{cliente};
        GravarClientes(clientes);
        // A consent the desk records leaves its line in the record, in the desk's user's name.
        GravarConsentimento(clientes[0], csRecusa);
        QCOMPARE(CarregarRegistroTratamento().last().Usuario, QStringLiteral("RECEPCAO_T"));
        // The waiting list is kept at the desk too, its keys from the identity sequence.
        TEntradaEspera espera;
        espera.IDCliente = clientes[0].ID;
        espera.Duracao = 30;
        GravarEntradaEspera(espera);
        espera.Observacao = QStringLiteral("Só à tarde.");
        GravarEntradaEspera(espera);
        ExcluirEntradaEspera(espera.ID);
        QVERIFY(CarregarListaEspera().isEmpty());

        const QString semPermissao = QStringLiteral("no permission");
        QVERIFY(Recusa([] {
                    NovaConexao()->Executar(QStringLiteral("UPDATE PARAM_OPER_SIST SET BKP_PASTA_ADICIONAL = '/tmp'"));
                }).contains(semPermissao));
        QVERIFY(Recusa([] {
                    NovaConexao()->Executar(QStringLiteral("UPDATE SIST_VERSAO_LINHA SET CRIADO_POR = 'DONO_T'"));
                }).contains(semPermissao));
        QVERIFY(Recusa([] { GravarParametros(ExpedienteDeTeste(), QString()); }).contains(semPermissao));
        QVERIFY(Recusa([] { GravarEmpresa({.NomeFantasia = QStringLiteral("Outra")}); }).contains(semPermissao));
        QVERIFY(Recusa([] { GravarAparencia(3); }).contains(semPermissao));
        // The register of professionals, with their hours, is the owner's.
        QVERIFY(Recusa([&profissionais] {
                    TAlteracoes<TProfissional> alteracoes;
                    alteracoes.Marcar(profissionais, 1);
                    profissionais[1].Nome = QStringLiteral("Outra");
                    GravarProfissionais(profissionais, alteracoes);
                }).contains(semPermissao));
    }

    void donoPeloPapel()
    {
        AbrirBancoServidor(Como(QStringLiteral("DONO_T"), FBanco->Arquivo()), BancoDeTeste::Biblioteca());
        QVERIFY(!AcessoDeRecepcao());
        GravarParametros(ExpedienteDeTeste(), QString());
        GravarEmpresa({.NomeFantasia = QStringLiteral("Salão")});
    }

    void semPapelRecusado()
    {
        const QString esperada = QStringLiteral("O usuário SEM_PAPEL_T não tem acesso à agenda neste servidor. Peça ao "
                                                "dono da agenda que lhe conceda o papel QUADRIVO_DONO ou "
                                                "QUADRIVO_RECEPCAO.");
        QCOMPARE(Recusa([&] {
                     AbrirBancoServidor(Como(QStringLiteral("SEM_PAPEL_T"), FBanco->Arquivo()),
                                        BancoDeTeste::Biblioteca());
                 }),
                 esperada);
        QVERIFY(!BancoAberto());
        QCOMPARE(Recusa([&] {
                     TestarServidor(Como(QStringLiteral("SEM_PAPEL_T"), FBanco->Arquivo()), BancoDeTeste::Biblioteca());
                 }),
                 esperada);
    }
};

QTEST_GUILESS_MAIN(tst_PapeisServidor)
#include "tst_PapeisServidor.moc"
