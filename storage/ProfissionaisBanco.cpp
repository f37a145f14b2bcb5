#include "storage/ProfissionaisBanco.h"

#include "storage/UsoConexao.h"
#include "core/ErroAgenda.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"

#include <QHash>

namespace {

const QString ProfissionalNaoEncontrado = QStringLiteral("Profissional não encontrado na base.");

// The professionals' own rows, without their services and days off.
TProfissionais LerLinhas(TConexao &conexao)
{
    TConsulta c = conexao.AbrirConsulta(QStringLiteral(
        "SELECT ID, NOME, COR, ATIVO, EXCLUIDO, TODOS_SERVICOS, DIAS_SEMANA, ABERTURA, FECHAMENTO, PAUSA, "
        "INICIO_PAUSA, FIM_PAUSA FROM CAD_PROFISSIONAL ORDER BY ID"));
    TProfissionais lista;
    while (c.Proxima()) {
        TProfissional p;
        p.ID = qint32(c.Inteiro(0));
        p.Nome = c.Texto(1);
        p.Cor = LimitarCorProfissional(qint32(c.Inteiro(2)));
        p.Ativo = c.Logico(3);
        p.Excluido = c.Logico(4);
        p.TodosServicos = c.Logico(5);
        p.Expediente.Dias = TDiasSemana(c.Inteiro(6) & 0xFE);
        p.Expediente.Abertura = qint32(c.Inteiro(7));
        p.Expediente.Fechamento = qint32(c.Inteiro(8));
        p.Expediente.Pausa = c.Logico(9);
        p.Expediente.InicioPausa = qint32(c.Inteiro(10));
        p.Expediente.FimPausa = qint32(c.Inteiro(11));
        lista.append(std::move(p));
    }
    return lista;
}

void LerServicosEFolgas(TConexao &conexao, TProfissionais &lista)
{
    QHash<qint32, TProfissional *> porChave;
    for (TProfissional &p : lista)
        porChave.insert(p.ID, &p);
    {
        TConsulta c = conexao.AbrirConsulta(
            QStringLiteral("SELECT ID_PROFISSIONAL, ID_SERVICO FROM CAD_PROF_SERVICO ORDER BY ID_PROFISSIONAL, ID_SERVICO"));
        while (c.Proxima())
            if (TProfissional *p = porChave.value(qint32(c.Inteiro(0))))
                p->Servicos.append(qint32(c.Inteiro(1)));
    }
    TConsulta c = conexao.AbrirConsulta(QStringLiteral(
        "SELECT ID_PROFISSIONAL, INICIO, FIM, MOTIVO FROM CAD_PROF_FOLGA ORDER BY ID_PROFISSIONAL, INICIO, ID"));
    while (c.Proxima())
        if (TProfissional *p = porChave.value(qint32(c.Inteiro(0))))
            p->Folgas.append({c.Data(1), c.Data(2), c.Texto(3)});
}

void VincularProfissional(TComando &comando, const TProfissional &p)
{
    comando.Texto(0, p.Nome.trimmed());
    comando.Inteiro(1, LimitarCorProfissional(p.Cor));
    comando.Logico(2, p.Ativo);
    comando.Logico(3, p.Excluido);
    comando.Logico(4, p.TodosServicos);
    comando.Inteiro(5, p.Expediente.Dias);
    comando.Inteiro(6, p.Expediente.Abertura);
    comando.Inteiro(7, p.Expediente.Fechamento);
    comando.Logico(8, p.Expediente.Pausa);
    comando.Inteiro(9, p.Expediente.InicioPausa);
    comando.Inteiro(10, p.Expediente.FimPausa);
}

// The professional's services and days off, written anew.
void GravarServicosEFolgas(TConexao &conexao, const TProfissional &p, qint32 chave)
{
    for (const char *tabela : {"CAD_PROF_SERVICO", "CAD_PROF_FOLGA"}) {
        TComando apagar =
            conexao.Preparar(QStringLiteral("DELETE FROM %1 WHERE ID_PROFISSIONAL = ?").arg(QLatin1String(tabela)));
        apagar.Inteiro(0, chave);
        apagar.Executar();
    }
    if (!p.TodosServicos) {
        TComando servico = conexao.Preparar(
            QStringLiteral("INSERT INTO CAD_PROF_SERVICO (ID_PROFISSIONAL, ID_SERVICO) VALUES (?, ?)"));
        for (const qint32 id : p.Servicos) {
            servico.Inteiro(0, chave);
            servico.Inteiro(1, id);
            servico.Executar();
        }
    }
    TComando folga = conexao.Preparar(
        QStringLiteral("INSERT INTO CAD_PROF_FOLGA (ID_PROFISSIONAL, INICIO, FIM, MOTIVO) VALUES (?, ?, ?, ?)"));
    for (const TFolga &f : p.Folgas) {
        folga.Inteiro(0, chave);
        folga.Data(1, f.Inicio);
        folga.Data(2, f.Fim);
        folga.Texto(3, f.Motivo.trimmed().left(120));
        folga.Executar();
    }
}

} // namespace

