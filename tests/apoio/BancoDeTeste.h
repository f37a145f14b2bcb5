#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// Real databases for tests. The engine files are laid out once per test
// process (the client library can be loaded only once per process) by the
// installer's own script; each BancoDeTeste is a fresh copy of the delivered
// database, made by the installer's database script, in its own folder.
class BancoDeTeste {
public:
    BancoDeTeste();

    QString Arquivo() const;                // the database file, at schema version 1
    static QString PastaFirebird();          // shared engine folder of this process
    static QString Biblioteca();             // its client library
    static QString Script(const QString &relativo); // a file of the source tree

    // Opens this database through the program's own opening routine (which
    // migrates it) and runs the example-date script.
    void Abrir();

    // Runs SQL through isql-fb in a separate process, as a third party would.
    void ExecutarIsql(const QString &sql) const;

    // Takes a file this program migrated back to schema 13, as a program of
    // that version left it: without the professionals' tables and columns.
    void VoltarAVersao13() const;

    // Drops `tabela`, as a damaged file may lack it; the procedure that locks
    // the registers' rows goes with it, as it names every one of them, and so
    // do the booking page's views and procedures.
    void PerderTabela(const QString &tabela) const;
    // Drops the booking page's views and procedures, which name columns of
    // the book's tables: a test that takes a column away drops them first,
    // or the engine refuses to.
    void PerderPaginaWeb() const;

    // Makes the database refuse, with an engine exception whose text is
    // Recusa, every insert or update of `tabela` whose new row meets
    // `condicao` (SQL over NEW): a write that fails on the written row itself.
    void RecusarGravacao(const QString &tabela, const QString &condicao) const;
    static inline const QString Recusa = QStringLiteral("Gravação recusada pelo teste.");

    // The first column of the first row of `sql`, through the program's own connection.
    static qint64 Contar(const QString &sql);
    // Runs `sql` through the program's own connection, for tests of the layers
    // that never hold one.
    static void Executar(const QString &sql);

    // Keeps a copy of the file as it is now, and puts it back: a test's
    // starting contents are laid out once and restored before each test.
    // Every operation detaches when it ends, so the file can be replaced.
    void GuardarModelo() const;
    void RestaurarModelo() const;

private:
    std::unique_ptr<QTemporaryDir> FPasta;
};
