#pragma once

#include <QString>

// The company data as typed in the "Dados da empresa" dialog, trimmed.
struct TDadosEmpresaDigitados {
    QString NomeFantasia;
    QString Endereco;
    QString Contato;
    QString ChavePix;
    QString CidadePix;
};

// Why the company data typed cannot be kept; empty when they can. Each field
// must fit its column; a PIX key is checked by building a payment code with
// it, which also needs the company's name and city.
QString RecusaDadosEmpresa(const TDadosEmpresaDigitados &dados);
