#include "storage/DM_Base.h"

#include "storage/UsoConexao.h"
#include "core/ErroAgenda.h"
#include "storage/PrazoChamadas.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/FbConexao.h"

#include <memory>

namespace {
// The pointer stays null until DM_Base() fills it, which lets DM_BaseCriado ask about the template
// without creating it.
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
    // A value other than Exigida or Desativada falls to Enabled, which encrypts when the other
    // side agrees. Exigida gives the line WireCrypt = Required.
    const QString canal = criptografia == TCriptografiaCanal::Exigida      ? QStringLiteral("Required")
                          : criptografia == TCriptografiaCanal::Desativada ? QStringLiteral("Disabled")
                                                                           : QStringLiteral("Enabled");
    return QStringLiteral("Providers = Remote\nWireCrypt = %1\nConnectionTimeout = 15\n").arg(canal);
}

TfDM_Base::~TfDM_Base() = default;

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
    if (FServidor) {
        if (aberta)
            Devolver(std::move(aberta), FGeracao, PrazoChamadas::Quedas());
        return;
    }
    if (FBanco.isEmpty())
        return;
    const std::lock_guard trava(FAncoraEmUso);
    if (!FAncora)
        FAncora = aberta ? std::move(aberta) : AbrirConexao(FBanco, false, true);
}

void TfDM_Base::Soltar()
{
    std::unique_ptr<TConexao> ancora;
    std::vector<TGuardada> guardadas;
    {
        const std::lock_guard trava(FAncoraEmUso);
        ancora = std::move(FAncora);
        guardadas = std::move(FGuardadas);
        FGuardadas.clear();
        ++FGeracao;
    }
}

TUsoConexao TfDM_Base::Usar(bool deFundo)
{
    if (!FServidor)
        return TUsoConexao(AbrirConexao(deFundo));
    std::vector<TGuardada> caidas; // detached after the lock
    unsigned geracao = 0;
    {
        const std::lock_guard trava(FAncoraEmUso);
        geracao = FGeracao;
        const unsigned long long quedas = PrazoChamadas::Quedas();
        while (!FGuardadas.empty()) {
            TGuardada guardada = std::move(FGuardadas.back());
            FGuardadas.pop_back();
            if (guardada.Quedas == quedas)
                return TUsoConexao(std::move(guardada.Conexao), *this, geracao, deFundo);
            caidas.push_back(std::move(guardada));
        }
    }
    caidas.clear();
    const TCursorEspera cursor(!deFundo);
    return TUsoConexao(ConectarServidor(*FServidor, FBiblioteca, true), *this, geracao, deFundo);
}

void TfDM_Base::DescartarGuardadas()
{
    std::vector<TGuardada> guardadas; // detached after the lock
    const std::lock_guard trava(FAncoraEmUso);
    guardadas.swap(FGuardadas);
}

void TfDM_Base::Devolver(std::unique_ptr<TConexao> conexao, unsigned geracao, unsigned long long quedas)
{
    // Enough for the operations that overlap: the windows' thread, the
    // change vigil and a reading at the start.
    constexpr size_t MaximoGuardadas = 4;
    const std::lock_guard trava(FAncoraEmUso);
    if (geracao != FGeracao || quedas != PrazoChamadas::Quedas() || FGuardadas.size() >= MaximoGuardadas)
        return; // `conexao` detaches on the way out, after the lock
    FGuardadas.push_back({std::move(conexao), quedas});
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

TUsoConexao ConexaoDoModelo(bool deFundo)
{
    if (!DM_BaseCriado())
        throw ErroAgenda(QStringLiteral("Nenhuma base da Agenda foi aberta."));
    return DM_Base().Usar(deFundo);
}

} // namespace

TUsoConexao NovaConexao()
{
    return ConexaoDoModelo(false);
}

TUsoConexao NovaConexaoDeFundo()
{
    return ConexaoDoModelo(true);
}

void EncerrarBibliotecasCliente()
{
    FbBiblioteca::EncerrarTodas();
}
