#pragma once

#include "FbBiblioteca.h"

#include <firebird/Interface.h>

// The floors of the storage figures attach on their own, as a bare client
// program would: user SYSDBA, character set UTF8, the open database.
Firebird::IAttachment *AnexarNoPiso(FbBiblioteca &biblioteca, Firebird::ThrowStatusWrapper *st);
