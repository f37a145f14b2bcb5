#include "core/DadosDoCliente.h"

#include "core/FiltroProfissional.h"
#include "core/Preco.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A code from a fixed list, or "desconhecido" for a stored value outside it.
template <size_t N>
QString Codigo(qint64 valor, const char *const (&codigos)[N], qint64 primeiro = 0)
{
    // The table's size comes from its type, so the range test follows when a word is added. With
    // four words, 3 gives the last and 4 or -1 gives "desconhecido". `primeiro` is the code of the
    // first word, for lists that do not start at 0.
    const qint64 i = valor - primeiro;
    return i >= 0 && i < qint64(N) ? QLatin1String(codigos[i]) : QStringLiteral("desconhecido");
}

// A word's position is its stored code: in Confirmacoes, 2 is cfConfirmado. Inserting or
// reordering words would relabel the data exported.
const char *const Estados[] = {"agendado", "concluido", "cancelado", "nao_compareceu"};
const char *const Tipos[] = {"visita_externa", "estabelecimento"};
const char *const Confirmacoes[] = {"nao_perguntado", "lembrete_enviado", "confirmado", "recusado"};
const char *const Formas[] = {"nao_informada", "dinheiro", "pix", "debito", "credito", "outra"};
const char *const Consentimentos[] = {"nao_perguntado", "aceita", "recusa"};
const char *const Periodos[] = {"qualquer", "manha", "tarde"};
const char *const DiasSemana[] = {"seg", "ter", "qua", "qui", "sex", "sab", "dom"};

QJsonValue Dia(const QDate &dia)
{
    // An invalid date becomes null, where its text would be an empty string.
    return dia.isValid() ? QJsonValue(dia.toString(Qt::ISODate)) : QJsonValue(QJsonValue::Null);
}

// A moment as the file writes every one: this computer's wall-clock time with
// its offset from UTC, "2026-12-04T10:00:00-03:00". The store keeps times
// without a zone, as written, and they come read as wall-clock times whatever
// zone the read marks them with.
QJsonValue Momento(const QDateTime &momento)
{
    if (!momento.isValid())
        return QJsonValue(QJsonValue::Null);
    const QDateTime local(momento.date(), momento.time());
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

QJsonValue Opcional(bool presente, const QString &texto)
{
    // The caller has already built `texto`, present or not; it is dropped when absent.
    return presente ? QJsonValue(texto) : QJsonValue(QJsonValue::Null);
}

QString Situacao(bool ativo, bool excluido)
{
    // Deletion outranks the active flag: an entry both active and deleted reads "excluido".
    if (excluido)
        return QStringLiteral("excluido");
    return ativo ? QStringLiteral("ativo") : QStringLiteral("inativo");
}

QJsonObject Cliente(const TDadosDoCliente &dados)
{
    const TCliente &c = dados.Cliente;
    // A default QJsonValue is null, so a municipality code of 0 goes out as null and not as a
    // number.
    return {
        {QStringLiteral("codigo"), c.ID},
        {QStringLiteral("nome"), c.Nome},
        {QStringLiteral("telefone"), c.Telefone},
        {QStringLiteral("endereco"), c.Endereco},
        {QStringLiteral("municipio_codigo"), c.CodigoMunicipio ? QJsonValue(c.CodigoMunicipio) : QJsonValue()},
        {QStringLiteral("municipio"), dados.Municipio},
        {QStringLiteral("situacao"), Situacao(c.Ativo, c.Excluido)},
        {QStringLiteral("consentimento_lembretes"), Codigo(c.Consentimento, Consentimentos)},
    };
}

QJsonObject Atendimento(const TDadosDoCliente &dados, const TVisita &v)
{
    QJsonObject serie;
    if (v.Serie.Serie != 0)
        serie = {{QStringLiteral("ocorrencia"), v.Serie.Ocorrencia}, {QStringLiteral("total"), v.Serie.Total}};
    QJsonObject atendimento{
        {QStringLiteral("codigo"), v.ID},
        {QStringLiteral("dia"), Dia(v.Dia)},
        {QStringLiteral("inicio"), FormatarHora(v.Inicio)},
        {QStringLiteral("fim"), FormatarHora(v.Fim)},
        {QStringLiteral("servico"), v.Servico},
        {QStringLiteral("local"), Codigo(v.TipoAtendimento, Tipos)},
        {QStringLiteral("cliente"), v.Cliente},
        {QStringLiteral("telefone"), v.Telefone},
        {QStringLiteral("endereco"), v.Endereco},
        {QStringLiteral("situacao"), Codigo(v.Estado, Estados)},
        {QStringLiteral("confirmacao"), Codigo(v.Confirmacao, Confirmacoes)},
        {QStringLiteral("inicio_real"), Opcional(v.TemHorarioReal, FormatarHora(v.InicioReal))},
        {QStringLiteral("fim_real"), Opcional(v.TemHorarioReal, FormatarHora(v.FimReal))},
        {QStringLiteral("registro_do_atendimento"), v.Relato},
        {QStringLiteral("motivo_cancelamento"), v.MotivoCancelamento},
        {QStringLiteral("valor_cobrado"), Opcional(v.Pagamento.Registrado, TextoDecimal(v.Pagamento.Valor))},
        {QStringLiteral("forma_pagamento"),
         Opcional(v.Pagamento.Registrado, Codigo(v.Pagamento.Forma, Formas))},
        {QStringLiteral("serie"), serie.isEmpty() ? QJsonValue() : QJsonValue(serie)},
    };
    if (VariosProfissionaisAtivos(dados.Profissionais))
        atendimento.insert(QStringLiteral("profissional"), ProfissionalDoAtendimento(dados, v));
    return atendimento;
}

QJsonObject Espera(const TEntradaEspera &e)
{
    QJsonArray dias;
    for (int dia = 1; dia <= 7; ++dia)
        if (ContemDia(e.Dias, dia))
            dias.append(QLatin1String(DiasSemana[dia - 1]));
    return {
        {QStringLiteral("codigo"), e.ID},
        {QStringLiteral("servico"), e.Servico},
        {QStringLiteral("duracao_minutos"), e.Duracao},
        {QStringLiteral("dias_semana"), dias},
        {QStringLiteral("periodo"), Codigo(e.Periodo, Periodos)},
        {QStringLiteral("de"), Dia(e.De)},
        {QStringLiteral("ate"), Dia(e.Ate)},
        {QStringLiteral("observacao"), e.Observacao},
        {QStringLiteral("criada_em"), Momento(e.Criada)},
    };
}

} // namespace

