#include "web/ServicoWeb.h"

#include "core/AgendamentoOnline.h"
#include "core/ErroAgenda.h"
#include "core/Relogio.h"
#include "storage/AgendamentoOnlineBanco.h"
#include "storage/firebird/FbConexao.h"
#include "web/PaginasWeb.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <httplib.h>

#include <mutex>

#include <sys/socket.h>

namespace {

constexpr int MaximoDiasListados = 14;

// One attachment per worker thread, made on its first request and made
// again after a failure (the server restarted, the link dropped).
std::unique_ptr<TConexao> &ConexaoDaThread()
{
    thread_local std::unique_ptr<TConexao> conexao;
    return conexao;
}

TConexao &Conexao(const TConfiguracaoWeb &c)
{
    static std::mutex ligando; // the client library is loaded by the first one
    std::unique_ptr<TConexao> &conexao = ConexaoDaThread();
    if (!conexao) {
        const std::lock_guard trava(ligando);
        conexao = ConectarPaginaWeb(c.Alvo, c.Biblioteca);
    }
    return *conexao;
}

QString Parametro(const httplib::Request &req, const char *nome)
{
    return QString::fromStdString(req.get_param_value(nome)).left(200);
}

qint32 Numero(const QString &texto, bool &ok)
{
    ok = !texto.isEmpty() && texto.size() <= 9
        && std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return ok ? texto.toInt() : 0;
}

QDate DiaDoParametro(const QString &texto)
{
    static const QRegularExpression formato(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return formato.match(texto).hasMatch() ? QDate::fromString(texto, Qt::ISODate) : QDate();
}

const TServico *ServicoOferecido(const TOfertaOnline &oferta, const QString &id)
{
    bool ok = false;
    const qint32 numero = Numero(id, ok);
    for (const TServico &s : oferta.Servicos)
        if (ok && s.ID == numero)
            return &s;
    return nullptr;
}

THorariosLivres Livres(TConexao &conexao, const TOfertaOnline &o, const TServico &s, const QDate &dia)
{
    return IniciosOnline(LerOcupacaoDoDia(conexao, dia), o.Disponibilidade, o.Margens, o.Agendamento, s.Nome,
                         s.DuracaoOnline, dia, Relogio::Agora());
}

QString Sessao(const httplib::Request &req)
{
    static const QRegularExpression cookie(QStringLiteral("(?:^|;\\s*)sessao=([A-Za-z0-9_-]{43})(?:;|$)"));
    const QRegularExpressionMatch m = cookie.match(QString::fromStdString(req.get_header_value("Cookie")));
    return m.hasMatch() ? m.captured(1) : QString();
}

void Html(httplib::Response &res, int estado, const QString &html)
{
    res.status = estado;
    res.set_content(html.toStdString(), "text/html; charset=utf-8");
}

// A digest of the client's network address: the per-hour limit counts by
// it, and the store never holds the address itself.
QString Origem(const httplib::Request &req)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromStdString(req.remote_addr), QCryptographicHash::Sha256).toHex());
}

bool ChaveValida(const QString &chave)
{
    static const QRegularExpression formato(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    return formato.match(chave).hasMatch();
}

bool Cancelavel(const TReservaOnline &r, const TAgendamentoOnline &a)
{
    const QDateTime inicio(r.Dia, QTime(0, 0).addSecs(qint64(r.Inicio) * 60));
    return r.Estado == Agendado && inicio >= Relogio::Agora().addSecs(qint64(a.LimiteCancelamentoHoras) * 3600);
}

TResumoReserva Resumo(const TReservaOnline &r)
{
    return {r.Servico, r.Dia, r.Inicio, r.Fim};
}

const QString Indisponivel = QStringLiteral("O agendamento pela internet está indisponível no momento. Tente de novo "
                                            "em instantes.");

} // namespace

TServicoWeb::TServicoWeb(TConfiguracaoWeb configuracao)
    : FConfiguracao(std::move(configuracao)), FServidor(std::make_unique<httplib::Server>())
{
    Rotas();
}

TServicoWeb::~TServicoWeb() = default;

int TServicoWeb::Escutar()
{
    const std::string endereco = FConfiguracao.EnderecoEscuta.toStdString();
    int soquete = -1;
    FServidor->set_socket_options([&soquete](socket_t s) {
        httplib::default_socket_options(s);
        soquete = s;
    });
    const int porta = FConfiguracao.Porta == 0 ? FServidor->bind_to_any_port(endereco)
                    : FServidor->bind_to_port(endereco, FConfiguracao.Porta) ? FConfiguracao.Porta
                                                                             : -1;
    // The library listens with a queue of 5 connections, which a burst of
    // clients overflows (the system then resets them); a listening socket
    // takes a longer queue by being told again.
    if (porta > 0 && soquete >= 0)
        ::listen(soquete, SOMAXCONN);
    return porta;
}

void TServicoWeb::Atender()
{
    FServidor->listen_after_bind();
}

void TServicoWeb::Parar()
{
    FServidor->stop();
}

