#include "core/AlvoConexao.h"

#include "core/ErroAgenda.h"

#include <QRegularExpression>

namespace {

const QString ExemploEndereco =
    QStringLiteral("Informe o endereço do servidor como nome, nome/porta ou inet://nome:porta.");

int LerPorta(const QString &texto)
{
    bool numero = false;
    const int porta = texto.toInt(&numero);
    if (!numero || porta < 1 || porta > 65535)
        throw ErroAgenda(QStringLiteral("A porta do servidor deve ser um número de 1 a 65535."));
    return porta;
}

// Host names, IPv4 and (bracketed, in the inet:// form) IPv6 addresses; no
// spaces, slashes or colons that would change what the client library reads.
bool HostValido(const QString &host)
{
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9._-]+$"));
    static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
    return host.size() <= TamanhoMaximoHost &&
           (nome.match(host).hasMatch() || (host.contains(u':') && ipv6.match(host).hasMatch()));
}

// An IPv6 address goes in brackets, so that its colons are not read as the port's.
QString HostEscrito(const QString &host)
{
    return host.contains(u':') ? QStringLiteral("[%1]").arg(host) : host;
}

} // namespace

TEnderecoServidor LerEnderecoServidor(const QString &texto)
{
    if (texto.size() > TamanhoMaximoEndereco * 4) // spaces around it aside, nothing this long is an address
        throw ErroAgenda(ExemploEndereco);
    QString resto = texto.trimmed();
    if (resto.size() > TamanhoMaximoEndereco)
        throw ErroAgenda(ExemploEndereco);
    // inet://host:porta, as the engine writes it, or host/porta, as its
    // older connection strings do.
    QChar separador = u'/';
    if (resto.startsWith(u"inet://", Qt::CaseInsensitive)) {
        resto = resto.mid(7);
        if (resto.endsWith(u'/'))
            resto.chop(1);
        separador = u':';
    }
    TEnderecoServidor endereco;
    if (resto.startsWith(u'[')) {
        const qsizetype fim = resto.indexOf(u']');
        if (fim < 0)
            throw ErroAgenda(ExemploEndereco);
        endereco.Host = resto.mid(1, fim - 1);
        resto = resto.mid(fim + 1);
        if (!endereco.Host.contains(u':') || (!resto.isEmpty() && !resto.startsWith(separador)))
            throw ErroAgenda(ExemploEndereco);
    } else {
        endereco.Host = resto.left(resto.indexOf(separador));
        resto = resto.mid(endereco.Host.size());
        if (endereco.Host.contains(u':'))
            throw ErroAgenda(ExemploEndereco);
    }
    if (!HostValido(endereco.Host))
        throw ErroAgenda(ExemploEndereco);
    if (!resto.isEmpty())
        endereco.Porta = LerPorta(resto.mid(1));
    return endereco;
}

QString TextoEndereco(const TEnderecoServidor &endereco)
{
    const QString host = HostEscrito(endereco.Host);
    return endereco.Porta == 0 ? host : QStringLiteral("%1/%2").arg(host).arg(endereco.Porta);
}

QString TAlvoConexao::CadeiaConexao() const
{
    const QString porta = Endereco.Porta == 0 ? QString() : QStringLiteral(":%1").arg(Endereco.Porta);
    return QStringLiteral("inet://%1%2/%3").arg(HostEscrito(Endereco.Host), porta, Banco);
}

QString TAlvoConexao::Descricao() const
{
    return QStringLiteral("%1:%2").arg(TextoEndereco(Endereco), Banco);
}
