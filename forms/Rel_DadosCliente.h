#pragma once

#include "core/DadosDoCliente.h"
#include "forms/RelatorioBase.h"

#include <QStringList>

// A client's data as the book keeps it, readable: the register entry, then
// every appointment with its service record and cancellation reason, then
// the waiting-list entries, one block each under the company band.
//
// Use: construct, Carregar, ConfigurarEmpresa, then SalvarPdf (or Gerar).
class TfRelDadosCliente : public TfRelatorioBase {
    Q_OBJECT

public:
    explicit TfRelDadosCliente(QObject *dono = nullptr);

    void Carregar(const TDadosDoCliente &dados);

    // The text of each detail band, lines separated by CR LF.
    const QStringList &Blocos() const { return FBlocos; }

    TBandaRelatorio bandaCabecalho;
    TRotuloRelatorio lblTitulo;
    TRotuloRelatorio lblCliente;
    TBandaRelatorio bandaBloco;
    TRotuloRelatorio memBloco;

protected:
    void Reiniciar() override { FIndice = 0; }
    bool LerDetalhe() override;

private:
    QStringList FBlocos;
    int FIndice = 0; // next entry of FBlocos to print
};
