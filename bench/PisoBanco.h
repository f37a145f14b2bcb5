#pragma once

#include "storage/firebird/FbBiblioteca.h"

#include <QString>
#include <firebird/Interface.h>

#include <vector>

// The floors of the storage figures attach on their own, as a bare client
// program would: user SYSDBA, character set UTF8, the open database.
Firebird::IAttachment *AnexarNoPiso(FbBiblioteca &biblioteca, Firebird::ThrowStatusWrapper *st);

// The input message of a prepared statement, laid out once from its own
// metadata and filled field by field, as a bare client program fills it.
class TMensagemPiso {
public:
    TMensagemPiso(Firebird::IStatement *comando, Firebird::ThrowStatusWrapper *st);
    ~TMensagemPiso();
    TMensagemPiso(const TMensagemPiso &) = delete;
    TMensagemPiso &operator=(const TMensagemPiso &) = delete;

    void Texto(unsigned campo, const QString &valor);
    void Inteiro(unsigned campo, qint32 valor, bool presente = true);
    void Pequeno(unsigned campo, qint16 valor);
    void Data(unsigned campo, ISC_DATE valor);

    // What execute() takes.
    Firebird::IMessageMetadata *Metadados() const { return FEntrada; }
    unsigned char *Dados() { return FDados.data(); }

private:
    void Gravar(unsigned campo, const void *valor, size_t tamanho, bool presente);

    Firebird::IMessageMetadata *FEntrada;
    std::vector<unsigned> FDeslocamento;
    std::vector<unsigned> FNulo;
    std::vector<unsigned char> FDados;
};
