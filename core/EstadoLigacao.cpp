#include "core/EstadoLigacao.h"

TTextoLigacao TextoLigacao(TEstadoLigacao estado)
{
    switch (estado) {
    case TEstadoLigacao::AoVivo:
        return {QStringLiteral("Ao vivo · "),
                QStringLiteral("O que os outros computadores gravam aparece aqui assim que é gravado.")};
    case TEstadoLigacao::SemEventos:
        return {QStringLiteral("Sem ligação ao vivo · "),
                QStringLiteral("A ligação ao vivo com o servidor caiu: a agenda é conferida a cada 30 segundos "
                               "e sempre que esta janela volta ao primeiro plano.")};
    case TEstadoLigacao::SemServidor:
        break;
    }
    return {QStringLiteral("Sem contato com o servidor · "),
            QStringLiteral("O servidor não responde: o que for feito agora não chega a ele. A ligação volta "
                           "sozinha assim que ele responder de novo.")};
}
