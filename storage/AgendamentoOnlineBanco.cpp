#include "storage/AgendamentoOnlineBanco.h"

#include "core/AlvoConexao.h"
#include "core/ErroAgenda.h"
#include "storage/DM_Base.h"
#include "storage/ErroConcorrencia.h"
#include "storage/EsquemaBanco.h"
#include "storage/GravacaoLinhas.h"
#include "storage/LeituraExpediente.h"
#include "storage/UsoConexao.h"
#include "storage/firebird/FbConexao.h"

#include <QElapsedTimer>

namespace {

template <typename TFuncao>
auto ComTentativas(TConexao &conexao, TFuncao &&funcao)
{
    QElapsedTimer tempo;
    tempo.start();
    for (;;) {
        try {
            TTransacaoEscopo transacao(conexao, true);
            auto resultado = funcao();
            transacao.Confirmar();
            return resultado;
        } catch (const ErroConcorrencia &) {
            // As long as a desk's save starts over for rows other desks hold.
            if (tempo.elapsed() > GravacaoLinhas::LimiteTentativasMs)
                throw ErroAgenda(QStringLiteral("A agenda está ocupada neste momento. Tente de novo em instantes."));
        }
    }
}

} // namespace

TAgendamentoOnline CarregarAgendamentoOnline()
{
    auto conexao = NovaConexao();
    TConsulta c = conexao->AbrirConsulta(QStringLiteral("SELECT * FROM PARAM_AGENDA_ONLINE WHERE ID = 1"));
    TAgendamentoOnline a;
    if (c.Proxima()) {
        a.Ativo = c.Logico("ATIVO");
        a.AntecedenciaHoras = qint32(c.Inteiro("ANTECEDENCIA_HORAS"));
        a.DiasAFrente = qint32(c.Inteiro("DIAS_A_FRENTE"));
        a.LimiteCancelamentoHoras = qint32(c.Inteiro("LIMITE_CANCELAMENTO_HORAS"));
        a.PendentesPorTelefone = qint32(c.Inteiro("PENDENTES_POR_TELEFONE"));
        a.ReservasPorOrigemHora = qint32(c.Inteiro("RESERVAS_POR_ORIGEM_HORA"));
        a.Confirmacao = TConfirmacao(c.Inteiro("CONFIRMACAO"));
        a.EnderecoPagina = c.Texto("ENDERECO_PAGINA");
    }
    return LimitarAgendamentoOnline(a);
}

void GravarAgendamentoOnline(const TAgendamentoOnline &agendamento)
{
    const TAgendamentoOnline a = LimitarAgendamentoOnline(agendamento);
    if (a.EnderecoPagina.size() > 200)
        throw ErroAgenda(QStringLiteral("O endereço da página pode ter no máximo 200 caracteres."));
    auto conexao = NovaConexao();
    TTransacaoEscopo transacao(*conexao);
    TComando gravar(*conexao, QStringLiteral(
        "UPDATE OR INSERT INTO PARAM_AGENDA_ONLINE (ID, ATIVO, ANTECEDENCIA_HORAS, DIAS_A_FRENTE, "
        "LIMITE_CANCELAMENTO_HORAS, PENDENTES_POR_TELEFONE, RESERVAS_POR_ORIGEM_HORA, CONFIRMACAO, ENDERECO_PAGINA) "
        "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?) MATCHING (ID)"));
    gravar.Logico(0, a.Ativo);
    gravar.Inteiro(1, a.AntecedenciaHoras);
    gravar.Inteiro(2, a.DiasAFrente);
    gravar.Inteiro(3, a.LimiteCancelamentoHoras);
    gravar.Inteiro(4, a.PendentesPorTelefone);
    gravar.Inteiro(5, a.ReservasPorOrigemHora);
    gravar.Inteiro(6, a.Confirmacao);
    gravar.Texto(7, a.EnderecoPagina);
    gravar.Executar();
    transacao.Confirmar();
}

std::unique_ptr<TConexao> ConectarPaginaWeb(const TAlvoConexao &alvo, const QString &biblioteca)
{
    TAlvoConexao comPapel = alvo;
    comPapel.Papel = PapelWeb;
    std::unique_ptr<TConexao> conexao = TfDM_Base::ConectarServidor(comPapel, biblioteca, true);
    TConsulta c = conexao->AbrirConsulta(QStringLiteral("SELECT MAX(VERSAO) FROM SIST_VERSAO_BANCO"));
    if (!c.Proxima() || c.Nulo(0) || c.Inteiro(0) != VersaoDoEsquema)
        throw ErroAgenda(QStringLiteral("O banco %1 não está na versão desta página de agendamento. Abra-o uma vez "
                                        "com a Quadrivo desta versão, como dono do banco.")
                             .arg(alvo.Banco));
    return conexao;
}

