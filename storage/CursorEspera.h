#pragma once

// While a storage operation runs the user sees the wait cursor. Storage knows
// no windows, so the program installs how the cursor is shown and hidden;
// without an installation (tests, tools) the guard does nothing.
class TCursorEspera {
public:
    using TAcao = void (*)();
    static void Instalar(TAcao mostrar, TAcao esconder);

    // `mostrar` false: a guard that shows nothing (work the user did not ask for).
    explicit TCursorEspera(bool mostrar = true);
    ~TCursorEspera();
    TCursorEspera(const TCursorEspera &) = delete;
    TCursorEspera &operator=(const TCursorEspera &) = delete;

private:
    TAcao FEsconder;
};
