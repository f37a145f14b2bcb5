#pragma once

// Needs an open database (AbrirBanco) with the delivered contents.
void MedirBanco();
void MedirBuscarConflito();
