#include "app/Relator.h"

#include "core/ErroAgenda.h"
#include "forms/ExibirMensagem.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"

TRelator::TRelator(QWidget *dono, std::function<void()> releitura) : FDono(dono), FReleitura(std::move(releitura)) {}

bool TRelator::Executar(const std::function<void()> &operacao, const QString &falha) const
{
    try {
        operacao();
        return true;
    } catch (const ErroAgendaDesatualizada &erro) {
        // Another desk got there first: its sentence says what happened, and
        // the book is read again so that the grid shows what that desk did.
        Aviso(erro.Mensagem());
        if (FReleitura)
            FReleitura();
        return false;
    } catch (const ErroRegraAgenda &erro) {
        // Nothing failed: a rule said no, and its sentence alone says why.
        Aviso(erro.Mensagem());
        return false;
    } catch (const ErroAgenda &erro) {
        Erro(falha, erro.Mensagem());
        return false;
    }
}

bool TRelator::Salvar(const std::function<void()> &operacao) const
{
    return Executar(operacao, BancoNoServidor() ? QStringLiteral("Não foi possível salvar a agenda no servidor %1. ")
                                                      .arg(DM_Base().Servidor()->Descricao())
                                                : QStringLiteral("Não foi possível salvar a agenda local. "));
}

bool TRelator::Ler(const std::function<void()> &leitura) const
{
    return Executar(leitura, QStringLiteral("Não foi possível ler os atendimentos desse período. "));
}

void TRelator::Erro(const QString &falha, const QString &detalhe) const
{
    ExibirMensagem(FDono, falha + detalhe, mtErro, mbOK);
}

void TRelator::Aviso(const QString &falha, const QString &detalhe) const
{
    ExibirMensagem(FDono, falha + detalhe, mtAviso, mbOK);
}

void TRelator::Informar(const QString &texto) const
{
    ExibirMensagem(FDono, texto, mtInformacao, mbOK);
}

bool TRelator::Confirmar(const QString &pergunta) const
{
    return ExibirMensagem(FDono, pergunta, mtConfirmacao, mbSim | mbNao) == mrSim;
}
