#include "core/AgendaRegras.h"

// The position of each caption is the stored code, so the order here must follow TEstado.
const QString TextoEstado[4] = {
    QStringLiteral("Agendado"),
    QStringLiteral("Concluído"),
    QStringLiteral("Cancelado"),
    QStringLiteral("Não compareceu"),
};

const QString TextoTipoAtendimento[2] = {
    QStringLiteral("Visita externa"),
    QStringLiteral("No estabelecimento"),
};

const QString TextoModoAtendimento[3] = {
    QStringLiteral("Atendimento no estabelecimento e visita externa"),
    QStringLiteral("Somente no estabelecimento"),
    QStringLiteral("Somente visita externa"),
};

const QString TextoDesconhecido = QStringLiteral("Desconhecido");

// Index 0 stays empty so that the ISO weekday number is the index.
const QString NomeDiaSemana[8] = {
    QString(),
    QStringLiteral("Seg"),
    QStringLiteral("Ter"),
    QStringLiteral("Qua"),
    QStringLiteral("Qui"),
    QStringLiteral("Sex"),
    QStringLiteral("Sáb"),
    QStringLiteral("Dom"),
};

namespace {

// QChar::isDigit() would also accept digits of other scripts, which ValorDoisDigitos would turn
// into wrong numbers.
bool DigitoAscii(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int ValorDoisDigitos(QChar dezena, QChar unidade)
{
    return (dezena.unicode() - u'0') * 10 + (unidade.unicode() - u'0');
}

// Only spaces and control characters are cut; QString::trimmed() would also
// take other Unicode blanks and leave control characters in place.
QStringView SemBrancosNasPontas(QStringView texto)
{
    while (!texto.isEmpty() && texto.front().unicode() <= 32)
        texto = texto.sliced(1);
    while (!texto.isEmpty() && texto.back().unicode() <= 32)
        texto.chop(1);
    return texto;
}

} // namespace

bool LerHora(const QString &texto, int &minutos)
{
    // A view into `texto`, so nothing is copied.
    const QStringView hora = SemBrancosNasPontas(texto);
    // The size is tested first, which keeps the fixed positions after it in range. One-digit hours
    // such as "9:30" are refused.
    if (hora.size() != 5 || hora[2] != u':' || !DigitoAscii(hora[0]) || !DigitoAscii(hora[1])
        || !DigitoAscii(hora[3]) || !DigitoAscii(hora[4]))
        return false;
    const int h = ValorDoisDigitos(hora[0], hora[1]);
    const int m = ValorDoisDigitos(hora[3], hora[4]);
    if (h >= 24 || m >= 60)
        return false;
    // Written only on success, so a refused text leaves the caller's value as it was. "09:30"
    // gives 9 * 60 + 30 = 570.
    minutos = h * 60 + m;
    return true;
}

QString FormatarHora(int minutos)
{
    // No wrap-around at 24 hours: 1440 is shown as 24:00.
    return QString::asprintf("%.2d:%.2d", minutos / 60, minutos % 60);
}

bool EstadoConhecido(TEstado estado)
{
    // A range test is enough because the known codes run without gaps; a new state at the end must
    // move the upper bound and extend TextoEstado.
    return estado >= Agendado && estado <= NaoCompareceu;
}

bool TipoConhecido(TTipoAtendimento tipo)
{
    return tipo == taVisitaExterna || tipo == taEstabelecimento;
}

QString TextoDoEstado(TEstado estado)
{
    return EstadoConhecido(estado) ? TextoEstado[estado] : TextoDesconhecido;
}

QString TextoDoTipo(TTipoAtendimento tipo)
{
    return TipoConhecido(tipo) ? TextoTipoAtendimento[tipo] : TextoDesconhecido;
}

QString LocalAtendimento(const TVisita &visita)
{
    // Tested first, as an unknown type would otherwise be shown with the address, like a visit.
    if (!TipoConhecido(visita.TipoAtendimento))
        return TextoDesconhecido;
    return visita.TipoAtendimento == taEstabelecimento ? TextoTipoAtendimento[taEstabelecimento]
                                                       : visita.Endereco;
}

bool DisponibilidadeValida(const TDisponibilidade &d)
{
    // Closing at 1439 (23:59) is the latest accepted, so 24:00 is not a valid closing time.
    if (d.Dias == 0 || d.Abertura < 0 || d.Fechamento > 1439 || d.Abertura >= d.Fechamento)
        return false;
    if (d.Duracao <= 0 || d.Duracao > 1439)
        return false;
    // The break may touch opening or closing time; its times only count when it applies.
    return !d.Pausa
        || (d.Abertura <= d.InicioPausa && d.InicioPausa < d.FimPausa && d.FimPausa <= d.Fechamento);
}

const TFolga *FolgaDoDia(const TFolgas &folgas, const QDate &dia)
{
    for (const TFolga &folga : folgas)
        if (folga.Inicio <= dia && dia <= folga.Fim)
            return &folga;
    return nullptr;
}

bool DiaUtil(const TDisponibilidade &d, const QDate &dia)
{
    return dia.isValid() && ContemDia(d.Dias, dia.dayOfWeek()) && !FolgaDoDia(d.Folgas, dia);
}

bool HorarioNoExpediente(const TDisponibilidade &d, int inicio, int fim, const QDate &dia)
{
    // An empty or reversed range is refused too, so the break test below can rely on inicio < fim.
    if (!DiaUtil(d, dia) || inicio < d.Abertura || fim > d.Fechamento || inicio >= fim)
        return false;
    // Touching the break is fine, overlapping it is not.
    return !d.Pausa || fim <= d.InicioPausa || inicio >= d.FimPausa;
}

QDate ProximoDiaUtil(const TDisponibilidade &d, const QDate &dia)
{
    // Starts at the day after `dia` and goes up to the same weekday a week later: when only
    // Wednesdays are worked, a Wednesday gives the next one. A null `dia` stays null through
    // addDays() and ends in a null result.
    for (int k = 1; k <= 7; ++k) {
        const QDate candidato = dia.addDays(k);
        if (DiaUtil(d, candidato))
            return candidato;
    }
    return QDate();
}

namespace {

// Index 0 stays empty so that the ISO weekday number is the index.
const QString NomeDiaSemanaCompleto[8] = {
    QString(),
    QStringLiteral("segunda-feira"),
    QStringLiteral("terça-feira"),
    QStringLiteral("quarta-feira"),
    QStringLiteral("quinta-feira"),
    QStringLiteral("sexta-feira"),
    QStringLiteral("sábado"),
    QStringLiteral("domingo"),
};

QString Data(const QDate &dia)
{
    return dia.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TForaExpediente ExplicarForaExpediente(const TDisponibilidade &d, const QDate &dia, int inicio, int fim)
{
    if (const TFolga *folga = FolgaDoDia(d.Folgas, dia)) {
        const QDate proximo = ProximoDiaUtil(d, folga->Fim);
        const QString periodo = folga->Inicio == folga->Fim
            ? Data(folga->Inicio)
            : QStringLiteral("de %1 a %2").arg(Data(folga->Inicio), Data(folga->Fim));
        return {QStringLiteral("O profissional está de folga %1%2.")
                    .arg(folga->Inicio == folga->Fim ? QStringLiteral("em ") + periodo : periodo,
                         folga->Motivo.trimmed().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(folga->Motivo.trimmed())),
                proximo.isValid() ? QStringLiteral("Consulte os horários de ") + Data(proximo)
                        + QStringLiteral(" ou escolha outro profissional.")
                                  : QStringLiteral("Escolha outro profissional.")};
    }
    if (!DiaUtil(d, dia)) {
        const QDate proximo = ProximoDiaUtil(d, dia);
        return {QStringLiteral("Não há expediente configurado para %1 (%2).")
                    .arg(NomeDiaSemanaCompleto[dia.dayOfWeek()], Data(dia)),
                proximo.isValid() ? QStringLiteral("Consulte os horários de ") + Data(proximo) + u'.'
                                  : QStringLiteral("Escolha um dia de trabalho.")};
    }
    if (inicio < d.Abertura || fim > d.Fechamento)
        return {QStringLiteral("O expediente deste dia vai de %1 a %2.")
                    .arg(FormatarHora(d.Abertura), FormatarHora(d.Fechamento)),
                QStringLiteral("Escolha um horário livre dentro do expediente.")};
    // Inside the opening hours, so it is the break that is in the way.
    return {QStringLiteral("O horário escolhido coincide com o intervalo de %1 a %2.")
                .arg(FormatarHora(d.InicioPausa), FormatarHora(d.FimPausa)),
            QStringLiteral("Escolha um horário livre antes ou depois do intervalo.")};
}

int BuscarConflito(const TVisitas &visitas, TPosicoes doDia, const TVisita &proposta, int ignorar)
{
    for (const int i : doDia) {
        const TVisita &v = visitas[i];
        if (i != ignorar && OcupaODia(v, proposta.Dia) && MesmoProfissional(v, proposta)
            && HorariosSobrepostos(proposta.Inicio, proposta.Fim, v.Inicio, v.Fim))
            return i;
    }
    return -1;
}

int BuscarConflito(const TVisitas &visitas, const TVisita &proposta, int ignorar)
{
    // The temporary list of positions lives until the call returns, which is as long as the span
    // over it is used.
    return BuscarConflito(visitas, PosicoesDoDia(visitas, proposta.Dia), proposta, ignorar);
}

QString MensagemConflito(const QString &cliente, int inicio, int fim)
{
    // All three values go in one arg() call, so a client name containing "%2" is not itself
    // replaced.
    return QStringLiteral("Conflito com %1, das %2 às %3. Ajuste o horário.")
        .arg(cliente, FormatarHora(inicio), FormatarHora(fim));
}

QList<int> PosicoesDoDia(const TVisitas &visitas, const QDate &dia)
{
    QList<int> posicoes;
    // Walking the list in order gives the ascending positions that TPosicoes promises.
    for (qsizetype i = 0; i < visitas.size(); ++i)
        if (visitas[i].Dia == dia)
            posicoes.append(int(i));
    return posicoes;
}

bool TipoPermitido(const TDisponibilidade &d, TTipoAtendimento tipo)
{
    // maAmbos and a mode outside the enumeration both leave the switch and permit every type.
    switch (d.ModoAtendimento) {
    case maSoEstabelecimento:
        return tipo == taEstabelecimento;
    case maSoVisita:
        return tipo == taVisitaExterna;
    case maAmbos:
        break;
    }
    return true;
}

TTipoAtendimento TipoSugerido(const TDisponibilidade &d)
{
    switch (d.ModoAtendimento) {
    case maSoEstabelecimento:
        return taEstabelecimento;
    case maSoVisita:
        return taVisitaExterna;
    case maAmbos:
        break;
    }
    // A damaged preference suggests the usual place rather than an unknown one.
    return TipoConhecido(d.AtendimentoPreferido) ? d.AtendimentoPreferido : taEstabelecimento;
}

bool ConcluidoVisivel(const TDisponibilidade &d, const QDate &dia, const QDate &hoje)
{
    // QDate::daysTo() answers 0 when a date is null, which would pass for "today".
    if (!d.ExibirConcluidos || !dia.isValid() || !hoje.isValid())
        return false;
    // Counts back from today: with DiasConcluidos at 7, today (0) to six days ago (6) are shown
    // and the seventh is not. A future day gives a negative count and stays hidden.
    const qint64 dias = dia.daysTo(hoje);
    return dias >= 0 && dias < d.DiasConcluidos;
}
