#include "atualizacao/ControleAtualizacao.h"

#include "core/ArquivoDuravel.h"

#include <QHash>
#include <QStringList>

namespace {

const QString Informacoes = QStringLiteral("Informations:");

// A whole number in 0..limite written with digits only.
bool Numero(const QString &texto, qint64 limite, qint64 &valor)
{
    // The largest qint64, 9223372036854775807, has 19 digits. A 19-digit text above it still gets
    // past this test and is caught by `ok` below.
    if (texto.isEmpty() || texto.size() > 19)
        return false;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    bool ok = false;
    valor = texto.toLongLong(&ok);
    return ok && valor <= limite;
}

// A plain file name: no folder part, nothing that walks out of the folder.
bool NomeSimples(const QString &nome)
{
    return !nome.isEmpty() && nome != u"." && nome != u".." && !nome.contains(u'/') && !nome.contains(u'\\') &&
           !nome.contains(QChar(0));
}

} // namespace

std::optional<TEvUpdateError> LerControleAtualizacao(QByteArrayView texto, TControleAtualizacao &controle)
{
    if (texto.size() > TamanhoMaximoControle || texto.contains('\0'))
        return ueControlFile;

    QStringList linhas = QString::fromUtf8(texto).split(u'\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast(); // the final line break ends a line, it does not start one
    for (QString &linha : linhas)
        if (linha.endsWith(u'\r'))
            linha.chop(1);
    if (linhas.size() < 5)
        return ueInvalidControlFile;

    QHash<QString, QString> valores;
    TControleAtualizacao lido;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (linhas[i].trimmed() == Informacoes) {
            lido.Informacoes = linhas.mid(i + 1).join(u'\n');
            break;
        }
        const qsizetype igual = linhas[i].indexOf(u'=');
        // Only the first "=" splits, so "Version=1=2" gives "1=2". A repeated name keeps its last
        // value, and a line without a name is skipped.
        if (igual > 0)
            valores.insert(linhas[i].left(igual).trimmed(), linhas[i].mid(igual + 1).trimmed());
    }

    qint64 datetime = 0;
    lido.FileName = valores.value(QStringLiteral("FileName"));
    lido.Version = valores.value(QStringLiteral("Version"));
    // A missing name comes back as an empty string, which each of these tests refuses.
    if (!NomeSimples(lido.FileName) || lido.Version.isEmpty() ||
        !Numero(valores.value(QStringLiteral("Size")), std::numeric_limits<qint64>::max(), lido.Size) ||
        !Numero(valores.value(QStringLiteral("PkgSize")), std::numeric_limits<qint64>::max(), lido.PkgSize) ||
        !Numero(valores.value(QStringLiteral("Datetime")), std::numeric_limits<quint32>::max(), datetime))
        return ueControlFile;
    lido.Datetime = quint32(datetime);
    controle = lido;
    return std::nullopt;
}

std::optional<TEvUpdateError> LerArquivoControle(const QString &caminho, TControleAtualizacao &controle)
{
    // The extra byte makes an oversized file fail the size test instead of passing as a shortened
    // text.
    return LerControleAtualizacao(LerArquivo(caminho, TamanhoMaximoControle + 1), controle);
}
