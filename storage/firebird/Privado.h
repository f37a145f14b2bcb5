#pragma once

// This folder wraps the engine's client interface and is the storage layer's
// own: the layers above reach the book through storage's public headers and
// never hold an engine object, so a window cannot bypass storage's handles,
// transactions and refusals. The storage library, and the tests and
// measurements of the wrapper itself, compile with QUADRIVO_ENVOLTORIO_FIREBIRD
// (the quadrivo_envoltorio_firebird target); anything else stops here.
#ifndef QUADRIVO_ENVOLTORIO_FIREBIRD
#error "storage/firebird/ is private to the storage layer: include storage's public headers instead"
#endif