TOfertaOnline LerOfertaOnline(TConexao &conexao)
{
    TOfertaOnline oferta;
    TTransacaoEscopo transacao(conexao);
    {
        TConsulta c = conexao.AbrirConsulta(QStringLiteral("SELECT * FROM WEB_EXPEDIENTE"));
        if (c.Proxima()) {
            TDisponibilidade &d = oferta.Disponibilidade;
            LerExpediente(c, d);
            d.Deslocamento = LimitarMargem(c.Inteiro("DESLOCAMENTO_VISITAS"));
            // The page books at the premises, never as an exception.
            d.PermitirForaExpediente = false;
            d.ModoAtendimento = maSoEstabelecimento;
            d.AtendimentoPreferido = taEstabelecimento;
            TAgendamentoOnline &a = oferta.Agendamento;
            a.Ativo = c.Logico("ATIVO");
            a.AntecedenciaHoras = qint32(c.Inteiro("ANTECEDENCIA_HORAS"));
            a.DiasAFrente = qint32(c.Inteiro("DIAS_A_FRENTE"));
            a.LimiteCancelamentoHoras = qint32(c.Inteiro("LIMITE_CANCELAMENTO_HORAS"));
            a = LimitarAgendamentoOnline(a);
        }
    }
    {
        TServicos todos;
        TConsulta c = conexao.AbrirConsulta(
            QStringLiteral("SELECT NOME, PREPARACAO_ANTES, INTERVALO_DEPOIS FROM WEB_MARGENS"));
        while (c.Proxima()) {
            TServico s;
            s.Nome = c.Texto(0);
            s.PreparacaoAntes = qint32(LimitarMargem(c.Inteiro(1)));
            s.IntervaloDepois = qint32(LimitarMargem(c.Inteiro(2)));
            todos.append(std::move(s));
        }
        oferta.Margens = MargensDe(todos, oferta.Disponibilidade);
    }
    {
        TConsulta c = conexao.AbrirConsulta(QStringLiteral(
            "SELECT ID, NOME, PRECO, DURACAO, PREPARACAO_ANTES, INTERVALO_DEPOIS FROM WEB_SERVICOS ORDER BY NOME, ID"));
        while (c.Proxima()) {
            TServico s;
            s.ID = qint32(c.Inteiro(0));
            s.Nome = c.Texto(1);
            s.Preco = c.Dinheiro(2);
            const qint32 duracao = LimitarDuracaoOnline(c.Inteiro(3));
            s.DuracaoOnline = duracao > 0 ? duracao : oferta.Disponibilidade.Duracao;
            s.PreparacaoAntes = LimitarMargem(c.Inteiro(4));
            s.IntervaloDepois = LimitarMargem(c.Inteiro(5));
            s.AgendaOnline = s.Ativo = true;
            oferta.Servicos.append(std::move(s));
        }
    }
    {
        TConsulta c = conexao.AbrirConsulta(QStringLiteral("SELECT NOME_FANTASIA, ENDERECO, CONTATO FROM WEB_EMPRESA"));
        if (c.Proxima()) {
            oferta.Empresa.NomeFantasia = c.Texto(0);
            oferta.Empresa.Endereco = c.Texto(1);
            oferta.Empresa.Contato = c.Texto(2);
        }
    }
    transacao.Confirmar();
    return oferta;
}

TVisitas LerOcupacaoDoDia(TConexao &conexao, const QDate &dia)
{
    TComando ler(conexao, QStringLiteral(
        "SELECT INICIO, FIM, ESTADO, TIPO_ATENDIMENTO, SERVICO FROM WEB_OCUPACAO WHERE DIA = ? ORDER BY INICIO"));
    ler.Data(0, dia);
    TConsulta c = ler.Abrir();
    TVisitas visitas;
    while (c.Proxima()) {
        TVisita v;
        v.Dia = dia;
        v.Inicio = qint32(c.Inteiro(0));
        v.Fim = qint32(c.Inteiro(1));
        v.Estado = TEstado(c.Inteiro(2));
        v.TipoAtendimento = TTipoAtendimento(c.Inteiro(3));
        v.Servico = c.Texto(4);
        visitas.append(std::move(v));
    }
    return visitas;
}

TRespostaReserva ReservarOnline(TConexao &conexao, const TPedidoReserva &pedido)
{
    return ComTentativas(conexao, [&] {
        TComando reservar(conexao, QStringLiteral("EXECUTE PROCEDURE WEB_RESERVAR (?, ?, ?, ?, ?, ?, ?, ?)"));
        reservar.Inteiro(0, pedido.IdServico);
        reservar.Data(1, pedido.Dia);
        reservar.Inteiro(2, pedido.Inicio);
        reservar.Texto(3, pedido.Nome);
        reservar.Texto(4, pedido.Telefone);
        reservar.Logico(5, pedido.Consente);
        reservar.Texto(6, pedido.Origem);
        reservar.Texto(7, pedido.Chave);
        reservar.Executar();
        TRespostaReserva resposta;
        resposta.Resultado = qint32(reservar.Retorno().Inteiro(0));
        resposta.IdAtendimento = reservar.Retorno().Nulo(1) ? 0 : qint32(reservar.Retorno().Inteiro(1));
        return resposta;
    });
}

qint32 CancelarOnline(TConexao &conexao, const QString &chave)
{
    return ComTentativas(conexao, [&] {
        TComando cancelar(conexao, QStringLiteral("EXECUTE PROCEDURE WEB_CANCELAR (?)"));
        cancelar.Texto(0, chave);
        cancelar.Executar();
        return qint32(cancelar.Retorno().Inteiro(0));
    });
}

std::optional<TReservaOnline> ConsultarReservaOnline(TConexao &conexao, const QString &chave)
{
    TComando consultar(conexao, QStringLiteral("EXECUTE PROCEDURE WEB_CONSULTAR (?)"));
    consultar.Texto(0, chave);
    consultar.Executar();
    const TLinha &r = consultar.Retorno();
    if (r.Nulo(0))
        return std::nullopt;
    return TReservaOnline{r.Data(0), qint32(r.Inteiro(1)), qint32(r.Inteiro(2)), r.Texto(3), TEstado(r.Inteiro(4))};
}
