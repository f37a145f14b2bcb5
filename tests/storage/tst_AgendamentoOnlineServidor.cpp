// The booking page's rights and procedures on a server, as the engine
// enforces them: the page's role reads only what free times need and books
// only through the procedure, which checks the book's own rule against what
// every writer committed.
#include "core/ErroAgenda.h"
#include "storage/UsoConexao.h"
#include "core/RegraAgendamento.h"
#include "storage/AgendaBanco.h"
#include "storage/AgendamentoOnlineBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/RegistroTratamentoBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/ServidorDeTeste.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QRandomGenerator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString Senha = QStringLiteral("pagina-8Tz");

// A Monday some weeks ahead, inside the page's window.
QDate ProximaSegunda(int semanas)
{
    const QDate hoje = QDate::currentDate();
    return hoje.addDays(8 - hoje.dayOfWeek() + 7 * (semanas - 1));
}

TAlvoConexao Como(const QString &usuario, const QString &banco)
{
    TAlvoConexao alvo = ServidorDeTeste::Alvo(banco);
    alvo.Usuario = usuario;
    alvo.Senha = Senha;
    return alvo;
}

QString Recusa(const std::function<void()> &operacao)
{
    try {
        operacao();
    } catch (const ErroAgenda &erro) {
        return erro.Mensagem();
    }
    return {};
}

QString Chave(int n)
{
    return QStringLiteral("chave-de-teste-%1-").arg(n, 6, 10, QLatin1Char('0')).leftJustified(43, u'x');
}

} // namespace

class tst_AgendamentoOnlineServidor : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoDeTeste> FBanco;
    std::unique_ptr<TConexao> FWeb;
    QDate FDia;
    qint32 FCorte = 0, FColoracao = 0, FBarba = 0;
    int FChaves = 0;

    TPedidoReserva Pedido(qint32 servico, const QDate &dia, qint32 inicio)
    {
        TPedidoReserva p;
        p.IdServico = servico;
        p.Dia = dia;
        p.Inicio = inicio;
        p.Nome = QStringLiteral("Cliente da página");
        p.Telefone = QStringLiteral("(11) 98765-%1").arg(4000 + FChaves);
        p.Consente = true;
        p.Origem = QStringLiteral("origem-%1").arg(FChaves);
        p.Chave = Chave(++FChaves);
        return p;
    }

    void Ajustar(const std::function<void(TAgendamentoOnline &)> &ajuste)
    {
        TAgendamentoOnline a = CarregarAgendamentoOnline();
        ajuste(a);
        GravarAgendamentoOnline(a);
    }

