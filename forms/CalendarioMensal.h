#pragma once

#include <QDate>
#include <QFrame>
#include <QList>

// Month calendar at the left of the main window. Its owner hands it the
// selected day and the dates to count; the user's choice comes back through
// OnSelecionar.
class TfraCalendarioMensal : public QFrame
{
    Q_OBJECT

public:
    explicit TfraCalendarioMensal(QWidget *parent = nullptr);

    void Atualizar(const QDate &dataSelecionada, const QList<QDate> &datas);

    QDate DataSelecionada() const { return FData; }
    const QList<QDate> &DatasContadas() const { return FDatas; }

signals:
    void OnSelecionar();

private:
    QDate FData;
    QList<QDate> FDatas;
};