void TServicoWeb::Rotas()
{
    httplib::Server &s = *FServidor;
    s.set_payload_max_length(16 * 1024);
    s.set_read_timeout(10, 0);
    s.set_write_timeout(10, 0);
    s.set_default_headers({
        {"Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; "
                                    "frame-ancestors 'none'; base-uri 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        // The cancellation links hold the booking's key: no other site learns them.
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"},
    });
    // Every handler runs inside this: a store that fails answers a page
    // saying so, and the thread's attachment is made again next time.
    const auto guardado = [this](auto corpo) {
        return [this, corpo](const httplib::Request &req, httplib::Response &res) {
            try {
                TConexao &conexao = Conexao(FConfiguracao);
                const TOfertaOnline oferta = LerOfertaOnline(conexao);
                if (!oferta.Agendamento.Ativo && req.path.rfind("/reserva", 0) != 0 && req.path != "/cancelar") {
                    Html(res, 503, PaginaMensagem(oferta.Empresa, QStringLiteral("Agendamento"),
                                                  TextoResultadoReserva(rrDesativado)));
                    return;
                }
                corpo(req, res, conexao, oferta);
            } catch (const ErroAgenda &) {
                ConexaoDaThread().reset();
                Html(res, 503, PaginaMensagem({}, QStringLiteral("Agendamento"), Indisponivel));
            }
        };
    };
    const auto naoEncontrado = [](httplib::Response &res, const TOfertaOnline &o) {
        Html(res, 404, PaginaMensagem(o.Empresa, QStringLiteral("Página não encontrada"),
                                      QStringLiteral("Este endereço não leva a um serviço, dia ou horário oferecido.")));
    };
    // A token bound to the browser's session cookie; a new cookie when there is none.
    const auto token = [this](const httplib::Request &req, httplib::Response &res) {
        QString sessao = Sessao(req);
        if (sessao.isEmpty()) {
            sessao = ChaveAleatoria();
            res.set_header("Set-Cookie", ("sessao=" + sessao + QStringLiteral("; Path=/; HttpOnly; SameSite=Strict"))
                                             .toStdString());
        }
        return FToken.Para(sessao);
    };
    const auto tokenConfere = [this](const httplib::Request &req) {
        return FToken.Confere(Sessao(req), Parametro(req, "token"));
    };
    const auto expirado = [](httplib::Response &res, const TOfertaOnline &o) {
        Html(res, 403, PaginaMensagem(o.Empresa, QStringLiteral("Formulário expirado"),
                                      QStringLiteral("Este formulário expirou ou não veio desta página. Abra a página "
                                                     "de novo e preencha-o outra vez.")));
    };

    s.Get("/", guardado([](const httplib::Request &, httplib::Response &res, TConexao &, const TOfertaOnline &o) {
        Html(res, 200, PaginaServicos(o.Empresa, o.Servicos));
    }));

    s.Get("/dias", guardado([naoEncontrado](const httplib::Request &req, httplib::Response &res, TConexao &conexao,
                                            const TOfertaOnline &o) {
        const TServico *servico = ServicoOferecido(o, Parametro(req, "servico"));
        if (!servico)
            return naoEncontrado(res, o);
        QList<TDiaComHorarios> dias;
        const QDate hoje = Relogio::Hoje();
        for (QDate dia = hoje; dia <= UltimoDiaOnline(o.Agendamento, Relogio::Agora())
                               && dias.size() < MaximoDiasListados;
             dia = dia.addDays(1)) {
            if (!DiaUtil(o.Disponibilidade, dia))
                continue;
            const int livres = int(Livres(conexao, o, *servico, dia).size());
            if (livres > 0)
                dias.append({dia, livres});
        }
        Html(res, 200, PaginaDias(o.Empresa, *servico, dias));
    }));

    s.Get("/horarios", guardado([naoEncontrado](const httplib::Request &req, httplib::Response &res,
                                                TConexao &conexao, const TOfertaOnline &o) {
        const TServico *servico = ServicoOferecido(o, Parametro(req, "servico"));
        const QDate dia = DiaDoParametro(Parametro(req, "dia"));
        if (!servico || !dia.isValid())
            return naoEncontrado(res, o);
        Html(res, 200, PaginaHorarios(o.Empresa, *servico, dia, Livres(conexao, o, *servico, dia)));
    }));

    s.Get("/dados", guardado([naoEncontrado, token](const httplib::Request &req, httplib::Response &res,
                                                    TConexao &conexao, const TOfertaOnline &o) {
        const TServico *servico = ServicoOferecido(o, Parametro(req, "servico"));
        const QDate dia = DiaDoParametro(Parametro(req, "dia"));
        bool ok = false;
        const qint32 inicio = Numero(Parametro(req, "inicio"), ok);
        if (!servico || !dia.isValid() || !ok)
            return naoEncontrado(res, o);
        const THorariosLivres livres = Livres(conexao, o, *servico, dia);
        if (std::none_of(livres.cbegin(), livres.cend(), [&](const THorarioLivre &h) { return h.Inicio == inicio; }))
            return Html(res, 409, PaginaHorarios(o.Empresa, *servico, dia, livres, TextoResultadoReserva(rrOcupado)));
        Html(res, 200, PaginaDados(o.Empresa, *servico, dia, inicio, {}, nullptr, token(req, res)));
    }));

    s.Post("/reservar", guardado([naoEncontrado, token, tokenConfere, expirado](
                                     const httplib::Request &req, httplib::Response &res, TConexao &conexao,
                                     const TOfertaOnline &o) {
        const TServico *servico = ServicoOferecido(o, Parametro(req, "servico"));
        const QDate dia = DiaDoParametro(Parametro(req, "dia"));
        bool ok = false;
        const qint32 inicio = Numero(Parametro(req, "inicio"), ok);
        if (!servico || !dia.isValid() || !ok)
            return naoEncontrado(res, o);
        if (!tokenConfere(req))
            return expirado(res, o);
        TFormularioReserva formulario;
        formulario.Nome = Parametro(req, "nome");
        formulario.Telefone = Parametro(req, "telefone");
        formulario.Consente = req.get_param_value("consente") == "1";
        formulario.Isca = Parametro(req, "site");
        const TValidacaoReserva validacao = ValidarReserva(formulario);
        if (validacao.Robo)
            return Html(res, 400, PaginaMensagem(o.Empresa, QStringLiteral("Agendamento"),
                                                 TextoResultadoReserva(rrDadosInvalidos)));
        if (!validacao.Valida())
            return Html(res, 422, PaginaDados(o.Empresa, *servico, dia, inicio, formulario, &validacao,
                                              token(req, res)));
        TPedidoReserva pedido;
        pedido.IdServico = servico->ID;
        pedido.Dia = dia;
        pedido.Inicio = inicio;
        pedido.Nome = validacao.Nome;
        pedido.Telefone = validacao.Telefone;
        pedido.Consente = formulario.Consente;
        pedido.Origem = Origem(req);
        pedido.Chave = ChaveAleatoria();
        const TRespostaReserva resposta = ReservarOnline(conexao, pedido);
        switch (resposta.Resultado) {
        case rrReservada:
            res.status = 303;
            res.set_header("Location", ("/confirmacao/" + pedido.Chave).toStdString());
            return;
        case rrOcupado:
        case rrForaDoExpediente:
        case rrCedoDemais:
        case rrLongeDemais:
            return Html(res, 409, PaginaHorarios(o.Empresa, *servico, dia, Livres(conexao, o, *servico, dia),
                                                 TextoResultadoReserva(resposta.Resultado)));
        case rrLimiteOrigem:
            return Html(res, 429, PaginaMensagem(o.Empresa, QStringLiteral("Agendamento"),
                                                 TextoResultadoReserva(resposta.Resultado)));
        default:
            return Html(res, 422, PaginaMensagem(o.Empresa, QStringLiteral("Agendamento"),
                                                 TextoResultadoReserva(resposta.Resultado)));
        }
    }));

    const auto paginaDaReserva = [naoEncontrado, token](bool nova) {
        return [=](const httplib::Request &req, httplib::Response &res, TConexao &conexao, const TOfertaOnline &o) {
            const QString chave = QString::fromStdString(req.matches[1]);
            const std::optional<TReservaOnline> r = ChaveValida(chave) ? ConsultarReservaOnline(conexao, chave)
                                                                       : std::nullopt;
            if (!r)
                return naoEncontrado(res, o);
            if (nova)
                return Html(res, 200, PaginaConfirmacao(o.Empresa, Resumo(*r), QStringLiteral("/reserva/") + chave));
            const bool cancelavel = Cancelavel(*r, o.Agendamento);
            QString mensagem;
            if (r->Estado == Cancelado)
                mensagem = TextoResultadoCancelamento(rcJaCancelada);
            else if (r->Estado != Agendado)
                mensagem = TextoResultadoCancelamento(rcEncerrada);
            else if (!cancelavel)
                mensagem = TextoResultadoCancelamento(rcForaDoPrazo);
            Html(res, 200, PaginaReserva(o.Empresa, Resumo(*r), cancelavel, chave, token(req, res), mensagem));
        };
    };
    s.Get(R"(/confirmacao/([A-Za-z0-9_-]+))", guardado(paginaDaReserva(true)));
    s.Get(R"(/reserva/([A-Za-z0-9_-]+))", guardado(paginaDaReserva(false)));

    s.Post("/cancelar", guardado([naoEncontrado, tokenConfere, expirado](const httplib::Request &req,
                                                                         httplib::Response &res, TConexao &conexao,
                                                                         const TOfertaOnline &o) {
        const QString chave = Parametro(req, "chave");
        if (!ChaveValida(chave))
            return naoEncontrado(res, o);
        if (!tokenConfere(req))
            return expirado(res, o);
        const qint32 resultado = CancelarOnline(conexao, chave);
        const std::optional<TReservaOnline> r = ConsultarReservaOnline(conexao, chave);
        if (!r)
            return naoEncontrado(res, o);
        Html(res, resultado == rcCancelada ? 200 : 409,
             PaginaReserva(o.Empresa, Resumo(*r), false, chave, QString(), TextoResultadoCancelamento(resultado)));
    }));
}
