// The register of professionals as stored, and each appointment's and
// waiting entry's professional.
#include "core/ErroAgenda.h"
#include "storage/AgendaBanco.h"
#include "storage/ListaEsperaBanco.h"
#include "storage/ProfissionaisBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QtTest>

namespace {

const QDate Dia(2031, 5, 6);

// Appends `p` to the stored register.
void Acrescentar(TProfissionais &lista, const TProfissional &p)
{
    TAlteracoes<TProfissional> alteracoes;
    alteracoes.Marcar(lista, lista.size());
    lista.append(p);
    GravarProfissionais(lista, alteracoes);
}

} // namespace

class tst_ProfissionaisBanco : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoDeTeste> FBanco;

private slots:
    void init()
    {
        FBanco = std::make_unique<BancoDeTeste>();
        FBanco->Abrir();
    }
    void cleanup() { FBanco.reset(); }
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }

    // A new professional comes back as stored: colour, services, hours and
    // days off; the key after the first's.
    void gravaELe()
    {
        TProfissionais lista;
        CarregarProfissionais(lista);
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista[0].ID, PrimeiroProfissional);
        QVERIFY(lista[0].TodosServicos);
        TDisponibilidade empresa;
        QString pasta;
        CarregarParametros(empresa, pasta);
        QCOMPARE(lista[0].Expediente, ExpedienteDe(empresa));

        TProfissional bia;
        bia.Nome = QStringLiteral("Bia");
        bia.Cor = 3;
        bia.Ativo = true;
        bia.TodosServicos = false;
        TServicos servicos;
        CarregarServicos(servicos);
        QVERIFY(servicos.size() >= 2);
        bia.Servicos = {servicos[0].ID, servicos[1].ID};
        bia.Expediente = {DiaNoConjunto(6) | DiaNoConjunto(7), H(13), H(19), H(15), H(15, 30), true};
        bia.Folgas = {{Dia, Dia.addDays(14), QStringLiteral("Férias")}, {Dia.addDays(30), Dia.addDays(30), {}}};
        Acrescentar(lista, bia);
        QCOMPARE(lista[1].ID, 2);

        TProfissionais lida;
        CarregarProfissionais(lida);
        QCOMPARE(lida, lista);

        // A change rewrites its services and days off.
        TAlteracoes<TProfissional> alteracoes;
        alteracoes.Marcar(lida, 1);
        lida[1].Servicos = {servicos[1].ID};
        lida[1].Folgas.removeFirst();
        lida[1].Ativo = false;
        GravarProfissionais(lida, alteracoes);
        TProfissionais relida;
        CarregarProfissionais(relida);
        QCOMPARE(relida, lida);
    }

    // The store refuses what the register refuses, with the same sentence.
    void recusaDuplicado()
    {
        TProfissionais lista;
        CarregarProfissionais(lista);
        TProfissional outro = lista[0];
        outro.ID = 0;
        outro.Nome = lista[0].Nome.toLower();
        try {
            Acrescentar(lista, outro);
            QFAIL("duplicado gravado");
        } catch (const ErroAgenda &erro) {
            QCOMPARE(erro.Mensagem(), QStringLiteral("Já existe um profissional chamado %1.").arg(lista[0].Nome));
        }
        TProfissionais lida;
        CarregarProfissionais(lida);
        QCOMPARE(lida.size(), 1);
    }

    // An appointment keeps its professional, and a waiting entry its
    // preferred one or none.
    void atendimentoEEsperaGuardamOProfissional()
    {
        TProfissionais lista;
        CarregarProfissionais(lista);
        TProfissional bia = lista[0];
        bia.ID = 0;
        bia.Nome = QStringLiteral("Bia");
        Acrescentar(lista, bia);
        TVisitas visitas{VisitaDeTeste(QStringLiteral("Ana"), Dia, H(9), H(10)),
                         VisitaDeTeste(QStringLiteral("Leo"), Dia, H(9), H(10))};
        visitas[1].IdProfissional = lista[1].ID;
        GravarAtendimentos(visitas);
        TVisitas lidas;
        CarregarAtendimentos(lidas, Dia, Dia.addDays(1));
        QCOMPARE(lidas.size(), 2);
        QCOMPARE(lidas[0].IdProfissional, PrimeiroProfissional);
        QCOMPARE(lidas[1].IdProfissional, lista[1].ID);

        for (const qint32 preferido : {0, lista[1].ID}) {
            TEntradaEspera espera;
            espera.IDCliente = 1;
            espera.IDServico = 1;
            espera.Duracao = 30;
            espera.IdProfissional = preferido;
            GravarEntradaEspera(espera);
            QCOMPARE(CarregarListaEspera().last().IdProfissional, preferido);
        }
    }

    // With one professional the company's "Dias e horários" are theirs too;
    // with two, each keeps their own.
    void expedienteDaEmpresa()
    {
        TDisponibilidade d = ExpedienteDeTeste();
        d.Abertura = H(7);
        d.Dias = DiaNoConjunto(2) | DiaNoConjunto(4);
        GravarParametros(d, QString());
        TProfissionais lista;
        CarregarProfissionais(lista);
        QCOMPARE(lista[0].Expediente, ExpedienteDe(d));

        TProfissional bia = lista[0];
        bia.ID = 0;
        bia.Nome = QStringLiteral("Bia");
        Acrescentar(lista, bia);
        TDisponibilidade depois = d;
        depois.Abertura = H(9);
        GravarParametros(depois, QString());
        TProfissionais lida;
        CarregarProfissionais(lida);
        QCOMPARE(lida[0].Expediente, ExpedienteDe(d));
        QCOMPARE(lida[1].Expediente, ExpedienteDe(d));
    }
};

QTEST_GUILESS_MAIN(tst_ProfissionaisBanco)
#include "tst_ProfissionaisBanco.moc"
