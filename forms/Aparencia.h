#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The ten visual styles of the program and the manager that switches between
// them. Each style is a palette and a small style sheet over Fusion. Styles
// paint input fields through the palette only, so the highlight of the
// focused field shows under every style.

struct TAparencia {
    int Numero;         // stored appearance number, 1..10
    QString Legenda;    // caption in the appearance menu
    QString NomeEstilo; // name the style is registered under
};

// The ten appearances in menu order (number 1 first).
const QList<TAparencia> &Aparencias();

// Name of the plain Fusion look, the one in use before any style is applied.
inline const QString NomeEstiloSimples = QStringLiteral("Windows");

// Names of the styles the manager can apply.
QStringList EstilosDisponiveis();

// Name of the style in use.
QString EstiloAtivo();

// Switches the whole application to the style with that name (compared
// without regard to case). False, and nothing changes, for an unknown name
// or when no QApplication exists.
bool AplicarEstilo(const QString &nome);

// Switches to the style of appearance `numero` (1..10); any other number
// gives false and changes nothing.
bool AplicarAparencia(int numero);

// Back to the plain Fusion look.
void AplicarEstiloSimples();

// Keeps `controle` in the plain Fusion look whatever style is active.
void ManterEstiloSimples(QWidget *controle);
