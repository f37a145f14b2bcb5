#include "core/ConsentimentoContatos.h"

#include "core/IdentidadeCliente.h"

#include <QSet>

namespace {

// Whether `candidato` speaks for a client rather than `atual` (see Cliente).
bool Prevalece(const TCliente &candidato, const TCliente &atual)
{
    // Deletion is compared before consent: a kept entry wins even over a deleted one that refused.
    if (candidato.Excluido != atual.Excluido)
        return !candidato.Excluido;
    // False between equals, so the first entry in the register stays.
    return !PodeReceberMensagens(candidato.Consentimento) && PodeReceberMensagens(atual.Consentimento);
}

} // namespace

TConsentimentoContatos::TConsentimentoContatos(TClientes clientes) : FClientes(std::move(clientes))
{
    for (qsizetype i = 0; i < FClientes.size(); ++i) {
        const TCliente &c = FClientes[i];
        const QString chave = ChaveContato(c.Nome, c.Telefone);
        const auto it = FPorContato.constFind(chave);
        if (it == FPorContato.cend() || Prevalece(c, FClientes[*it]))
            FPorContato.insert(chave, i);
        if (c.ID > 0)
            FPorChave.insert(c.ID, i);
        // A deleted entry speaks only for its own name and telephone (Prevalece).
        if (const QString digitos = DigitosTelefone(c.Telefone); !c.Excluido && !digitos.isEmpty()
            && !PodeReceberMensagens(c.Consentimento) && !FRecusasPorTelefone.contains(digitos))
            FRecusasPorTelefone.insert(digitos, i);
    }
}

const TCliente *TConsentimentoContatos::Cliente(const TVisita &visita) const
{
    if (visita.IdCliente > 0) {
        const auto it = FPorChave.constFind(visita.IdCliente);
        return it == FPorChave.cend() ? nullptr : &FClientes[*it];
    }
    // Unlinked, the copies speak: a refusal under the same telephone outweighs
    // a name typed another way.
    if (const auto recusa = FRecusasPorTelefone.constFind(DigitosTelefone(visita.Telefone));
        recusa != FRecusasPorTelefone.cend())
        return &FClientes[*recusa];
    const auto it = FPorContato.constFind(ChaveContato(visita.Cliente, visita.Telefone));
    return it == FPorContato.cend() ? nullptr : &FClientes[*it];
}

TConsentimento TConsentimentoContatos::Consentimento(const TVisita &visita) const
{
    const TCliente *cliente = Cliente(visita);
    return cliente ? cliente->Consentimento : csNaoPerguntado;
}

bool PodeEnviarLembrete(const TConsentimentoContatos &contatos, const TVisita &visita)
{
    return PodeReceberMensagens(contatos.Consentimento(visita));
}

QString MotivoSemLembrete(TConsentimento consentimento)
{
    if (PodeReceberMensagens(consentimento))
        return QString();
    if (consentimento == csRecusa)
        return QStringLiteral("Cliente recusou receber lembretes");
    return QStringLiteral("Consentimento para lembretes desconhecido no cadastro");
}

int ClientesNaoPerguntados(const TConsentimentoContatos &contatos, const TVisitas &visitas, const QList<int> &linhas)
{
    QSet<const TCliente *> naoPerguntados;
    for (const int i : linhas) {
        const TCliente *cliente = contatos.Cliente(visitas[i]);
        if (cliente && cliente->Consentimento == csNaoPerguntado)
            naoPerguntados.insert(cliente);
    }
    return int(naoPerguntados.size());
}
