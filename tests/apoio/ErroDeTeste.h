#pragma once

#include "core/ErroAgenda.h"

#include <QString>

// The message of the ErroAgenda that `acao` throws, or an empty text when it
// throws none.
template <typename F>
QString Falha(F &&acao)
{
    try {
        acao();
    } catch (const ErroAgenda &erro) {
        return erro.Mensagem();
    }
    return {};
}
