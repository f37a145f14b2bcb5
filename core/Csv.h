#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Tables as CSV for Brazilian spreadsheets: UTF-8 with a BOM (without it
// they read the accents in the old Windows code page), ";" between fields
// (the comma is the decimal separator), CRLF at the end of each line, and a
// field quoted when it holds ";", a quote, a line break or blanks at either
// end, its quotes doubled.

// One cell. Text typed by someone (names, notes) is `Livre`: a spreadsheet
// runs a cell starting with "=", "+", "-", "@", a tab or a CR as a formula,
// so such a text goes with a leading apostrophe and is shown, not run.
// Numbers and dates the program writes itself are never touched: "-5,00"
// must stay a number.
struct TCelulaCsv {
    QString Texto;
    bool Livre = true;
};

using TLinhaCsv = QList<TCelulaCsv>;

// Free text (see TCelulaCsv).
TCelulaCsv CelulaTexto(const QString &texto);
// A price (in the unit of prices, see Preco.h) as "1234,56": comma decimals,
// no thousands separator.
TCelulaCsv CelulaValor(qint64 valor);
TCelulaCsv CelulaInteiro(qint64 numero);
// "dd/MM/yyyy"; empty for a null date.
TCelulaCsv CelulaData(const QDate &data);

// The whole file: the header line, then one line per row.
QByteArray TabelaCsv(const QStringList &cabecalho, const QList<TLinhaCsv> &linhas);
