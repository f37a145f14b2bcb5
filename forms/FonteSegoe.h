#pragma once

#include <QFont>

// The windows' font family: "Segoe UI" where it is installed, otherwise the
// desktop's own sans-serif family. Callers set the size and weight.
QFont FonteSegoeUI();

// The same family, `pixels` high.
QFont FonteSegoeUI(int pixels, bool negrito = false);
