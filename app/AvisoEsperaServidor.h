#pragma once

// The program's side of waiting for a server off the windows' thread
// (storage's EsperaServidor): the windows keep painting, the user's input
// waits, and after two seconds the main window's status bar says so.
void InstalarEsperaServidor();

// The status bar's words while a call waits long.
inline constexpr const char16_t *TextoAguardandoServidor = u"Aguardando o servidor…";
