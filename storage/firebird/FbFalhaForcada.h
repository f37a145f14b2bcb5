#pragma once

#include "storage/firebird/Privado.h"

namespace Firebird {
class ThrowStatusWrapper;
} // namespace Firebird

// A seam for the tests of the database wrapper: makes one of the next calls
// to the engine, on the calling thread, fail as the engine itself would, so
// that every step of a statement's or an attachment's life can be made to
// fail in turn. Disarmed, each step costs one thread-local test.
namespace FbFalhaForcada {

// The `chamada`-th step from now (1 for the next one) fails; 0 disarms.
// Also restarts the count of steps.
void Armar(int chamada);
// Steps reached since the last Armar().
int Passos();

// Called by the wrapper before each call to the engine; throws the engine's
// failure through `status` when this is the armed step.
void Passo(Firebird::ThrowStatusWrapper *status);

} // namespace FbFalhaForcada
