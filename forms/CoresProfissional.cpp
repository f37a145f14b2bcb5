#include "forms/CoresProfissional.h"

#include "core/Profissional.h"
#include "forms/Contraste.h"

namespace {

struct TCorProfissional {
    QRgb Tom;
    const char *Nome;
};

constexpr TCorProfissional Paleta[QuantidadeCoresProfissional] = {
    {0x0072B2, "Azul"},  {0xD55E00, "Laranja"}, {0x009E73, "Verde"}, {0xCC79A7, "Rosa"},
    {0xE69F00, "Amarelo"}, {0x56B4E9, "Celeste"}, {0x7F3C8D, "Roxo"}, {0x8C6D31, "Marrom"}};

} // namespace

QColor CorDoProfissional(qint16 cor, const QColor &fundo)
{
    return CorLegivel(QColor(Paleta[LimitarCorProfissional(cor)].Tom), fundo, 3);
}

QString NomeDaCorProfissional(qint16 cor)
{
    return QString::fromUtf8(Paleta[LimitarCorProfissional(cor)].Nome);
}
