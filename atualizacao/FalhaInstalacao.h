#pragma once

// When the file mover cannot put the new program in place, it leaves beside
// the waiting program tmp/<name> + this suffix, holding the errno in decimal;
// the program tells the user at its next start and removes it.
constexpr char SufixoFalhaInstalacao[] = ".falha";
