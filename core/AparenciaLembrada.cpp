#include "core/AparenciaLembrada.h"

#include <QDir>
#include <QSettings>

namespace {

const QString Chave = QStringLiteral("Aparencia/Estilo");

QString Caminho(const QString &pastaPrograma)
{
    return QDir(pastaPrograma).filePath(QStringLiteral("Aparencia.ini"));
}

} // namespace

QString LerAparenciaLembrada(const QString &pastaPrograma)
{
    const QSettings ajustes(Caminho(pastaPrograma), QSettings::IniFormat);
    return ajustes.value(Chave).toString().trimmed();
}

void LembrarAparencia(const QString &pastaPrograma, const QString &nome)
{
    QSettings ajustes(Caminho(pastaPrograma), QSettings::IniFormat);
    if (ajustes.value(Chave).toString() != nome)
        ajustes.setValue(Chave, nome);
}
