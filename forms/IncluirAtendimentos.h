#pragma once

#include "core/AgendaRegras.h"

#include <QDialog>

class QTreeWidget;

// Before a client's data is exported or erased: the appointments that do not
// name the client by register key but share the entry's telephone or name,
// each with a box, for the owner to include or leave out. Those whose copied
// name and telephone are both the entry's start ticked.
class TfIncluirAtendimentos : public QDialog {
    Q_OBJECT

public:
    // `acao` completes the title: "exportar", "anonimizar".
    TfIncluirAtendimentos(QWidget *dono, const TCliente &cliente, const TVisitas &soltos, const QString &acao);

    // The keys of the ticked appointments, after an accepted close.
    QList<qint32> Incluidos() const;

private:
    QTreeWidget *lstAtendimentos = nullptr;
    TVisitas FSoltos;
};

// Asks the owner about the unlinked appointments of `cliente` when there are
// any: false when the owner gave up; `incluidos` holds the chosen keys.
bool EscolherAtendimentosSoltos(QWidget *dono, const TCliente &cliente, const TVisitas &soltos, const QString &acao,
                                QList<qint32> &incluidos);
