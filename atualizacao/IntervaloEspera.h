#pragma once

// Seconds the file mover waits between its tries: 1..300, anything else 5.
constexpr int IntervaloEspera(long long segundos)
{
    return segundos >= 1 && segundos <= 300 ? int(segundos) : 5;
}
