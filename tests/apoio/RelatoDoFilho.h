#pragma once

// What a child of the disk-failure tests says on its standard output, one
// line at a time: "chamadas N" (how many calls of the armed failure point the
// job made), then "ok", or "erro: " and the sentence the user would see.
// Both sides of that protocol live here: the child's writing and counting,
// the test's reading.

#include <QString>
#include <cstdio>

// The child: one line, flushed at once, so a child that dies still leaves
// what it said.
inline void Avisar(const QString &linha)
{
    std::fputs(linha.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The child: whether call number `chamada` of the armed point fails, when the
// failures begin at call `primeira` (0: never, calls are only counted) and
// last `vezes` calls (0: every later one, as on a full disk).
inline bool ChamadaFalha(long chamada, long primeira, long vezes)
{
    return primeira > 0 && chamada >= primeira && (vezes == 0 || chamada < primeira + vezes);
}

// The test: what the child said.
struct TRelatoDoFilho {
    qint64 Chamadas = 0;
    QString Erro;           // the sentence; empty when the job succeeded
    bool Concluido = false; // it said "ok" or an error sentence
};

inline TRelatoDoFilho LerRelatoDoFilho(const QString &saida)
{
    TRelatoDoFilho relato;
    for (const QString &linha : saida.split(u'\n')) {
        if (linha.startsWith(u"chamadas "))
            relato.Chamadas = linha.mid(9).toLongLong();
        else if (linha.startsWith(u"erro: "))
            relato.Erro = linha.mid(6);
        else if (linha == u"ok")
            relato.Concluido = true;
    }
    relato.Concluido = relato.Concluido || !relato.Erro.isEmpty();
    return relato;
}
