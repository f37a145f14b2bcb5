#include "storage/RegistroMudancas.h"

#include "storage/UsoConexao.h"
#include "storage/DM_Base.h"
#include "storage/firebird/FbConexao.h"

namespace {

// Longer than any save of the program takes between drawing its change's
// number and committing (a save gives up after a few seconds of waiting).
constexpr int JanelaSegundos = 15;

} // namespace

QList<TLinhaMudanca> LerMudancas(qint64 depoisDe)
{
    auto conexao = NovaConexaoDeFundo();
    TComando comando = conexao->Preparar(
        QStringLiteral("SELECT TABELA, DIA, SEQUENCIA FROM SIST_MUDANCA WHERE SEQUENCIA > ? "
                       "OR MOMENTO > DATEADD(%1 SECOND TO CURRENT_TIMESTAMP)")
            .arg(-JanelaSegundos));
    comando.Inteiro(0, depoisDe);
    TConsulta c = comando.Abrir();
    const int tabela = c.Indice("TABELA"), dia = c.Indice("DIA"), sequencia = c.Indice("SEQUENCIA");
    QList<TLinhaMudanca> linhas;
    while (c.Proxima()) {
        const QString letra = c.Texto(tabela);
        linhas.append({letra.isEmpty() ? char(0) : letra.at(0).toLatin1(), c.Data(dia), c.Inteiro(sequencia)});
    }
    return linhas;
}

qint64 UltimaMudancaNumerada(TConexao &conexao)
{
    TConsulta c = conexao.AbrirConsulta(QStringLiteral("SELECT GEN_ID(GEN_SIST_MUDANCA, 0) FROM RDB$DATABASE"));
    return c.Proxima() ? c.Inteiro(0) : 0;
}
