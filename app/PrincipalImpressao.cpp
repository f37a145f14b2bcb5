// The main window's day listing: the shown day's rows, as the day list holds
// them, with the company header, in the report preview.

#include "Principal.h"

#include "ExibirMensagem.h"
#include "ListaDia.h"
#include "Rel_AgendaDia.h"

#include <exception>

void TfPrincipal::Imprimir()
{
    try {
        TfRelAgendaDia relatorio(this);
        relatorio.setObjectName(QStringLiteral("TfRelAgendaDia"));
        relatorio.Carregar(FAgenda.Dia(), *Lista);
        const TDadosEmpresaAgenda &empresa = FEmpresa.Dados();
        relatorio.ConfigurarEmpresa(empresa.NomeFantasia, empresa.Endereco, empresa.Contato);
        relatorio.Visualizar(this);
    } catch (const std::exception &erro) {
        // ErroAgenda carries its sentence as UTF-8.
        ExibirMensagem(this, QStringLiteral("Falha ao preparar a agenda do dia. ") + QString::fromUtf8(erro.what()),
                       mtErro, mbOK);
    }
}
