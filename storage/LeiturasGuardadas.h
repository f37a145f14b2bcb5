#pragma once

#include <functional>
#include <mutex>
#include <optional>

struct TMudancas;

// A desk on a server reads its registers (clients, services, parameters)
// and the counts drawn from the appointments again only when they changed:
// each such reading is kept and given again while the live link is up and
// no change event of its table came since, nor did this desk commit
// anything. Without the live link nothing is kept, and every reading asks
// the server, as on the embedded file, where nothing is kept at all.
namespace LeiturasGuardadas {

enum class TTabela { Clientes, Servicos, Parametros, Atendimentos, Total };

// The live link's state, as the change vigil last found it.
void DefinirAoVivo(bool aoVivo);
// Drops the readings of the tables `mudancas` name.
void Esquecer(const TMudancas &mudancas);
// Drops every reading (this desk committed a change).
void EsquecerTudo();

// Whether readings may be kept now, and the count of the changes of
// `tabela` a reading is valid for.
bool Guardar();
unsigned long long Geracao(TTabela tabela);

} // namespace LeiturasGuardadas

// One kept reading of `TTabela`, for one key (a date, or none).
template <typename T, typename TChave = int>
class TLeituraGuardada
{
public:
    explicit TLeituraGuardada(LeiturasGuardadas::TTabela tabela) : FTabela(tabela) {}

    // What `ler` gives, read now or kept from the last time.
    T Ler(const TChave &chave, const std::function<T()> &ler)
    {
        if (!LeiturasGuardadas::Guardar())
            return ler();
        const unsigned long long geracao = LeiturasGuardadas::Geracao(FTabela);
        {
            const std::lock_guard trava(FTrava);
            if (FValor && FGeracao == geracao && FChave == chave)
                return *FValor;
        }
        T lido = ler();
        // A change that came while it was read leaves it out.
        if (LeiturasGuardadas::Guardar() && LeiturasGuardadas::Geracao(FTabela) == geracao) {
            const std::lock_guard trava(FTrava);
            FValor = lido;
            FChave = chave;
            FGeracao = geracao;
        }
        return lido;
    }

private:
    LeiturasGuardadas::TTabela FTabela;
    std::mutex FTrava;
    std::optional<T> FValor;
    TChave FChave{};
    unsigned long long FGeracao = 0;
};
