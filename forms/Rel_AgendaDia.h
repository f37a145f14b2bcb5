#pragma once

#include "forms/RelatorioBase.h"

#include <QDate>
#include <QList>
#include <QStringList>

class QAbstractItemModel;

// The day listing: the title with the long date and one block of three lines
// per appointment of the main window's day list; with several professionals,
// in parts, each headed by a block with the professional's name in capitals.
//
// Use: construct, Carregar, ConfigurarEmpresa, then Visualizar (or Gerar / SalvarPdf).
class TfRelAgendaDia : public TfRelatorioBase {
    Q_OBJECT

public:
    explicit TfRelAgendaDia(QObject *dono = nullptr);

    // Fills the report from the rows of the day list: column 0 "Horário",
    // then "Cliente", "Telefone", "Serviço", "Local / endereço", "Situação" and,
    // when the model has it, "Confirmação", whose code (TConfirmacao) the
    // report reads under DadoConfirmacao and prints unless not asked.
    void Carregar(const QDate &Dia, const QAbstractItemModel &Itens);
    // A part of the listing: the rows of `Itens` under a heading (none when empty).
    struct TSecao {
        QString Titulo;
        QList<int> Linhas;
    };
    // The same, in parts: a part with no rows says the day has none.
    void Carregar(const QDate &Dia, const QAbstractItemModel &Itens, const QList<TSecao> &Secoes);
    static constexpr int DadoConfirmacao = Qt::UserRole + 2;

    // The text of each detail band, lines separated by CR LF.
    const QStringList &Linhas() const { return FLinhas; }

    TBandaRelatorio bandaCabecalho;
    TRotuloRelatorio lblTitulo;
    TRotuloRelatorio lblData;
    TBandaRelatorio bandaAtendimento;
    TRotuloRelatorio memAtendimento;

protected:
    void Reiniciar() override;
    bool LerDetalhe() override { return LerAtendimento(); }

private:
    bool LerAtendimento();

    QStringList FLinhas;
    int FIndice = 0; // next entry of FLinhas to print
};
