#include "ListagemDia.h"

#include "Empresa.h"
#include "ListaDia.h"
#include "Rel_AgendaDia.h"
#include "Relator.h"

#include <exception>

void MostrarListagemDia(QWidget *dono, const QDate &dia, const TListaDia &lista, TEmpresa &empresa)
{
    try {
        TfRelAgendaDia relatorio(dono);
        relatorio.setObjectName(QStringLiteral("TfRelAgendaDia"));
        relatorio.Carregar(dia, lista);
        const TDadosEmpresaAgenda &dados = empresa.Dados();
        relatorio.ConfigurarEmpresa(dados.NomeFantasia, dados.Endereco, dados.Contato);
        relatorio.Visualizar(dono);
    } catch (const std::exception &erro) {
        // ErroAgenda carries its sentence as UTF-8.
        TRelator(dono).Erro(QStringLiteral("Falha ao preparar a agenda do dia. "), QString::fromUtf8(erro.what()));
    }
}
