#pragma once

#include <QLocalServer>
#include <QLockFile>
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

    // Takes the lock and starts listening. False when another copy holds it.
    bool Assumir();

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
    QLockFile FTrava;
    std::unique_ptr<QLocalServer> FServidor;
    std::function<bool()> FAtivar;
};
