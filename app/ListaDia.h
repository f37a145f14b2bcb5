#pragma once

#include "core/AgendaRegras.h"

#include <QList>
#include <QStandardItemModel>

// The rows of the shown day, in display order, as the day listing reads
// them: column 0 "Horário", then "Cliente", "Telefone", "Serviço",
// "Local / endereço", "Situação" and "Confirmação" (empty while the client was
// not asked). Each row carries the appointment's index
// plus one as its data (role DadoIndice of column 0); its selected row is the
// main window's current appointment. No view shows it.
class TListaDia : public QStandardItemModel
{
    Q_OBJECT

public:
    static constexpr int DadoIndice = Qt::UserRole + 1;

    explicit TListaDia(QObject *parent = nullptr);

    // Replaces every row with those of `indices`, in that order; no row is selected afterwards.
    void Preencher(const TVisitas &visitas, const QList<int> &indices);

    // Index in the appointment array of the row, or -1 when there is no such row.
    int Indice(int linha) const;
    // Row whose appointment has index `indice`, or -1.
    int LinhaDoIndice(int indice) const;

    int LinhaSelecionada() const { return FLinhaSelecionada; }
    // -1 clears the selection.
    void SelecionarLinha(int linha);

signals:
    void SelecaoAlterada();

private:
    int FLinhaSelecionada = -1;
};
