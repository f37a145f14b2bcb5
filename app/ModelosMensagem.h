#pragma once

#include "core/AgendaRegras.h"

#include <QString>
#include <optional>

class TEmpresa;
class TRelator;

// The message templates the reminders and the waiting list's offers fill in.

// Where the template file `nome` lives: beside the database; with the
// database on a server, where the local one would be, in the program's BD folder.
QString ArquivoDeModelo(const QString &nome);

// The company's trade name that signs the messages; nothing, with the user
// told, when the company data cannot be read.
std::optional<QString> NomeDaEmpresa(const TRelator &relator, TEmpresa &empresa);

// `modelo` filled in with the appointment's fields and the company's name;
// empty, with the user told, when the company data cannot be read.
QString PreencherMensagem(const TRelator &relator, TEmpresa &empresa, const QString &modelo, const TVisita &visita,
                          const QString &profissional);
