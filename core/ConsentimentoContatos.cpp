/*
 * Decides whether a client named by an appointment may get a reminder. The constructor indexes the
 * register by contact key, one entry per key, and every later lookup goes through that index. A
 * contact that is not found counts as not asked, which permits sending.
 */
#include "ConsentimentoContatos.h"

#include "FaltasRecentes.h"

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
        // An index rather than a pointer stays right when the object is copied with its list.
        if (it == FPorContato.cend() || Prevalece(c, FClientes[*it]))
            FPorContato.insert(chave, i);
    }
}

const TCliente *TConsentimentoContatos::Cliente(const QString &nome, const QString &telefone) const
{
    const auto it = FPorContato.constFind(ChaveContato(nome, telefone));
    // The pointer leads into this object's own list and must not outlive it.
    return it == FPorContato.cend() ? nullptr : &FClientes[*it];
}

TConsentimento TConsentimentoContatos::Consentimento(const QString &nome, const QString &telefone) const
{
    const TCliente *cliente = Cliente(nome, telefone);
    return cliente ? cliente->Consentimento : csNaoPerguntado;
}

bool PodeEnviarLembrete(const TConsentimentoContatos &contatos, const TVisita &visita)
{
    return PodeReceberMensagens(contatos.Consentimento(visita.Cliente, visita.Telefone));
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
    // The index yields one entry per contact, so its address identifies the client: three
    // appointments of one client add one.
    QSet<const TCliente *> naoPerguntados;
    for (const int i : linhas) {
        const TCliente *cliente = contatos.Cliente(visitas[i].Cliente, visitas[i].Telefone);
        if (cliente && cliente->Consentimento == csNaoPerguntado)
            naoPerguntados.insert(cliente);
    }
    return int(naoPerguntados.size());
}
