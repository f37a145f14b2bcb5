#include "storage/firebird/FbFalhaForcada.h"

#include <firebird/Interface.h>

namespace {
thread_local int Restantes = 0;
thread_local int Alcancados = 0;
} // namespace

void FbFalhaForcada::Armar(int chamada)
{
    Restantes = chamada;
    Alcancados = 0;
}

int FbFalhaForcada::Passos()
{
    return Alcancados;
}

void FbFalhaForcada::Passo(Firebird::ThrowStatusWrapper *status)
{
    ++Alcancados;
    if (Restantes == 0 || --Restantes != 0)
        return;
    static const char Texto[] = "falha forçada pelo teste";
    const ISC_STATUS erro[] = {isc_arg_gds, isc_random, isc_arg_string, reinterpret_cast<ISC_STATUS>(Texto),
                               isc_arg_end};
    status->setErrors(erro);
    Firebird::ThrowStatusWrapper::checkException(status);
}
