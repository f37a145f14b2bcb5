// The booking page as a client's phone meets it, on the private server
// scripts/bench.sh starts: the real page service in this process, on a free
// loopback port, as the role QUADRIVO_WEB over a book of 50,000
// appointments; the requests come over HTTP as a browser's do.
#include "bench/Figuras.h"

#include "storage/UsoConexao.h"
#include "bench/AgendaDeMedicao.h"
#include "bench/BancoDeMedicao.h"
#include "bench/Medicao.h"
#include "bench/ServidorDeMedicao.h"
#include "core/Relogio.h"
#include "storage/AgendaBanco.h"
#include "storage/AgendamentoOnlineBanco.h"
#include "storage/DM_Base.h"
#include "web/ServicoWeb.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

const QString SenhaPagina = QStringLiteral("medicao-pagina-5Kd");

// The page's service on the book of `servidor`, with its two services
// offered online, while the object lives.
class TPaginaDeMedicao {
public:
    explicit TPaginaDeMedicao(const TServidorDeMedicao &servidor)
    {
        TServicos servicos(2);
        servicos[0] = {.Nome = QStringLiteral("Corte"), .Preco = 800000, .Ativo = true, .AgendaOnline = true,
                       .DuracaoOnline = 30};
        servicos[1] = {.Nome = QStringLiteral("Escova"), .Preco = 600000, .Ativo = true, .AgendaOnline = true,
                       .DuracaoOnline = 45};
        GravarServicos(servicos);
        Corte = servicos[0].ID;
        Escova = servicos[1].ID;
        TAgendamentoOnline online;
        online.Ativo = true;
        online.DiasAFrente = 90;
        online.PendentesPorTelefone = 20;
        online.ReservasPorOrigemHora = 1000; // every request comes from the loopback
        GravarAgendamentoOnline(online);
        TDisponibilidade d;
        d.Dias = 62;
        GravarParametros(d, QString());
        auto conexao = NovaConexao();
        conexao->Executar(QStringLiteral("CREATE OR ALTER USER MEDICAO_PAGINA PASSWORD '%1'").arg(SenhaPagina));
        conexao->Executar(QStringLiteral("GRANT QUADRIVO_WEB TO MEDICAO_PAGINA"));
        conexao.reset();
        TConfiguracaoWeb configuracao;
        configuracao.Porta = 0;
        configuracao.Alvo = servidor.Alvo();
        configuracao.Alvo.Usuario = QStringLiteral("MEDICAO_PAGINA");
        configuracao.Alvo.Senha = SenhaPagina;
        configuracao.Biblioteca = DM_Base().BibliotecaCliente();
        FServico = std::make_unique<TServicoWeb>(std::move(configuracao));
        Porta = FServico->Escutar();
        Medicao::Exigir(Porta > 0, QStringLiteral("a página não pôde escutar na interface local"));
        FAtendendo = std::thread([this] { FServico->Atender(); });
    }
    ~TPaginaDeMedicao()
    {
        FServico->Parar();
        FAtendendo.join();
    }

    httplib::Client Cliente() const
    {
        httplib::Client c("127.0.0.1", Porta);
        c.set_read_timeout(60);
        return c;
    }

    qint32 Corte = 0, Escova = 0;
    int Porta = -1;

private:
    std::unique_ptr<TServicoWeb> FServico;
    std::thread FAtendendo;
};

// A working day `dias` ahead or after.
QDate DiaUtil(int dias)
{
    QDate dia = Relogio::Hoje().addDays(dias);
    while (dia.dayOfWeek() > 5)
        dia = dia.addDays(1);
    return dia;
}

} // namespace

// Prints: web_horarios N=<appointments> pedidos=<k> p50_ms=<x> p99_ms=<y>
void MedirWebHorarios()
{
    const TServidorDeMedicao servidor("web_horarios");
    Medicao::Exigir(servidor.Aberto(), QStringLiteral("sem o servidor privado da medição"));
    const int total = Medicao::Escala(50000);
    // Years of history up to a month ahead: the day asked for has its share.
    TVisitas visitas = AgendaDeMedicao::AgendaAte(total, Relogio::Hoje().addDays(30), 1500);
    GravarAtendimentos(visitas);
    const qint64 n = BancoDeMedicao::Linhas(QStringLiteral("MOD_ATENDIMENTOS"));
    Medicao::Exigir(n >= total, QStringLiteral("o livro tem %1 atendimentos em vez de %2").arg(n).arg(total));
    const TPaginaDeMedicao pagina(servidor);
    httplib::Client cliente = pagina.Cliente();
    const std::string caminho = "/horarios?servico=" + std::to_string(pagina.Corte) + "&dia="
        + DiaUtil(7).toString(Qt::ISODate).toStdString();
    // 100 requests a second: one every 10 ms, after the one before came back.
    const int pedidos = Medicao::Rapido() ? 20 : 1000;
    std::vector<double> tempos;
    tempos.reserve(pedidos);
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 0; i < pedidos; ++i) {
        while (relogio.nsecsElapsed() < qint64(i) * 10'000'000)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        QElapsedTimer t;
        t.start();
        const auto r = cliente.Get(caminho.c_str());
        tempos.push_back(double(t.nsecsElapsed()) / 1e6);
        Medicao::Exigir(r && r->status == 200, QStringLiteral("a página de horários não respondeu 200"));
    }
    std::sort(tempos.begin(), tempos.end());
    const auto percentil = [&](double p) { return tempos[std::min<size_t>(tempos.size() - 1, size_t(p * tempos.size()))]; };
    std::printf("web_horarios N=%lld pedidos=%d p50_ms=%.2f p99_ms=%.2f\n", n, pedidos, percentil(0.50), percentil(0.99));
    std::fflush(stdout);
}

