#pragma once

#include "core/AgendaRegras.h"

#include <QString>
#include <optional>

// The reference price a service record offers for an appointment: that of
// the register's entry named as the appointment's service (appointments keep
// the service's name, not its key). A deleted entry never counts; among
// entries of the same name an active one wins over an inactive one, and the
// first listed over the later ones. Nothing when the register has no entry
// of that name: the record then starts with an empty amount.
std::optional<qint64> PrecoDeReferencia(const TServicos &servicos, const QString &servico);
