#pragma once

#include <QString>

// Long work that must end before the program closes or restarts (a backup,
// an update check or download). Whoever runs such work answers, and whoever
// would end the program asks, instead of reading each other's state.
class TTrabalhoEmAndamento {
public:
    virtual ~TTrabalhoEmAndamento() = default;

    // The sentence that asks the user to wait while the work runs; empty
    // while nothing runs.
    virtual QString AguardarTermino() const = 0;
};
