#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <atomic>
#include <thread>
#include <unistd.h>

// What other programs of the machine can read of this process's children
// while they run: each child's command line and environment, as /proc shows
// them, looked at every millisecond from a thread of its own between the
// object's birth and Parar().
class TFilhosVistos
{
public:
    struct TFilho {
        QByteArray Comando;  // the arguments, each ended by a NUL
        QByteArray Ambiente; // the environment's entries, each ended by a NUL
    };

    TFilhosVistos() : FVigia([this] { Vigiar(); }) {}
    ~TFilhosVistos() { Parar(); }

    // The children whose command line holds `programa`, once each.
    QList<TFilho> Parar(const QByteArray &programa = {})
    {
        FParar = true;
        if (FVigia.joinable())
            FVigia.join();
        QList<TFilho> escolhidos;
        for (const TFilho &filho : FVistos)
            if (filho.Comando.contains(programa))
                escolhidos.append(filho);
        return escolhidos;
    }

private:
    static QByteArray Ler(const QString &caminho)
    {
        QFile arquivo(caminho);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }
    void Vigiar()
    {
        const QByteArray pai = QByteArray::number(qint64(getpid()));
        while (!FParar) {
            for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
                if (!pid.front().isDigit())
                    continue;
                // The parent is the field after the name, which ends with the last ')'.
                const QByteArray estado = Ler(QStringLiteral("/proc/%1/stat").arg(pid));
                const QList<QByteArray> campos = estado.mid(estado.lastIndexOf(')') + 2).split(' ');
                if (campos.size() < 2 || campos[1] != pai)
                    continue;
                const TFilho filho{Ler(QStringLiteral("/proc/%1/cmdline").arg(pid)),
                                   Ler(QStringLiteral("/proc/%1/environ").arg(pid))};
                bool novo = true;
                for (const TFilho &visto : FVistos)
                    novo = novo && (visto.Comando != filho.Comando || visto.Ambiente != filho.Ambiente);
                if (novo)
                    FVistos.append(filho);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::atomic<bool> FParar{false};
    QList<TFilho> FVistos;
    std::thread FVigia;
};