QString ProfissionalDoAtendimento(const TDadosDoCliente &dados, const TVisita &v)
{
    return VariosProfissionaisAtivos(dados.Profissionais) ? NomeDoProfissional(dados.Profissionais, v.IdProfissional)
                                                          : QString();
}

QString NomeAnonimizado(qint32 idCliente)
{
    // The key keeps two anonymized clients apart.
    return QStringLiteral("Cliente anonimizado %1").arg(idCliente);
}

QString DescricaoExportacao(qint32 idCliente)
{
    // Here and in the next description the client appears by key alone, so the text holds no name
    // or telephone.
    return QStringLiteral("Cliente %1: dados exportados.").arg(idCliente);
}

QString DescricaoAnonimizacao(qint32 idCliente, qsizetype atendimentos, qsizetype esperas)
{
    // Each arg fills the lowest marker left, so the calls must keep this order: key, appointments,
    // waiting list entries.
    return QStringLiteral("Cliente %1: dados anonimizados (%2 atendimento(s), %3 entrada(s) na lista de espera).")
        .arg(idCliente)
        .arg(atendimentos)
        .arg(esperas);
}

QByteArray JsonDadosDoCliente(const TDadosDoCliente &dados, const QDateTime &geradoEm)
{
    QJsonArray atendimentos;
    for (const TVisita &v : dados.Atendimentos)
        atendimentos.append(Atendimento(dados, v));
    QJsonArray esperas;
    for (const TEntradaEspera &e : dados.Esperas)
        esperas.append(Espera(e));
    const QJsonObject raiz{
        {QStringLiteral("formato"), QStringLiteral("quadrivo-dados-do-cliente")},
        {QStringLiteral("versao_formato"), 1},
        {QStringLiteral("gerado_em"), Momento(geradoEm)},
        {QStringLiteral("cliente"), Cliente(dados)},
        {QStringLiteral("atendimentos"), atendimentos},
        {QStringLiteral("lista_de_espera"), esperas},
    };
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}