// Prints: web_reserva_corrida N=200 vagas=10 gravados=<n> sobrepostos=<m> ocupados=<k> outros=<o>
void MedirWebReservaCorrida()
{
    const TServidorDeMedicao servidor("web_reserva_corrida");
    Medicao::Exigir(servidor.Aberto(), QStringLiteral("sem o servidor privado da medição"));
    const TPaginaDeMedicao pagina(servidor);
    const QDate dia = DiaUtil(45);
    const std::string textoDia = dia.toString(Qt::ISODate).toStdString();
    const int inicios[] = {480, 525, 570, 615, 660, 780, 825, 870, 915, 960}; // Escova's 45 minutes, back to back
    constexpr int Vagas = std::size(inicios);
    const int pedidos = 200;

    // One session's form token, as a browser's page holds it.
    httplib::Client primeiro = pagina.Cliente();
    const auto formulario = primeiro.Get(("/dados?servico=" + std::to_string(pagina.Escova) + "&dia=" + textoDia
                                          + "&inicio=" + std::to_string(inicios[0])).c_str());
    Medicao::Exigir(formulario && formulario->status == 200, QStringLiteral("o formulário não abriu"));
    const std::string cookie = formulario->get_header_value("Set-Cookie").substr(
        0, formulario->get_header_value("Set-Cookie").find(';'));
    const QRegularExpressionMatch token = QRegularExpression(QStringLiteral("name=\"token\" value=\"([^\"]+)\""))
                                              .match(QString::fromStdString(formulario->body));
    Medicao::Exigir(token.hasMatch(), QStringLiteral("o formulário não tem token"));

    std::atomic<int> prontos = 0, ocupados = 0, reservados = 0, outros = 0;
    std::vector<std::thread> clientes;
    for (int i = 0; i < pedidos; ++i)
        clientes.emplace_back([&, i] {
            httplib::Client c = pagina.Cliente();
            const httplib::Params campos{
                {"token", token.captured(1).toStdString()}, {"servico", std::to_string(pagina.Escova)},
                {"dia", textoDia}, {"inicio", std::to_string(inicios[i % Vagas])},
                {"nome", "Cliente " + std::to_string(i)},
                {"telefone", QStringLiteral("(21) 9%1-%2").arg(8000 + i).arg(1000 + i).toStdString()}, {"site", ""}};
            ++prontos;
            while (prontos < pedidos)
                std::this_thread::yield();
            const auto r = c.Post("/reservar", {{"Cookie", cookie}}, campos);
            if (r && r->status == 303)
                ++reservados;
            else if (r && r->status == 409 && r->body.find("Este horário acabou de ser ocupado") != std::string::npos)
                ++ocupados;
            else
                ++outros;
        });
    for (std::thread &c : clientes)
        c.join();
    auto conexao = NovaConexao();
    const auto contar = [&](const QString &sql) {
        TConsulta c = conexao->AbrirConsulta(sql.arg(QString::fromStdString(textoDia)));
        c.Proxima();
        return c.Inteiro(0);
    };
    const qint64 gravados = contar(QStringLiteral(
        "SELECT COUNT(*) FROM MOD_ATENDIMENTOS A JOIN MOD_RESERVA_ONLINE R ON R.ID_ATENDIMENTO = A.ID "
        "WHERE A.DIA = DATE '%1'"));
    const qint64 sobrepostos = contar(QStringLiteral(
        "SELECT COUNT(*) FROM MOD_ATENDIMENTOS A JOIN MOD_ATENDIMENTOS B ON B.DIA = A.DIA AND B.ID > A.ID "
        "AND A.INICIO < B.FIM AND B.INICIO < A.FIM WHERE A.DIA = DATE '%1' AND A.ESTADO <> 2 AND B.ESTADO <> 2"));
    std::printf("web_reserva_corrida N=%d vagas=%d gravados=%lld sobrepostos=%lld ocupados=%d outros=%d\n", pedidos,
                Vagas, gravados, sobrepostos, int(ocupados), int(outros));
    std::fflush(stdout);
    Medicao::Exigir(gravados == Vagas && sobrepostos == 0 && reservados == Vagas && outros == 0,
                    QStringLiteral("%1 gravados, %2 sobrepostos, %3 outras respostas").arg(gravados).arg(sobrepostos)
                        .arg(int(outros)));
}
