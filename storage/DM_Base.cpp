#include "DM_Base.h"

#include "ErroAgenda.h"
#include "FbBiblioteca.h"
#include "PrazoChamadas.h"

#include <memory>

namespace {
std::unique_ptr<TfDM_Base> &Instancia()
{
    static std::unique_ptr<TfDM_Base> instancia;
    return instancia;
}

const QString ConjuntoCaracteres = QStringLiteral("UTF8");

} // namespace

// The settings of a server attachment: the remote provider alone, so a
// server's path is never opened as a local file, the link's encryption, and
// a bounded wait for a host that does not answer.
QString ConfiguracaoServidor(TCriptografiaCanal criptografia)
{
    const QString canal = criptografia == TCriptografiaCanal::Exigida      ? QStringLiteral("Required")
                          : criptografia == TCriptografiaCanal::Desativada ? QStringLiteral("Disabled")
                                                                           : QStringLiteral("Enabled");
    return QStringLiteral("Providers = Remote\nWireCrypt = %1\nConnectionTimeout = 15\n").arg(canal);
}

void TfDM_Base::ConfigurarFirebird(const QString &Arquivo, const QString &Biblioteca)
{
    Soltar();
    FBiblioteca = Biblioteca;
    FBanco = Arquivo;
    FServidor.reset();
}

void TfDM_Base::ConfigurarServidor(const TAlvoConexao &Alvo, const QString &Biblioteca)
{
    Soltar();
    FBiblioteca = Biblioteca;
    FBanco = Alvo.CadeiaConexao();
    FServidor = Alvo;
}

void TfDM_Base::ManterAberto(std::unique_ptr<TConexao> aberta)
{
    if (FServidor || FBanco.isEmpty())
        return;
    const std::lock_guard trava(FAncoraEmUso);
    if (!FAncora)
        FAncora = aberta ? std::move(aberta) : AbrirConexao(FBanco, false, true);
}

void TfDM_Base::Soltar()
{
    std::unique_ptr<TConexao> ancora;
    {
        const std::lock_guard trava(FAncoraEmUso);
        ancora = std::move(FAncora);
    }
}

bool TfDM_Base::MantidoAberto() const
{
    const std::lock_guard trava(FAncoraEmUso);
    return FAncora != nullptr;
}

TBancoLivre::TBancoLivre() : FMantido(DM_BaseCriado() && DM_Base().MantidoAberto())
{
    if (FMantido)
        DM_Base().Soltar();
}

TBancoLivre::~TBancoLivre()
{
    if (!FMantido)
        return;
    try {
        DM_Base().ManterAberto();
    } catch (const std::exception &falha) {
        qWarning("O banco não voltou a ficar aberto: %s", falha.what());
    }
}

std::unique_ptr<TConexao> TfDM_Base::AbrirConexao(bool deFundo) const
{
    if (FServidor)
        return ConectarServidor(*FServidor, FBiblioteca, deFundo);
    return AbrirConexao(FBanco, false, deFundo);
}

std::unique_ptr<TConexao> TfDM_Base::AbrirConexao(const QString &Arquivo, bool GravacaoForcada, bool deFundo) const
{
    return std::make_unique<TConexao>(FbBiblioteca::Carregar(FBiblioteca),
                                      TParametrosConexao{.Banco = Arquivo,
                                                         .Usuario = FUsuario,
                                                         .ConjuntoCaracteres = ConjuntoCaracteres,
                                                         .GravacaoForcada = GravacaoForcada,
                                                         .DeFundo = deFundo});
}

std::unique_ptr<TConexao> TfDM_Base::ConectarServidor(const TAlvoConexao &Alvo, const QString &Biblioteca,
                                                      bool deFundo)
{
    PrazoChamadas::Vigiar(Alvo.Endereco);
    return std::make_unique<TConexao>(FbBiblioteca::Carregar(Biblioteca),
                                      TParametrosConexao{.Banco = Alvo.CadeiaConexao(),
                                                         .Usuario = Alvo.Usuario,
                                                         .Senha = Alvo.Senha,
                                                         .ConjuntoCaracteres = ConjuntoCaracteres,
                                                         .Papel = Alvo.Papel,
                                                         .Configuracao = ConfiguracaoServidor(Alvo.Criptografia),
                                                         .Servidor = &Alvo,
                                                         .DeFundo = deFundo});
}

TfDM_Base &DM_Base()
{
    if (!Instancia())
        Instancia() = std::make_unique<TfDM_Base>();
    return *Instancia();
}

bool DM_BaseCriado()
{
    return Instancia() != nullptr;
}

namespace {

std::unique_ptr<TConexao> ConexaoDoModelo(bool deFundo)
{
    if (!DM_BaseCriado())
        throw ErroAgenda(QStringLiteral("Nenhuma base da Agenda foi aberta."));
    return DM_Base().AbrirConexao(deFundo);
}

} // namespace

std::unique_ptr<TConexao> NovaConexao()
{
    return ConexaoDoModelo(false);
}

std::unique_ptr<TConexao> NovaConexaoDeFundo()
{
    return ConexaoDoModelo(true);
}
