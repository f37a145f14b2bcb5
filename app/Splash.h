#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

class QLabel;

// The window shown while the program prepares its database: the program's
// name and, when known, its version.
class TfSplash : public QWidget {
    Q_OBJECT

public:
    TfSplash(const QString &nome, const QString &versao);

    // Shows the window and paints it at once, before the event loop runs,
    // and starts counting the time it stays on screen.
    void Exibir();

    // Sleeps until the window has been on screen for `minimoMs`.
    void AguardarTempoMinimo(int minimoMs) const;

    bool VersaoVisivel() const;

private:
    QLabel *FVersao;
    QElapsedTimer FExibido;
};

// Whether the environment asks for the splash: only the exact value "1" of
// VAREK_AGENDA_SEM_SPLASH turns it off.
bool SplashSolicitado(const QByteArray &semSplash);
