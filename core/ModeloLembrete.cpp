#include "core/ModeloLembrete.h"

#include "core/ArquivoAtomico.h"
#include "core/Localidade.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace {

const QByteArray Secao = "[Lembrete]";
const QByteArray Chave = "Modelo=";

// The reader splits the file at line feeds, so a raw one would cut the template short. Backslashes
// are doubled so that a typed backslash followed by "n" is not read back as a line break.
QString Escapar(const QString &texto)
{
    QString escapado;
    escapado.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == u'\\')
            escapado += QStringLiteral("\\\\");
        else if (c == u'\n')
            escapado += QStringLiteral("\\n");
        else if (c == u'\r')
            escapado += QStringLiteral("\\r");
        else
            escapado += c;
    }
    return escapado;
}

QString Desescapar(const QString &texto)
{
    QString lido;
    lido.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 == texto.size()) {
            lido += c;
            continue;
        }
        const QChar seguinte = texto[++i];
        // After a backslash, any character but "n" and "r" stands for itself, which is how a
        // doubled backslash becomes one again.
        lido += seguinte == u'n' ? QChar(u'\n') : seguinte == u'r' ? QChar(u'\r') : seguinte;
    }
    return lido;
}

} // namespace

QString ModeloLembretePadrao()
{
    return QStringLiteral("Olá, {cliente}!\n"
                          "Lembramos do seu atendimento de {servico}:\n"
                          "{dia}, às {hora}\n"
                          "Local: {local}\n"
                          "\n"
                          "{empresa}");
}

TCamposLembrete CamposLembrete(const TVisita &visita, const QString &empresa, const QString &profissional)
{
    const QLocale &br = LocalidadeBrasil();
    return {
        visita.Cliente,
        br.dayName(visita.Dia.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(", ")
            + visita.Dia.toString(QStringLiteral("dd/MM/yyyy")),
        FormatarHora(visita.Inicio),
        visita.Servico,
        LocalAtendimento(visita),
        empresa,
        profissional,
    };
}

QList<int> AtendimentosParaLembrete(const TVisitas &visitas, TPosicoes doDia, const QDate &dia)
{
    QList<int> indices;
    for (const int i : doDia) {
        if (visitas[i].Estado == Agendado && visitas[i].Dia == dia)
            indices.append(i);
    }
    // The stable sort keeps appointments that start at the same minute in the order of `doDia`.
    std::stable_sort(indices.begin(), indices.end(),
                     [&](int a, int b) { return visitas[a].Inicio < visitas[b].Inicio; });
    return indices;
}

QList<int> AtendimentosParaLembrete(const TVisitas &visitas, const QDate &dia)
{
    return AtendimentosParaLembrete(visitas, PosicoesDoDia(visitas, dia), dia);
}

QString PreencherLembrete(const QString &modelo, const TCamposLembrete &campos)
{
    const std::pair<QStringView, const QString *> valores[] = {
        {u"cliente", &campos.Cliente}, {u"dia", &campos.Dia},     {u"hora", &campos.Hora},
        {u"servico", &campos.Servico}, {u"local", &campos.Local}, {u"empresa", &campos.Empresa},
        {u"profissional", &campos.Profissional},
    };
    QString texto;
    texto.reserve(modelo.size() * 2);
    qsizetype i = 0;
    while (i < modelo.size()) {
        const qsizetype abre = modelo.indexOf(u'{', i);
        const qsizetype fecha = abre < 0 ? -1 : modelo.indexOf(u'}', abre + 1);
        if (fecha < 0) {
            texto += QStringView(modelo).mid(i);
            break;
        }
        texto += QStringView(modelo).mid(i, abre - i);
        const QStringView nome = QStringView(modelo).mid(abre + 1, fecha - abre - 1);
        const QString *valor = nullptr;
        for (const auto &[campo, v] : valores) {
            if (campo == nome)
                valor = v;
        }
        if (valor) {
            texto += *valor;
            i = fecha + 1;
        } else {
            // Not a field: keep the brace and look again from the next character.
            texto += u'{';
            i = abre + 1;
        }
    }
    return texto;
}

QString LerModeloLembrete(const QString &arquivo)
{
    return LerModeloMensagem(arquivo, ModeloLembretePadrao());
}

void GravarModeloLembrete(const QString &arquivo, const QString &modelo)
{
    GravarModeloMensagem(arquivo, modelo, QStringLiteral("o modelo de lembrete"));
}

QString LerModeloMensagem(const QString &arquivo, const QString &padrao)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return padrao;
    const QByteArray conteudo = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(conteudo);
    if (utf8.hasError())
        return padrao;

    bool naSecao = false;
    for (QStringView linha : QStringView(texto).split(u'\n')) {
        // Trimming also removes the CR left by CR LF line ends, which would otherwise spoil the
        // section comparison.
        linha = linha.trimmed();
        // Any other section header turns the flag off, so a key of the same name elsewhere is
        // ignored.
        if (linha.startsWith(u'['))
            naSecao = linha == QLatin1StringView(Secao);
        else if (naSecao && linha.startsWith(QLatin1StringView(Chave))) {
            // The first matching key decides, and later ones are not read. A template of nothing
            // but white space counts as none and gives the default.
            const QString modelo = Desescapar(linha.mid(Chave.size()).toString());
            return modelo.trimmed().isEmpty() ? padrao : modelo;
        }
    }
    return padrao;
}

void GravarModeloMensagem(const QString &arquivo, const QString &modelo, const QString &oQue)
{
    GravarArquivoAtomico(arquivo, Secao + '\n' + Chave + Escapar(modelo).toUtf8() + '\n', oQue);
}
