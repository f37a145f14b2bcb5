#pragma once

#include "app/TravaArquivo.h"

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// What the first copy answered a later one.
enum TRespostaAtivacao {
    raAtivada,    // its main window came forward
    raSemJanela,  // it has no main window yet
    raSemResposta // busy starting, or out of reach
};

// What Assumir found in the session folder.
enum TAssuncaoSessao {
    asPrimeira,   // this copy holds the lock and listens
    asOutraCopia, // another copy of the session holds the lock
    asSemPasta    // the folder cannot hold the lock (missing, full, read-only, failing)
};

// One running copy per user session. The first copy holds a lock file in the
// user's runtime folder and listens on a local socket beside it; a later copy
// finds the lock taken and asks the first, through the socket, to bring its
// main window forward.
class TInstanciaUnica : public QObject {
    Q_OBJECT

public:
    // `pastaSessao`: where the lock and the socket live; by default the
    // user's runtime folder, private to the user's session.
    explicit TInstanciaUnica(const QString &pastaSessao = PastaDaSessao(), QObject *parent = nullptr);
    ~TInstanciaUnica() override;

    // Takes the lock and starts listening.
    TAssuncaoSessao Assumir();

    // After asSemPasta: the folder and the errno value that kept the lock out.
    const QString &Pasta() const { return FPasta; }
    int ErroPasta() const { return FErroPasta; }

    // Stops listening and gives the lock up (also done on destruction).
    void Liberar();

    // First copy: what to do when a later copy asks; `ativar` brings the main
    // window forward and says whether there was one.
    void AoPedirAtivacao(std::function<bool()> ativar);

    // Later copy: asks the first to bring its main window forward.
    TRespostaAtivacao PedirAtivacao(int esperaMs = 2000) const;

    static QString PastaDaSessao();

private:
    void Atender();

    QString FPasta;
    TTravaArquivo FTrava;
    int FErroPasta = 0;
    std::unique_ptr<QLocalServer> FServidor;
    std::function<bool()> FAtivar;
};
