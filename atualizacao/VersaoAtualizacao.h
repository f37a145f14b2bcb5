#pragma once

#include <QString>

// True when `anunciada` is a later version than `atual`. Both must be four
// dot-separated parts; compared from the left, the first differing pair
// decides. A part that is not a non-negative integer, wherever it stands, or
// another count of parts, answers false.
bool VersaoMaisNova(const QString &anunciada, const QString &atual);
