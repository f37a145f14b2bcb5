#include "forms/CaixaDeCodigos.h"

#include <QComboBox>
#include <QSignalBlocker>

void MostrarCodigo(QComboBox *caixa, std::span<const QString> textos, int codigo, const QString &textoDoCodigo)
{
    const QSignalBlocker semAviso(caixa);
    const int conhecidos = int(textos.size());
    if (caixa->count() == 0)
        for (const QString &texto : textos)
            caixa->addItem(texto);
    while (caixa->count() > conhecidos)
        caixa->removeItem(caixa->count() - 1);
    const bool conhecido = codigo >= 0 && codigo < conhecidos;
    if (!conhecido)
        caixa->addItem(textoDoCodigo);
    caixa->setCurrentIndex(conhecido ? codigo : conhecidos);
}
