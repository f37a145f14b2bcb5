#include "forms/FonteSegoe.h"

#include <QFontDatabase>
#include <QStringList>

QFont FonteSegoeUI()
{
    QFont fonte;
    fonte.setFamilies({QStringLiteral("Segoe UI"), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    fonte.setStyleHint(QFont::SansSerif);
    return fonte;
}

QFont FonteSegoeUI(int pixels, bool negrito)
{
    QFont fonte = FonteSegoeUI();
    // Pixels, not points, so the height does not follow the screen's DPI setting.
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    return fonte;
}
