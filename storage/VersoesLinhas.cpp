#include "storage/VersoesLinhas.h"

#include "storage/UsoConexao.h"
#include "storage/firebird/FbComando.h"

#include <algorithm>
#include <optional>

namespace {

// Reading through a gap of this many keys within a range costs less than a
// statement of its own for what follows it.
constexpr qint64 LacunaMaxima = 64;
// A run of fewer keys than this is looked up key by key.
constexpr qsizetype FaixaMinima = 16;
// Keys looked up by one statement; the last one fills the places left over.
constexpr int ChavesPorConsulta = 64;

QString Consulta(const TTabelaVersionada &tabela, const QString &condicao)
{
    return QStringLiteral("SELECT ID, %1 FROM SIST_VERSAO_LINHA WHERE TABELA = '%2' AND %3")
        .arg(QLatin1String(ColunasDaVersao), QChar::fromLatin1(tabela.Letra), condicao);
}

// Appends the lines `comando` gives whose keys are among `chaves`.
void Ler(TComando &comando, std::span<const qint32> chaves, QList<TVersaoLinha> &versoes)
{
    TConsulta c = comando.Abrir();
    while (c.Proxima()) {
        const qint32 id = qint32(c.Inteiro(0));
        if (std::binary_search(chaves.begin(), chaves.end(), id)) {
            versoes.append(LerVersaoLinha(c, 1));
            versoes.last().ID = id;
        }
    }
}

} // namespace

TVersaoLinha LerVersaoLinha(const TLinha &linha, int primeira)
{
    return {0, qint32(linha.Inteiro(primeira)),
            {linha.Texto(primeira + 1), linha.DataHora(primeira + 2), linha.Texto(primeira + 3),
             linha.DataHora(primeira + 4)}};
}

QList<TVersaoLinha> LerVersoes(TConexao &conexao, const TTabelaVersionada &tabela, std::span<const qint32> chaves)
{
    QList<TVersaoLinha> versoes;
    versoes.reserve(chaves.size());
    std::optional<TComando> faixa;
    QList<qint32> avulsas;
    for (qsizetype inicio = 0; inicio < qsizetype(chaves.size());) {
        qsizetype fim = inicio + 1;
        while (fim < qsizetype(chaves.size()) && qint64(chaves[fim]) - chaves[fim - 1] <= LacunaMaxima)
            ++fim;
        const std::span<const qint32> corrida = chaves.subspan(inicio, fim - inicio);
        if (corrida.size() >= FaixaMinima) {
            if (!faixa)
                faixa.emplace(conexao, Consulta(tabela, QStringLiteral("ID BETWEEN ? AND ?")));
            faixa->Inteiro(0, corrida.front());
            faixa->Inteiro(1, corrida.back());
            Ler(*faixa, corrida, versoes);
        } else {
            avulsas.append(QList<qint32>(corrida.begin(), corrida.end()));
        }
        inicio = fim;
    }
    if (!avulsas.isEmpty()) {
        QStringList lugares(ChavesPorConsulta, QStringLiteral("?"));
        TComando porChave(conexao, Consulta(tabela, QStringLiteral("ID IN (%1)").arg(lugares.join(u','))));
        for (qsizetype primeira = 0; primeira < avulsas.size(); primeira += ChavesPorConsulta) {
            for (int k = 0; k < ChavesPorConsulta; ++k)
                porChave.Inteiro(k, avulsas[std::min(primeira + k, avulsas.size() - 1)]);
            Ler(porChave, avulsas, versoes);
        }
    }
    // Each statement gives its lines as stored, most often in key order already.
    const auto emOrdem = [](const TVersaoLinha &a, const TVersaoLinha &b) { return a.ID < b.ID; };
    if (!std::is_sorted(versoes.cbegin(), versoes.cend(), emOrdem))
        std::sort(versoes.begin(), versoes.end(), emOrdem);
    return versoes;
}
