#include "storage/UsoConexao.h"

#include "storage/DM_Base.h"
#include "storage/PrazoChamadas.h"

#include <exception>

TUsoConexao::TUsoConexao(std::unique_ptr<TConexao> propria) : FConexao(std::move(propria)) {}

TUsoConexao::TUsoConexao(std::unique_ptr<TConexao> guardada, TfDM_Base &dono, unsigned geracao, bool deFundo)
    : FConexao(std::move(guardada)), FDono(&dono), FGeracao(geracao), FQuedas(PrazoChamadas::Quedas()),
      FExcecoes(std::uncaught_exceptions())
{
    if (!deFundo)
        FCursorEspera.emplace();
}

TUsoConexao::~TUsoConexao()
{
    reset();
}

TUsoConexao::TUsoConexao(TUsoConexao &&outro) noexcept
    : FConexao(std::move(outro.FConexao)), FDono(std::exchange(outro.FDono, nullptr)), FGeracao(outro.FGeracao),
      FQuedas(outro.FQuedas), FExcecoes(outro.FExcecoes)
{
    if (outro.FCursorEspera) {
        // The guard stays with the use: the moved-from one shows it no longer.
        outro.FCursorEspera.reset();
        FCursorEspera.emplace();
    }
}

TUsoConexao &TUsoConexao::operator=(TUsoConexao &&outro) noexcept
{
    if (this != &outro) {
        reset();
        FConexao = std::move(outro.FConexao);
        FDono = std::exchange(outro.FDono, nullptr);
        FGeracao = outro.FGeracao;
        FQuedas = outro.FQuedas;
        FExcecoes = outro.FExcecoes;
        if (outro.FCursorEspera) {
            outro.FCursorEspera.reset();
            FCursorEspera.emplace();
        }
    }
    return *this;
}

void TUsoConexao::reset()
{
    std::unique_ptr<TConexao> conexao = std::move(FConexao);
    TfDM_Base *dono = std::exchange(FDono, nullptr);
    if (conexao && dono && std::uncaught_exceptions() == FExcecoes && PrazoChamadas::Quedas() == FQuedas) {
        // What the operation left open is not the next one's: a transaction
        // its scope did not end goes back, and an attachment that cannot
        // say so is not kept.
        try {
            conexao->Desfazer();
            dono->Devolver(std::move(conexao), FGeracao, FQuedas);
        } catch (...) {
        }
    }
    conexao.reset();
    FCursorEspera.reset();
}
