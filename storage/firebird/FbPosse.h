#pragma once

#include "storage/firebird/Privado.h"

#include <utility>

// One reference to an object of the engine's client interface (a statement,
// cursor, transaction, message description or attachment), released exactly
// once: when the holder goes, when it is replaced, or when an ending call
// fails. The engine lets an object go by itself when its ending call (free,
// close, commit, rollback, detach) succeeds; on failure the reference is
// still ours, and a throw half-way through a call sequence must not keep it.
template <typename T>
class TPosse {
public:
    TPosse() = default;
    explicit TPosse(T *objeto) : FObjeto(objeto) {}
    ~TPosse() { Liberar(); }
    TPosse(TPosse &&outra) noexcept : FObjeto(std::exchange(outra.FObjeto, nullptr)) {}
    TPosse &operator=(TPosse &&outra) noexcept
    {
        if (this != &outra) {
            Liberar();
            FObjeto = std::exchange(outra.FObjeto, nullptr);
        }
        return *this;
    }
    TPosse(const TPosse &) = delete;
    TPosse &operator=(const TPosse &) = delete;

    T *get() const { return FObjeto; }
    T *operator->() const { return FObjeto; }
    explicit operator bool() const { return FObjeto != nullptr; }

    void Liberar()
    {
        if (T *objeto = std::exchange(FObjeto, nullptr))
            objeto->release();
    }

    // The ending call succeeded and the engine let the object go: forget it.
    void Consumido() { FObjeto = nullptr; }

    // Runs the object's ending call `chamada(objeto)`. The holder is empty
    // afterwards either way: on failure the reference is released before the
    // failure passes on.
    template <typename F>
    void Encerrar(F &&chamada)
    {
        T *objeto = std::exchange(FObjeto, nullptr);
        try {
            chamada(objeto);
        } catch (...) {
            objeto->release();
            throw;
        }
    }

private:
    T *FObjeto = nullptr;
};