private slots:
    void initTestCase()
    {
        FDia = ProximaSegunda(2);
        FBanco = std::make_unique<BancoDeTeste>();
        AbrirBancoServidor(ServidorDeTeste::Alvo(FBanco->Arquivo()), BancoDeTeste::Biblioteca());
        QCOMPARE(BancoDeTeste::Contar(QStringLiteral("SELECT MAX(VERSAO) FROM SIST_VERSAO_BANCO")), VersaoDoEsquema);
        GravarParametros(ExpedienteDeTeste(), QString());
        GravarEmpresa({.NomeFantasia = QStringLiteral("Salão Exemplo"), .Endereco = QStringLiteral("Rua A, 10")});
        TServicos servicos(3);
        servicos[0].Nome = QStringLiteral("Corte");
        servicos[0].AgendaOnline = true;
        servicos[0].DuracaoOnline = 30;
        servicos[1].Nome = QStringLiteral("Coloração");
        servicos[1].AgendaOnline = true;
        servicos[1].DuracaoOnline = 60;
        servicos[1].PreparacaoAntes = 10;
        servicos[1].IntervaloDepois = 15;
        servicos[2].Nome = QStringLiteral("Barba");
        for (TServico &s : servicos)
            s.Ativo = true;
        GravarServicos(servicos);
        FCorte = servicos[0].ID;
        FColoracao = servicos[1].ID;
        FBarba = servicos[2].ID;
        Ajustar([](TAgendamentoOnline &a) { a.Ativo = true; });
        auto conexao = NovaConexao();
        conexao->Executar(QStringLiteral("CREATE OR ALTER USER PAGINA_T PASSWORD '%1'").arg(Senha));
        conexao->Executar(QStringLiteral("GRANT QUADRIVO_WEB TO PAGINA_T"));
        conexao->Executar(QStringLiteral(
            "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, TELEFONE, SERVICO, DIA, INICIO, FIM, RELATO, VALOR_COBRADO) "
            "VALUES ('Marina Reservada', '(11) 91111-2222', 'Corte', DATE '%1', %2, %3, 'nota', 80)")
                               .arg(FDia.toString(Qt::ISODate))
                               .arg(H(10))
                               .arg(H(11)));
        FWeb = ConectarPaginaWeb(Como(QStringLiteral("PAGINA_T"), FBanco->Arquivo()), BancoDeTeste::Biblioteca());
    }
    void cleanupTestCase()
    {
        FWeb.reset();
        FbBiblioteca::EncerrarTodas();
        FBanco.reset();
    }

    // What the page's user may do by hand, and what the engine refuses it.
    void recusasDoMotor_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("ler clientes") << "SELECT NOME, TELEFONE FROM CAD_CLIENTES";
        QTest::newRow("ler atendimentos") << "SELECT CLIENTE, TELEFONE FROM MOD_ATENDIMENTOS";
        QTest::newRow("ler valores") << "SELECT VALOR_COBRADO, RELATO FROM MOD_ATENDIMENTOS";
        QTest::newRow("ler chaves") << "SELECT CHAVE FROM MOD_RESERVA_ONLINE";
        QTest::newRow("ler registro") << "SELECT DESCRICAO FROM SIST_REGISTRO_TRATAMENTO";
        QTest::newRow("ler lista de espera") << "SELECT OBSERVACAO FROM MOD_LISTA_ESPERA";
        QTest::newRow("ler empresa inteira") << "SELECT CHAVE_PIX FROM CAD_EMPRESA";
        QTest::newRow("alterar atendimento") << "UPDATE MOD_ATENDIMENTOS SET ESTADO = 2";
        QTest::newRow("inserir atendimento")
            << "INSERT INTO MOD_ATENDIMENTOS (CLIENTE, DIA, INICIO, FIM) VALUES ('X', CURRENT_DATE + 30, 600, 630)";
        QTest::newRow("apagar atendimento") << "DELETE FROM MOD_ATENDIMENTOS";
        QTest::newRow("inserir cliente") << "INSERT INTO CAD_CLIENTES (NOME) VALUES ('X')";
        QTest::newRow("mudar as regras") << "UPDATE PARAM_AGENDA_ONLINE SET ANTECEDENCIA_HORAS = 0";
        QTest::newRow("mudar o expediente") << "UPDATE PARAM_OPER_AGENDA SET FECHAMENTO = 1439";
        QTest::newRow("oferecer serviço") << "UPDATE CAD_SERVICOS SET AGENDA_ONLINE = TRUE";
        QTest::newRow("travar versão") << "EXECUTE PROCEDURE SIST_TRAVAR_VERSAO ('A', 1)";
        QTest::newRow("escrever mudança") << "EXECUTE PROCEDURE SIST_REGISTRAR_MUDANCA ('A', CURRENT_DATE)";
    }
    void recusasDoMotor()
    {
        QFETCH(QString, sql);
        const QString recusa = Recusa([&] {
            if (sql.startsWith(QLatin1String("SELECT"))) {
                TConsulta c = FWeb->AbrirConsulta(sql);
                c.Proxima();
            } else {
                FWeb->Executar(sql);
            }
        });
        QVERIFY2(recusa.contains(QLatin1String("no permission")), qPrintable(recusa));
    }

    // What it may read carries nobody's data.
    void leSoOQueOsHorariosPedem()
    {
        const TOfertaOnline oferta = LerOfertaOnline(*FWeb);
        QCOMPARE(oferta.Servicos.size(), 2);
        QCOMPARE(oferta.Servicos[0].Nome, QStringLiteral("Coloração"));
        QCOMPARE(oferta.Servicos[0].DuracaoOnline, 60);
        QCOMPARE(oferta.Empresa.NomeFantasia, QStringLiteral("Salão Exemplo"));
        QCOMPARE(oferta.Disponibilidade.Abertura, H(8));
        QCOMPARE(MargemDoServico(oferta.Margens, QStringLiteral("Coloração")).Depois, 15);
        const TVisitas dia = LerOcupacaoDoDia(*FWeb, FDia);
        QCOMPARE(dia.size(), 1);
        QCOMPARE(dia[0].Inicio, H(10));
        QVERIFY(dia[0].Cliente.isEmpty());
        QVERIFY(dia[0].Telefone.isEmpty());
        QVERIFY(!dia[0].Pagamento.Registrado);
    }

    // A call by hand with a forged booking is refused by the procedure
    // itself, writing nothing.
    void recusasDoProcedimento_data()
    {
        QTest::addColumn<int>("servico"); // 0 Corte, 1 Coloração, 2 Barba, 3 unknown
        QTest::addColumn<int>("deslocamentoDias");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("resultado");
        QTest::newRow("ocupado") << 0 << 0 << H(10, 30) << int(rrOcupado);
        QTest::newRow("encostado na margem") << 1 << 0 << H(11) << int(rrOcupado);
        QTest::newRow("domingo") << 0 << -1 << H(10) << int(rrForaDoExpediente);
        QTest::newRow("antes da abertura") << 0 << 0 << H(7, 45) << int(rrForaDoExpediente);
        QTest::newRow("depois do fechamento") << 0 << 0 << H(16, 45) << int(rrForaDoExpediente);
        QTest::newRow("atravessa a pausa") << 0 << 0 << H(11, 45) << int(rrForaDoExpediente);
        QTest::newRow("serviço fora da página") << 2 << 0 << H(14) << int(rrServicoIndisponivel);
        QTest::newRow("serviço inexistente") << 3 << 0 << H(14) << int(rrServicoIndisponivel);
        QTest::newRow("longe demais") << 0 << 70 << H(14) << int(rrLongeDemais);
        QTest::newRow("no passado") << 0 << -30 << H(14) << int(rrCedoDemais);
        QTest::newRow("passa da meia-noite") << 0 << 0 << H(23, 50) << int(rrDadosInvalidos);
        QTest::newRow("início negativo") << 0 << 0 << -30 << int(rrDadosInvalidos);
    }
    void recusasDoProcedimento()
    {
        QFETCH(int, servico);
        QFETCH(int, deslocamentoDias);
        QFETCH(int, inicio);
        QFETCH(int, resultado);
        const qint32 ids[] = {FCorte, FColoracao, FBarba, 99999};
        const qint64 antes = BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS"));
        const TRespostaReserva r = ReservarOnline(*FWeb, Pedido(ids[servico], FDia.addDays(deslocamentoDias), inicio));
        QCOMPARE(r.Resultado, resultado);
        QCOMPARE(r.IdAtendimento, 0);
        QCOMPARE(BancoDeTeste::Contar(QStringLiteral("SELECT COUNT(*) FROM MOD_ATENDIMENTOS")), antes);
    }

    void dadosInvalidosRecusados_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("telefone");
        QTest::addColumn<QString>("chave");
        QTest::newRow("sem nome") << "   " << "(11) 98765-0001" << Chave(900);
        QTest::newRow("telefone curto") << "Ana" << "98765" << Chave(901);
        QTest::newRow("chave curta") << "Ana" << "(11) 98765-0001" << "abc";
    }
    void dadosInvalidosRecusados()
    {
        QFETCH(QString, nome);
        QFETCH(QString, telefone);
        QFETCH(QString, chave);
        TPedidoReserva p = Pedido(FCorte, FDia, H(15));
        p.Nome = nome;
        p.Telefone = telefone;
        p.Chave = chave;
        QCOMPARE(ReservarOnline(*FWeb, p).Resultado, int(rrDadosInvalidos));
    }

    // A booking joins the client to the register by telephone with the
    // consent given, leaves its line in the record, and is a row like a
    // desk's: its version and author, its change-log row, marked as
    // booked on the page. Cancelled by its key, within the limit only.
    void reservaECancela()
    {
        TClientes clientes(1);
        clientes[0].Nome = QStringLiteral("Joana Cadastrada");
        clientes[0].Telefone = QStringLiteral("+55 11 97777-1234");
        clientes[0].Ativo = true;
        GravarClientes(clientes);
        const qint64 mudanca = BancoDeTeste::Contar(QStringLiteral("SELECT MAX(SEQUENCIA) FROM SIST_MUDANCA"));

        TPedidoReserva p = Pedido(FColoracao, FDia, H(14));
        p.Nome = QStringLiteral("Joana");
        p.Telefone = QStringLiteral("(11) 97777-1234");
        p.Consente = true;
        const TRespostaReserva r = ReservarOnline(*FWeb, p);
        QCOMPARE(r.Resultado, int(rrReservada));
        QVERIFY(r.IdAtendimento > 0);

        TVisitas visitas;
        CarregarAtendimentos(visitas, FDia, FDia.addDays(1));
        const auto it = std::find_if(visitas.cbegin(), visitas.cend(), [&](const TVisita &v) { return v.ID == r.IdAtendimento; });
        QVERIFY(it != visitas.cend());
        QCOMPARE(it->IdCliente, clientes[0].ID);
        QCOMPARE(it->Cliente, QStringLiteral("Joana Cadastrada"));
        QCOMPARE(it->Servico, QStringLiteral("Coloração"));
        QCOMPARE(it->Fim, H(15));
        QCOMPARE(it->TipoAtendimento, taEstabelecimento);
        QCOMPARE(it->Versao, 1);
        QCOMPARE(it->Autoria.CriadoPor, QStringLiteral("PAGINA_T"));
        QVERIFY(it->PelaInternet);
        QCOMPARE(std::count_if(visitas.cbegin(), visitas.cend(), [](const TVisita &v) { return v.PelaInternet; }), 1);
        QVERIFY(BancoDeTeste::Contar(QStringLiteral("SELECT MAX(SEQUENCIA) FROM SIST_MUDANCA")) > mudanca);
        const qint32 joana = clientes[0].ID;
        const auto cliente = [&](const std::function<bool(const TCliente &)> &qual) {
            TClientes todos;
            CarregarClientes(todos);
            QList<TCliente> achados;
            std::copy_if(todos.cbegin(), todos.cend(), std::back_inserter(achados), qual);
            return achados;
        };
        const QList<TCliente> joanas = cliente([&](const TCliente &c) { return c.ID == joana; });
        QCOMPARE(joanas.size(), 1);
        QCOMPARE(joanas[0].Consentimento, csAceita);
        const TRegistroTratamento registro = CarregarRegistroTratamento();
        QCOMPARE(registro.last().Descricao,
                 QStringLiteral("Cliente %1: consentimento para lembretes alterado de Não perguntado para Aceita na "
                                "página de agendamento.").arg(joana));
        QCOMPARE(registro.last().Usuario, QStringLiteral("PAGINA_T"));

        // A second client, new to the register, who did not tick the consent.
        TPedidoReserva novo = Pedido(FCorte, FDia, H(9));
        novo.Consente = false;
        QCOMPARE(ReservarOnline(*FWeb, novo).Resultado, int(rrReservada));
        const QList<TCliente> novos = cliente([&](const TCliente &c) { return c.Telefone == novo.Telefone; });
        QCOMPARE(novos.size(), 1);
        QCOMPARE(novos[0].Nome, novo.Nome);
        QCOMPARE(novos[0].Consentimento, csRecusa);

        const std::optional<TReservaOnline> consulta = ConsultarReservaOnline(*FWeb, p.Chave);
        QVERIFY(consulta);
        QCOMPARE(consulta->Inicio, H(14));
        QVERIFY(!ConsultarReservaOnline(*FWeb, Chave(999)));

        QCOMPARE(CancelarOnline(*FWeb, Chave(999)), int(rcNaoEncontrada));
        QCOMPARE(CancelarOnline(*FWeb, p.Chave), int(rcCancelada));
        QCOMPARE(CancelarOnline(*FWeb, p.Chave), int(rcJaCancelada));
        CarregarAtendimentos(visitas, FDia, FDia.addDays(1));
        const auto cancelada =
            std::find_if(visitas.cbegin(), visitas.cend(), [&](const TVisita &v) { return v.ID == r.IdAtendimento; });
        QCOMPARE(cancelada->Estado, Cancelado);
        QCOMPARE(cancelada->MotivoCancelamento, MotivoCancelamentoOnline);
        QCOMPARE(cancelada->Versao, 2);
        QVERIFY(cancelada->PelaInternet);

        // The freed time books again; too close to the start it no longer cancels.
        Ajustar([](TAgendamentoOnline &a) { a.LimiteCancelamentoHoras = 720; });
        TPedidoReserva deNovo = Pedido(FColoracao, FDia, H(14));
        QCOMPARE(ReservarOnline(*FWeb, deNovo).Resultado, int(rrReservada));
        QCOMPARE(CancelarOnline(*FWeb, deNovo.Chave), int(rcForaDoPrazo));
        Ajustar([](TAgendamentoOnline &a) { a.LimiteCancelamentoHoras = 24; });
    }

    // The page's limits: pending bookings per telephone, bookings per
    // address per hour, and the page turned off.
    void limites()
    {
        const QDate dia = ProximaSegunda(3);
        Ajustar([](TAgendamentoOnline &a) {
            a.PendentesPorTelefone = 2;
            a.ReservasPorOrigemHora = 3;
        });
        TPedidoReserva p = Pedido(FCorte, dia, H(8));
        const QString telefone = p.Telefone;
        QCOMPARE(ReservarOnline(*FWeb, p).Resultado, int(rrReservada));
        p = Pedido(FCorte, dia, H(8, 30));
        p.Telefone = telefone;
        QCOMPARE(ReservarOnline(*FWeb, p).Resultado, int(rrReservada));
        p = Pedido(FCorte, dia, H(9));
        p.Telefone = telefone;
        QCOMPARE(ReservarOnline(*FWeb, p).Resultado, int(rrLimiteTelefone));

        for (int i = 0; i < 3; ++i) {
            p = Pedido(FCorte, dia, H(14) + 30 * i);
            p.Origem = QStringLiteral("mesma-rede");
            QCOMPARE(ReservarOnline(*FWeb, p).Resultado, int(rrReservada));
        }
        p = Pedido(FCorte, dia, H(16));
        p.Origem = QStringLiteral("mesma-rede");
        QCOMPARE(ReservarOnline(*FWeb, p).Resultado, int(rrLimiteOrigem));

        Ajustar([](TAgendamentoOnline &a) { a.Ativo = false; });
        QCOMPARE(ReservarOnline(*FWeb, Pedido(FCorte, dia, H(16))).Resultado, int(rrDesativado));
        Ajustar([](TAgendamentoOnline &a) { a.Ativo = true; });
    }

    // The procedure's rule is the book's: on random days of appointments
    // with random margins, travel, places and states, it refuses exactly
    // what ConferirHorario refuses, for the same reason.
    void mesmaRegraQueONucleo()
    {
        Ajustar([](TAgendamentoOnline &a) {
            a.AntecedenciaHoras = 0;
            a.DiasAFrente = 365;
        });
        const QDate dia = ProximaSegunda(5);
        QRandomGenerator aleatorio(48);
        const QString nomes[] = {QStringLiteral("Corte"), QStringLiteral("Coloração"), QStringLiteral("Barba"),
                                 QStringLiteral("Serviço avulso")};
        int causas[4] = {};
        for (int rodada = 0; rodada < 25; ++rodada) {
            auto conexao = NovaConexao();
            conexao->Executar(QStringLiteral("DELETE FROM MOD_ATENDIMENTOS WHERE DIA = DATE '%1'").arg(dia.toString(Qt::ISODate)));
            for (int s = 0; s < 3; ++s)
                conexao->Executar(QStringLiteral("UPDATE CAD_SERVICOS SET PREPARACAO_ANTES = %1, INTERVALO_DEPOIS = %2 "
                                                 "WHERE NOME = '%3'")
                                      .arg(aleatorio.bounded(4) * 10)
                                      .arg(aleatorio.bounded(4) * 10)
                                      .arg(nomes[s]));
            conexao->Executar(QStringLiteral("UPDATE PARAM_OPER_AGENDA SET DESLOCAMENTO_VISITAS = %1, PAUSA = %2")
                                  .arg(aleatorio.bounded(3) * 15)
                                  .arg(aleatorio.bounded(2) ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
            const int quantos = aleatorio.bounded(6);
            for (int i = 0; i < quantos; ++i) {
                const int inicio = H(7) + aleatorio.bounded(40) * 15;
                conexao->Executar(QStringLiteral("INSERT INTO MOD_ATENDIMENTOS (CLIENTE, SERVICO, DIA, INICIO, FIM, "
                                                 "ESTADO, TIPO_ATENDIMENTO) VALUES ('R', '%1', DATE '%2', %3, %4, %5, %6)")
                                      .arg(nomes[aleatorio.bounded(4)], dia.toString(Qt::ISODate))
                                      .arg(inicio)
                                      .arg(inicio + 15 + aleatorio.bounded(6) * 15)
                                      .arg(aleatorio.bounded(4))
                                      .arg(aleatorio.bounded(2)));
            }
            const TDisponibilidade d = LerDisponibilidade(*conexao);
            const TServicos servicos = LerServicos(*conexao);
            const TMargens m = MargensDe(servicos, d);
            TVisitas visitas;
            CarregarAtendimentos(*conexao, visitas, dia, dia.addDays(1));
            QList<int> posicoes(visitas.size());
            std::iota(posicoes.begin(), posicoes.end(), 0);
            const bool coloracao = aleatorio.bounded(2);
            const qint32 servico = coloracao ? FColoracao : FCorte;
            TVisita proposta;
            proposta.Dia = dia;
            proposta.Servico = coloracao ? nomes[1] : nomes[0];
            proposta.TipoAtendimento = taEstabelecimento;
            TComando conferir(*conexao, QStringLiteral("EXECUTE PROCEDURE WEB_CONFERIR (?, ?, ?)"));
            for (int inicio = H(6); inicio <= H(18); inicio += 5) {
                proposta.Inicio = inicio;
                proposta.Fim = inicio + (coloracao ? 60 : 30);
                const TConferenciaHorario c = ConferirHorario(visitas, posicoes, proposta, {}, d, m);
                const int esperado = c.Causa == crNenhuma    ? rrReservada
                                   : c.Causa == crConflito ? rrOcupado
                                   : c.Causa == crForaDoExpediente ? rrForaDoExpediente
                                                                   : rrDadosInvalidos;
                conferir.Inteiro(0, servico);
                conferir.Data(1, dia);
                conferir.Inteiro(2, inicio);
                conferir.Executar();
                const int obtido = int(conferir.Retorno().Inteiro(0));
                QVERIFY2(obtido == esperado, qPrintable(QStringLiteral("rodada %1, %2 às %3: %4 em vez de %5")
                                                            .arg(rodada)
                                                            .arg(proposta.Servico, FormatarHora(inicio))
                                                            .arg(obtido)
                                                            .arg(esperado)));
                ++causas[std::min(esperado, 3)];
            }
        }
        // Every verdict came up, so none of them agreed by never being asked.
        QVERIFY(causas[rrReservada] > 0 && causas[rrOcupado] > 0 && causas[rrForaDoExpediente] > 0);
        Ajustar([](TAgendamentoOnline &a) {
            a.AntecedenciaHoras = 2;
            a.DiasAFrente = 30;
        });
    }
};

QTEST_GUILESS_MAIN(tst_AgendamentoOnlineServidor)
#include "tst_AgendamentoOnlineServidor.moc"
