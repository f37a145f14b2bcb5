#include "storage/RecusaServidor.h"

#include "core/AlvoConexao.h"
#include "storage/firebird/FbBiblioteca.h"

#include <firebird/Interface.h>

QString RecusaDoServidor(const Firebird::IStatus *status, const TAlvoConexao &alvo)
{
    const auto contem = [status](intptr_t codigo) { return FbBiblioteca::ContemErro(status, codigo); };
    if (contem(isc_login))
        return QStringLiteral("O servidor recusou o usuário ou a senha; confira os dois e tente de novo.");
    if (contem(isc_net_lookup_err))
        return QStringLiteral("O servidor %1 não foi encontrado na rede; confira o endereço.").arg(alvo.Endereco.Host);
    // Refused outright, or closed before the server said a word (a server
    // that is stopping, or a link cut on the way and shut by this side).
    if (contem(isc_net_connect_err) || contem(isc_connect_reject))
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

QString QuedaDoServidor(const Firebird::IStatus *status)
{
    const auto contem = [status](intptr_t codigo) { return FbBiblioteca::ContemErro(status, codigo); };
    // A server asked to stop ends its attachments with these before the
    // link itself goes: they come first.
    if (contem(isc_att_shutdown) || contem(isc_shutinprog) || contem(isc_shutdown))
        return QStringLiteral("O servidor está sendo desligado e encerrou a conexão; tente de novo quando ele voltar "
                              "a atender.");
    for (const intptr_t queda : {isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
                                 isc_conn_lost})
        if (contem(queda))
            return QStringLiteral("A ligação com o servidor caiu; confira a rede e se o servidor está ligado, e "
                                  "tente de novo.");
    return {};
}
