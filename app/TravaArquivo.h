#pragma once

#include <QString>

// What Assumir found.
enum TEstadoTrava {
    etAssumida, // this process holds the lock now
    etEmUso,    // another process holds it
    etFalhou    // the lock file could not be made or locked; see Erro()
};

// A lock held by this process on a file, for as long as the process lives:
// the system drops it when the process ends in any way, a kill included, so a
// crash never leaves a stale lock behind. The file is removed on release.
class TTravaArquivo {
public:
    explicit TTravaArquivo(QString caminho);
    ~TTravaArquivo();
    TTravaArquivo(const TTravaArquivo &) = delete;
    TTravaArquivo &operator=(const TTravaArquivo &) = delete;

    // Takes the lock without waiting; taking it again while held is a no-op.
    TEstadoTrava Assumir();

    // Removes the file and gives the lock up (also done on destruction).
    void Liberar();

    bool Assumida() const { return FDescritor >= 0; }
    const QString &Caminho() const { return FCaminho; }

    // The errno value of the last etFalhou.
    int Erro() const { return FErro; }

private:
    QString FCaminho;
    int FDescritor = -1;
    int FErro = 0;
};
