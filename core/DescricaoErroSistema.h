#pragma once

#include <QString>

// The cause behind a failed system call (`erro` is an errno value), as the
// user reads it: disk full, read-only disk, no permission, I/O error; any
// other cause in the system's own words.
QString DescricaoErroSistema(int erro);
