#include "RecusaServidor.h"

#include "AlvoConexao.h"
#include "FbBiblioteca.h"

#include <firebird/Interface.h>

QString RecusaDoServidor(const Firebird::IStatus *status, const TAlvoConexao &alvo)
{
    const auto contem = [status](intptr_t codigo) { return FbBiblioteca::ContemErro(status, codigo); };
    if (contem(isc_login))
        return QStringLiteral("O servidor recusou o usuário ou a senha; confira os dois e tente de novo.");
    if (contem(isc_net_lookup_err))
        return QStringLiteral("O servidor %1 não foi encontrado na rede; confira o endereço.").arg(alvo.Endereco.Host);
    if (contem(isc_net_connect_err))
        return QStringLiteral("O servidor %1 não atendeu: ele pode estar desligado, o Firebird pode estar parado "
                              "nele ou a porta pode estar errada.")
            .arg(TextoEndereco(alvo.Endereco));
    // The engine says only that the two sides disagree; which side insists
    // is known from this side's own setting.
    if (contem(isc_wirecrypt_incompatible)) {
        switch (alvo.Criptografia) {
        case TCriptografiaCanal::Desativada:
            return QStringLiteral("O servidor exige criptografia na conexão, e ela está desativada neste computador.");
        case TCriptografiaCanal::Exigida:
            return QStringLiteral("Este computador exige criptografia na conexão, e o servidor não a aceita.");
        case TCriptografiaCanal::Ativada:
            return QStringLiteral("O servidor e este computador não chegaram a um acordo sobre a criptografia da "
                                  "conexão.");
        }
    }
    // Attaching is the server opening the file: an I/O error here is a
    // database the server does not have under that name.
    if (contem(isc_io_error))
        return QStringLiteral("O servidor não encontrou o banco %1; confira o nome ou o caminho do banco.")
            .arg(alvo.Banco);
    return {};
}
