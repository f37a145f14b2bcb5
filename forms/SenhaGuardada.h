#pragma once

#include "core/AlvoConexao.h"

#include <QString>

// A server user's password in the desktop's secret store (through QtKeychain),
// one entry per user and server. The store may be missing or locked (no
// secret service in the session): reading then finds nothing and the login
// dialog asks, and storing fails quietly. Nothing ever falls back to a file.

// The kept password, or empty when there is none or no store answers;
// `semCofre`, when given, says whether it was the latter.
QString LerSenhaGuardada(const TAlvoConexao &alvo, bool *semCofre = nullptr);
// Keeps alvo.Senha; false when no store took it.
bool GuardarSenha(const TAlvoConexao &alvo);
// Removes a kept password, if any.
void EsquecerSenha(const TAlvoConexao &alvo);
// What the user is told when no store answers.
QString TextoSemCofre();
