// The store's guard and the editor answer every proposal alike: over random
// days with random margins, travel and hours, three professionals with hours
// and days off of their own, the guard inside a writing
// transaction (reading what is stored) and the book (reading the same rows
// into memory, as the editor asks it) accept the same proposals and refuse
// the others with the same sentence.
#include "core/Agenda.h"
#include "storage/UsoConexao.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/GuardaHorario.h"
#include "storage/ProfissionaisBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/FbConexao.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

const QDate Primeiro(2027, 3, 1); // a Monday; each round takes the next day, weekends too
const QStringList Servicos{QStringLiteral("Corte"), QStringLiteral("Escova"), QStringLiteral("Coloração"),
                           ServicoAvulso};

struct TSorteio {
    QRandomGenerator Gerador;
    int Ate(int n) { return int(Gerador.bounded(n)); }
    bool Chance(int porCento) { return Ate(100) < porCento; }
    int Margem() { return Chance(40) ? 0 : 5 * Ate(9); }

    TVisita Visita(const QDate &dia)
    {
        TVisita v = VisitaDeTeste(QStringLiteral("Cliente %1").arg(Ate(1000)), dia, 0, 0);
        v.Inicio = H(6) + 5 * Ate(13 * 12);
        v.Fim = v.Inicio + 5 * (1 + Ate(30));
        if (Chance(5))
            v.Fim = v.Inicio - 5 * Ate(3); // an end not after its start
        v.Servico = Servicos[Ate(int(Servicos.size()))];
        v.TipoAtendimento = Chance(50) ? taVisitaExterna : taEstabelecimento;
        v.Endereco = v.TipoAtendimento == taVisitaExterna ? QStringLiteral("Rua A, 1") : QString();
        v.Estado = Chance(15) ? Cancelado : Chance(10) ? Concluido : Agendado;
        v.IdProfissional = 1 + Ate(3);
        return v;
    }
};

struct TVeredito {
    bool Aceita = false;
    QString Recusa;
};

// The guard's answer for `proposta` (the stored row it changes, when any),
// in a writing transaction that is then rolled back.
TVeredito DoGuarda(const TVisita &proposta, const std::optional<TVisita> &guardada)
{
    auto conexao = NovaConexao();
    conexao->IniciarTransacaoDeGravacao();
    TVeredito veredito{true, {}};
    try {
        GuardarHorario(*conexao, proposta, &guardada);
    } catch (const ErroAgendaDesatualizada &erro) {
        veredito = {false, erro.Mensagem()};
    }
    conexao->Desfazer();
    return veredito;
}

} // namespace

class tst_GuardaHorario : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoDeTeste> FBanco;

