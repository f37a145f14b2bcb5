#pragma once

#include "storage/firebird/Privado.h"

#include <QString>
#include <cstdint>

namespace Firebird {
class IMaster;
class IProvider;
class IUtil;
class IStatus;
class FbException;
} // namespace Firebird

// The Firebird client library, loaded at run time from the program's own
// Firebird folder. A library stays loaded until the process ends: the engine
// keeps threads and handles that cannot be unloaded safely.
class FbBiblioteca {
public:
    // Loads the library at `caminho` (once per path); throws ErroAgenda.
    static FbBiblioteca &Carregar(const QString &caminho);

    Firebird::IMaster *Mestre() const { return FMestre; }
    Firebird::IProvider *Provedor() const { return FProvedor; }
    Firebird::IUtil *Util() const { return FUtil; }

    // The engine's own message text for a failure.
    QString Formatar(const Firebird::IStatus *status) const;
    // Whether the engine's failure `codigo` (an isc_ code) is among the errors of `status`.
    static bool ContemErro(const Firebird::IStatus *status, intptr_t codigo);
    [[noreturn]] void Relancar(const Firebird::FbException &falha) const;

    // Stops the engine's threads; call once before the process exits.
    static void EncerrarTodas();

private:
    explicit FbBiblioteca(Firebird::IMaster *mestre);

    Firebird::IMaster *FMestre;
    Firebird::IProvider *FProvedor;
    Firebird::IUtil *FUtil;
};
