#include "core/Relogio.h"

#include <optional>

namespace {
std::optional<QDateTime> &MomentoFixo()
{
    static std::optional<QDateTime> momento;
    return momento;
}
} // namespace

namespace Relogio {

QDateTime Agora()
{
    return MomentoFixo() ? *MomentoFixo() : QDateTime::currentDateTime();
}

QDate Hoje()
{
    return Agora().date();
}

void Fixar(const QDateTime &momento)
{
    MomentoFixo() = momento;
}

void Liberar()
{
    MomentoFixo().reset();
}

} // namespace Relogio
