#pragma once

#include "storage/firebird/FbPosse.h"
#include "storage/firebird/Privado.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <deque>
#include <memory>
#include <vector>

namespace Firebird {
class IStatement;
class IMessageMetadata;
class IResultSet;
class ITransaction;
} // namespace Firebird

class TConexao;
class TComando;
class FbStatus;

// A row buffer described by message metadata; columns are read by name
// (resolve the name once with Indice() in loops) and NULL reads as empty
// text, 0 or false.
class TLinha {
public:
    int Indice(const char *coluna) const;    // throws when the column does not exist
    bool Nulo(int indice) const;
    QString Texto(int indice) const;
    qint64 Inteiro(int indice) const;        // integral columns; scaled ones are truncated
    qint64 Dinheiro(int indice) const;       // exact numeric as ten-thousandths
    bool Logico(int indice) const;
    QDate Data(int indice) const;
    QDateTime DataHora(int indice) const;

    QString Texto(const char *coluna) const { return Texto(Indice(coluna)); }
    qint64 Inteiro(const char *coluna) const { return Inteiro(Indice(coluna)); }
    qint64 Dinheiro(const char *coluna) const { return Dinheiro(Indice(coluna)); }
    bool Logico(const char *coluna) const { return Logico(Indice(coluna)); }
    QDate Data(const char *coluna) const { return Data(Indice(coluna)); }
    bool Nulo(const char *coluna) const { return Nulo(Indice(coluna)); }

protected:
    friend class TComando;
    friend class TConsulta;
    void Descrever(TConexao &conexao, TPosse<Firebird::IMessageMetadata> descricao);
    qint64 ValorExato(int indice) const; // the stored integer, scale not applied

    struct Coluna {
        unsigned tipo, deslocamento, deslocamentoNulo, tamanho;
        int escala;
    };
    TConexao *FConexao = nullptr;
    std::vector<Coluna> FColunas;
    QHash<QByteArray, int> FNomes;
    std::vector<unsigned char> FBuffer;
    TPosse<Firebird::IMessageMetadata> FMetadados;
};

// Rows of an open cursor. Proxima() moves to the next row and gives false at
// the end (and so does a closed cursor). A query in an automatic transaction
// commits it when it is closed; a cursor that fails to close is let go with
// its transaction, which the engine then rolls back.
// A cursor opened by TComando::Abrir() lives no longer than its TComando.
class TConsulta : public TLinha {
public:
    TConsulta(TConsulta &&outra) noexcept;
    ~TConsulta();
    bool Proxima();
    void Fechar();

private:
    friend class TComando;
    friend class TConexao;
    TConsulta();
    TPosse<Firebird::IResultSet> FCursor;
    TPosse<Firebird::ITransaction> FTransacaoAutomatica;
    // The statement of a query opened by its text alone, which the cursor owns.
    std::unique_ptr<TComando> FComandoProprio;
    // One status for all the rows: the library hands out each new one from the heap.
    std::unique_ptr<FbStatus> FStatus;
    // Rows fetched ahead in one wait off the windows' thread (EsperaServidor),
    // so that a wait is not paid for every row the client already holds.
    std::deque<std::vector<unsigned char>> FAdiante;
    bool FFim = false;
};

// A prepared statement with positional parameters (0 for the first '?').
// Values are bound with the setters and sent on Executar(); the statement is
// prepared once and executed per element. Every execution needs every
// parameter bound anew (Nulo() for NULL): one left unbound fails before
// anything is sent. A statement with a RETURNING clause
// leaves the returned row in Retorno().
class TComando {
public:
    TComando(TConexao &conexao, const QString &sql);
    TComando(TComando &&outro) noexcept;
    ~TComando();

    void Texto(int parametro, const QString &valor);
    void Inteiro(int parametro, qint64 valor);
    void Dinheiro(int parametro, qint64 decimilesimos);
    void Logico(int parametro, bool valor);
    void Data(int parametro, const QDate &valor);
    void Nulo(int parametro);

    // Runs the statement; gives the number of rows it changed.
    unsigned Executar();
    const TLinha &Retorno() const { return FRetorno; }
    TConsulta Abrir();

private:
    struct Parametro {
        unsigned tipo = 0;   // SQL_* without the nullable bit; 0 while unset
        int escala = 0;
        bool nulo = true;
        bool vinculado = false; // bound since the last execution
        qint64 inteiro = 0;
        QByteArray texto;
    };
    Parametro &Param(int parametro);
    Firebird::IMessageMetadata *MetadadosEntrada();
    void PreencherEntrada();
    // Checks that every parameter is bound and lays the values out; null without parameters.
    Firebird::IMessageMetadata *PrepararEntrada();

    TConexao *FConexao;
    TPosse<Firebird::IStatement> FComando;
    QString FSql;            // the text a kept statement is found again by
    bool FLeitura = false;   // a query, which a server's read transaction serves
    bool FGuardavel = false; // kept for the next use of its text when done
    std::vector<Parametro> FParametros;
    std::vector<unsigned> FCapacidadeTexto;
    TPosse<Firebird::IMessageMetadata> FEntrada;
    bool FEntradaValida = false;
    std::vector<unsigned> FDeslocamentos, FDeslocamentosNulo; // of FEntrada, per parameter
    std::vector<unsigned char> FBufferEntrada;
    TLinha FRetorno;
};
