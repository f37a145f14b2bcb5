#pragma once

#include <QString>

#include <functional>

// After an anonymisation the erased texts are gone from every row, but the
// file's pages may still hold the old versions of those rows until the
// engine reuses them. Rewriting the file through a backup and a restore
// leaves no page with them.

// Each step as it starts: what it does, and how far the whole is (0 to 100).
using TProgressoReescrita = std::function<void(const QString &etapa, int porCento)>;

// Backs the local database up to a temporary file, restores it into a new
// file beside it (CopiaDeMigracao) and puts the new file in place of the old
// with one rename, as a migration does: stopped at any moment, the old file
// is left whole, or the new one is in place. Call it with no attachment of
// this process open on the file (the rename needs the engine to have let go).
// Throws ErroAgenda, the old file untouched. On a server it does nothing and
// answers false: the server's file keeps the old versions until its own next
// backup and restore.
bool ReescreverBanco(const TProgressoReescrita &progresso);
