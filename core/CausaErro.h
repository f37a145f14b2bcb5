#pragma once

#include <QString>

// Why a system call failed, in words the user knows ("disco cheio"), for the
// end of a sentence that says what failed.
QString CausaDoErro(int erro);

// The errno of the first known failure whose system text appears in `texto`,
// as the engine and its utilities print it (C locale); 0 when there is none.
int ErroNoTexto(const QString &texto);

// Why writing in `pasta` fails as things stand (a full disk, a read-only
// mount, no permission); 0 when none of these is seen.
int ErroDaPasta(const QString &pasta);
