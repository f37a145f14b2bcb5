#pragma once

// Each figure of quadrivo_bench prints its own line(s).
void MedirBuscarConflito();
void MedirListarSugestoes();
void MedirAtualizarDia(); // needs a QApplication and an open database
void MedirBanco(); // needs an open database (AbrirBanco) with the delivered contents
void MedirBackup(); // needs an open database; fills it up to 50,000 appointments
