#include "app/MenuAparencia.h"

#include "forms/Aparencia.h"

#include <QActionGroup>
#include <QMenu>

QActionGroup *MontarItensAparencia(QMenu *menu, const QStringList &disponiveis, const QString &ativo)
{
    auto *grupo = new QActionGroup(menu);
    // Optional: with no style of the ten active (the plain look) no item is checked.
    grupo->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const TAparencia &aparencia : Aparencias()) {
        QAction *item = menu->addAction(aparencia.Legenda);
        item->setCheckable(true);
        item->setData(aparencia.Numero);
        item->setEnabled(disponiveis.contains(aparencia.NomeEstilo, Qt::CaseInsensitive));
        grupo->addAction(item);
    }
    MarcarAparenciaAtiva(grupo, ativo);
    return grupo;
}

void MarcarAparenciaAtiva(QActionGroup *grupo, const QString &ativo)
{
    for (QAction *item : grupo->actions()) {
        const QString estilo = EstiloDoItem(item->data().toInt());
        item->setChecked(!estilo.isEmpty() && estilo.compare(ativo, Qt::CaseInsensitive) == 0);
    }
}

QString EstiloDoItem(int numero)
{
    // Numbers start at 1 and positions at 0, so item 1 reads entry 0 and the table must stay in
    // number order. Other numbers give an empty name.
    return numero >= 1 && numero <= Aparencias().size() ? Aparencias().at(numero - 1).NomeEstilo : QString();
}
