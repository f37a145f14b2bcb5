#include "app/ListagemDia.h"

#include "app/Empresa.h"
#include "app/ListaDia.h"
#include "app/Relator.h"
#include "core/Agenda.h"
#include "core/FiltroProfissional.h"
#include "forms/Rel_AgendaDia.h"

#include <exception>

void MostrarListagemDia(QWidget *dono, const TAgenda &agenda, qint32 profissional, const TListaDia &lista,
                        TEmpresa &empresa)
{
    try {
        TfRelAgendaDia relatorio(dono);
        relatorio.setObjectName(QStringLiteral("TfRelAgendaDia"));
        QList<TfRelAgendaDia::TSecao> secoes;
        for (const TSecaoProfissional &secao :
             SecoesPorProfissional(agenda.Visitas(), agenda.DoDia().Indices, agenda.Profissionais(), profissional)) {
            TfRelAgendaDia::TSecao partes{secao.Titulo, {}};
            for (const int indice : secao.Indices)
                partes.Linhas.append(lista.LinhaDoIndice(indice));
            secoes.append(partes);
        }
        relatorio.Carregar(agenda.Dia(), lista, secoes);
        const TDadosEmpresaAgenda &dados = empresa.Dados();
        relatorio.ConfigurarEmpresa(dados.NomeFantasia, dados.Endereco, dados.Contato);
        relatorio.Visualizar(dono);
    } catch (const std::exception &erro) {
        // ErroAgenda carries its sentence as UTF-8.
        TRelator(dono).Erro(QStringLiteral("Falha ao preparar a agenda do dia. "), QString::fromUtf8(erro.what()));
    }
}