private slots:
    void initTestCase()
    {
        Relogio::Fixar(QDateTime(Primeiro.addDays(-1), QTime(8, 0)));
        FBanco = std::make_unique<BancoDeTeste>();
        FBanco->Abrir();
        FBanco->ExecutarIsql(QStringLiteral(
            "DELETE FROM MOD_ATENDIMENTOS;\n"
            "INSERT INTO CAD_SERVICOS (NOME, PRECO, ID_SITUACAO_CAD) VALUES ('Corte', 0, 1);\n"
            "INSERT INTO CAD_SERVICOS (NOME, PRECO, ID_SITUACAO_CAD) VALUES ('Escova', 0, 1);\n"
            "INSERT INTO CAD_SERVICOS (NOME, PRECO, ID_SITUACAO_CAD) VALUES ('Coloração', 0, 3);\n"
            // Bia works every day from 10:00 to 19:00 without a break; Caio
            // the company's days with a break, and is off every Wednesday.
            "INSERT INTO CAD_PROFISSIONAL (NOME, DIAS_SEMANA, ABERTURA, FECHAMENTO, PAUSA, INICIO_PAUSA, FIM_PAUSA) "
            "VALUES ('Bia', 254, 600, 1140, FALSE, 0, 0);\n"
            "INSERT INTO CAD_PROFISSIONAL (NOME, DIAS_SEMANA, ABERTURA, FECHAMENTO, PAUSA, INICIO_PAUSA, FIM_PAUSA) "
            "VALUES ('Caio', 62, 480, 1020, TRUE, 720, 780);"));
        QString folgas;
        for (int semana = 0; semana < 120; ++semana)
            folgas += QStringLiteral("INSERT INTO CAD_PROF_FOLGA (ID_PROFISSIONAL, INICIO, FIM, MOTIVO) VALUES "
                                     "(3, DATE '%1', DATE '%1', 'Curso');\n")
                          .arg(Primeiro.addDays(7 * semana + 2).toString(Qt::ISODate));
        FBanco->ExecutarIsql(folgas);
    }
    void cleanupTestCase()
    {
        FBanco.reset();
        FbBiblioteca::EncerrarTodas();
        Relogio::Liberar();
    }

    void mesmoVereditoQueOEditor_data()
    {
        QTest::addColumn<quint32>("semente");
        for (const quint32 semente : {7u, 41u, 2027u})
            QTest::newRow(qPrintable(QStringLiteral("semente %1").arg(semente))) << semente;
    }

    void mesmoVereditoQueOEditor()
    {
        QFETCH(quint32, semente);
        TSorteio sorteio{QRandomGenerator(semente)};
        int recusadas = 0, aceitas = 0;
        for (int rodada = 0; rodada < 12; ++rodada) {
            const QDate dia = Primeiro.addDays(qint64(semente % 50) * 14 + rodada);
            // The day's margins, travel and hours, as stored.
            TDisponibilidade d = ExpedienteDeTeste();
            d.PermitirForaExpediente = sorteio.Chance(50);
            d.Deslocamento = sorteio.Margem();
            GravarParametros(d, QString());
            TServicos servicos;
            CarregarServicos(servicos);
            for (TServico &servico : servicos) {
                servico.PreparacaoAntes = sorteio.Margem();
                servico.IntervaloDepois = sorteio.Margem();
            }
            GravarServicos(servicos);

            TVisitas doDia;
            for (int n = sorteio.Ate(7); n > 0; --n)
                doDia.append(sorteio.Visita(dia));
            GravarAtendimentos(doDia);

            // The editor's book over the same rows, margins and hours.
            TAgenda agenda([](TVisitas &, TAlteracoes<TVisita> &) {});
            TDisponibilidade lida;
            QString pasta;
            CarregarParametros(lida, pasta);
            CarregarServicos(servicos);
            agenda.DefinirDisponibilidade(lida);
            agenda.DefinirMargens(MargensDe(servicos, lida));
            TProfissionais profissionais;
            CarregarProfissionais(profissionais);
            QCOMPARE(profissionais.size(), 3);
            agenda.DefinirProfissionais(profissionais);
            TVisitas guardadas;
            CarregarAtendimentos(guardadas, dia, dia.addDays(1));
            agenda.Carregar(guardadas);

            for (int p = 0; p < 20; ++p) {
                TVisita proposta = sorteio.Visita(dia);
                proposta.Estado = Agendado;
                int indice = -1;
                std::optional<TVisita> guardada;
                if (!guardadas.isEmpty() && sorteio.Chance(40)) {
                    indice = sorteio.Ate(int(guardadas.size()));
                    guardada = guardadas[indice];
                    const TVisita nova = proposta;
                    proposta = guardadas[indice];
                    proposta.Estado = Agendado;
                    if (sorteio.Chance(80)) {
                        proposta.Inicio = nova.Inicio;
                        proposta.Fim = nova.Fim;
                    }
                }
                const TConferenciaHorario editor = agenda.Conferir(proposta, indice);
                const TVeredito guarda = DoGuarda(proposta, guardada);
                const QString caso = QStringLiteral("rodada %1, proposta %2: %3 das %4 às %5 (%6)")
                                         .arg(rodada)
                                         .arg(p)
                                         .arg(proposta.Servico, FormatarHora(proposta.Inicio),
                                              FormatarHora(proposta.Fim), editor.Recusa());
                QVERIFY2(guarda.Aceita == editor.Aceita(true), qPrintable(caso));
                if (!guarda.Aceita)
                    QCOMPARE(guarda.Recusa, editor.Recusa());
                (guarda.Aceita ? aceitas : recusadas)++;
            }
        }
        // Both answers came up often enough to mean something.
        QVERIFY2(aceitas > 20 && recusadas > 20, qPrintable(QStringLiteral("%1 %2").arg(aceitas).arg(recusadas)));
    }
};

QTEST_GUILESS_MAIN(tst_GuardaHorario)
#include "tst_GuardaHorario.moc"
