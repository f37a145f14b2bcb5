#pragma once

#include <QProcessEnvironment>
#include <QString>

class QProcess;

// Running the engine's utilities (gbak) as children of the program.

// The environment of a utility whose engine root and client library are the
// folder `pasta`, with the program's lock folder of that engine
// (PastaDoMotor); throws ErroAgenda when that folder cannot be used.
QProcessEnvironment AmbienteDoMotor(const QString &pasta);
// Makes the child end with the program.
void TerminarComOPrograma(QProcess &processo);
// Waits for the child to end without a time limit, the windows painting meanwhile.
void AguardarTermino(QProcess &processo);