TProfissionais LerProfissionais(TConexao &conexao)
{
    TProfissionais lista = LerLinhas(conexao);
    LerServicosEFolgas(conexao, lista);
    return lista;
}

void CarregarProfissionais(TProfissionais &profissionais)
{
    auto conexao = NovaConexao();
    profissionais = LerProfissionais(*conexao);
}

void GravarProfissionais(TProfissionais &profissionais, TAlteracoes<TProfissional> &alteracoes)
{
    const QList<qsizetype> pendentes = alteracoes.Pendentes(profissionais);
    for (const qsizetype i : pendentes)
        if (const QString recusa = RecusaProfissional(profissionais, i, profissionais[i]); !recusa.isEmpty())
            throw ErroAgenda(recusa);
    QList<std::pair<qsizetype, qint32>> novas;
    {
        auto conexao = NovaConexao();
        TTransacaoEscopo transacao(*conexao);
        for (const qsizetype i : pendentes) {
            const TProfissional &p = profissionais[i];
            qint32 chave = p.ID;
            if (chave == 0) {
                TComando inserir = conexao->Preparar(QStringLiteral(
                    "INSERT INTO CAD_PROFISSIONAL (NOME, COR, ATIVO, EXCLUIDO, TODOS_SERVICOS, DIAS_SEMANA, ABERTURA, "
                    "FECHAMENTO, PAUSA, INICIO_PAUSA, FIM_PAUSA) VALUES (?,?,?,?,?,?,?,?,?,?,?) RETURNING ID"));
                VincularProfissional(inserir, p);
                inserir.Executar();
                chave = qint32(inserir.Retorno().Inteiro("ID"));
                novas.append({i, chave});
            } else {
                TComando alterar = conexao->Preparar(QStringLiteral(
                    "UPDATE CAD_PROFISSIONAL SET NOME=?, COR=?, ATIVO=?, EXCLUIDO=?, TODOS_SERVICOS=?, DIAS_SEMANA=?, "
                    "ABERTURA=?, FECHAMENTO=?, PAUSA=?, INICIO_PAUSA=?, FIM_PAUSA=? WHERE ID=?"));
                VincularProfissional(alterar, p);
                alterar.Inteiro(11, chave);
                if (alterar.Executar() != 1)
                    throw ErroAgenda(ProfissionalNaoEncontrado);
            }
            GravarServicosEFolgas(*conexao, p, chave);
        }
        transacao.Confirmar();
    }
    for (const auto &[i, chave] : novas)
        profissionais[i].ID = chave;
    alteracoes.Gravada();
}

TDisponibilidade DisponibilidadeDoProfissional(TConexao &conexao, qint32 id)
{
    const TDisponibilidade empresa = LerDisponibilidade(conexao);
    const TProfissionais lista = LerProfissionais(conexao);
    const TProfissional *p = ProfissionalDe(lista, id);
    return p ? DisponibilidadeDoProfissional(empresa, *p) : empresa;
}

void AcompanharExpedienteDaEmpresa(TConexao &conexao, const TDisponibilidade &empresa)
{
    const TExpediente e = ExpedienteDe(empresa);
    TComando alterar = conexao.Preparar(QStringLiteral(
        "UPDATE CAD_PROFISSIONAL SET DIAS_SEMANA=?, ABERTURA=?, FECHAMENTO=?, PAUSA=?, INICIO_PAUSA=?, FIM_PAUSA=? "
        "WHERE EXCLUIDO = FALSE AND (SELECT COUNT(*) FROM CAD_PROFISSIONAL WHERE EXCLUIDO = FALSE) = 1"));
    alterar.Inteiro(0, e.Dias);
    alterar.Inteiro(1, e.Abertura);
    alterar.Inteiro(2, e.Fechamento);
    alterar.Logico(3, e.Pausa);
    alterar.Inteiro(4, e.InicioPausa);
    alterar.Inteiro(5, e.FimPausa);
    alterar.Executar();
}
