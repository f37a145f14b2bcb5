#include "storage/firebird/FbConexao.h"

#include "core/ErroAgenda.h"
#include "storage/LeiturasGuardadas.h"
#include "storage/RecusaServidor.h"
#include "storage/firebird/FbFalhaForcada.h"
#include "storage/firebird/FbStatus.h"

#include <QScopeGuard>

using namespace Firebird;

TConexao::TConexao(FbBiblioteca &biblioteca, const TParametrosConexao &parametros)
    : FCursorEspera(!parametros.DeFundo), FBiblioteca(biblioteca), FNoServidor(parametros.Servidor != nullptr)
{
    FbStatus status(FBiblioteca);
    FAnexo = TPosse<IAttachment>(status([&](ThrowStatusWrapper *st) {
        IXpbBuilder *dpb = FBiblioteca.Util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
        const auto liberar = qScopeGuard([&] { dpb->dispose(); });
        dpb->insertString(st, isc_dpb_user_name, parametros.Usuario.toUtf8().constData());
        if (!parametros.Senha.isEmpty())
            dpb->insertString(st, isc_dpb_password, parametros.Senha.toUtf8().constData());
        dpb->insertString(st, isc_dpb_lc_ctype, parametros.ConjuntoCaracteres.toUtf8().constData());
        if (!parametros.Papel.isEmpty())
            dpb->insertString(st, isc_dpb_sql_role_name, parametros.Papel.toUtf8().constData());
        if (!parametros.Configuracao.isEmpty())
            dpb->insertString(st, isc_dpb_config, parametros.Configuracao.toUtf8().constData());
        if (parametros.GravacaoForcada)
            dpb->insertInt(st, isc_dpb_force_write, 1);
        try {
            FbFalhaForcada::Passo(st);
            return FBiblioteca.Provedor()->attachDatabase(st, parametros.Banco.toUtf8().constData(),
                                                          dpb->getBufferLength(st), dpb->getBuffer(st));
        } catch (const FbException &falha) {
            const QString recusa =
                parametros.Servidor ? RecusaDoServidor(falha.getStatus(), *parametros.Servidor) : QString();
            if (!recusa.isEmpty())
                throw ErroAgenda(recusa);
            throw;
        }
    }));
}

TConexao::~TConexao()
{
    // Nothing the engine throws may leave here: the process would end through
    // std::terminate with the user's work already committed. A failing
    // rollback or detach (a file the engine could not open or write on the
    // way out) is logged; the detach is tried whatever the rollback did, and
    // a failed one drops the attachment with its handle.
    const auto tentar = [](auto &&passo) {
        try {
            passo();
        } catch (const std::exception &falha) {
            qWarning("Falha ao desconectar do banco: %s", falha.what());
        } catch (...) {
            qWarning("Falha ao desconectar do banco.");
        }
    };
    if (FTransacao)
        tentar([&] { Desfazer(); });
    // The engine refuses to detach with a transaction open.
    tentar([&] { EncerrarGuardados(); });
    tentar([&] {
        FbStatus status(FBiblioteca);
        FAnexo.Encerrar([&](IAttachment *anexo) {
            status([&](ThrowStatusWrapper *st) {
                FbFalhaForcada::Passo(st);
                anexo->detach(st);
            });
        });
    });
}

// Starting a second transaction used to replace the open one: its work was
// then neither committed nor rolled back by its owner, and its handle was
// lost until the detach. The caller that already holds a transaction decides
// what becomes of it; a nested start is a fault of the caller, told plainly.
void TConexao::RecusarSegundaTransacao() const
{
    if (FTransacao)
        throw ErroAgenda(QStringLiteral("Já há uma transação aberta nesta conexão; outra não foi iniciada."));
}

void TConexao::IniciarTransacao()
{
    RecusarSegundaTransacao();
    FbStatus status(FBiblioteca);
    FTransacao = TPosse<ITransaction>(status([&](ThrowStatusWrapper *st) {
        FbFalhaForcada::Passo(st);
        return FAnexo->startTransaction(st, 0, nullptr);
    }));
}

void TConexao::IniciarTransacaoDeGravacao()
{
    RecusarSegundaTransacao();
    // Seconds a save waits for a row another desk holds before it starts over.
    constexpr int EsperaPorLinha = 2;
    FbStatus status(FBiblioteca);
    FTransacao = TPosse<ITransaction>(status([&](ThrowStatusWrapper *st) {
        IXpbBuilder *tpb = FBiblioteca.Util()->getXpbBuilder(st, IXpbBuilder::TPB, nullptr, 0);
        const auto liberar = qScopeGuard([&] { tpb->dispose(); });
        tpb->insertTag(st, isc_tpb_write);
        tpb->insertTag(st, isc_tpb_read_committed);
        tpb->insertTag(st, isc_tpb_rec_version);
        tpb->insertTag(st, isc_tpb_wait);
        tpb->insertInt(st, isc_tpb_lock_timeout, EsperaPorLinha);
        FbFalhaForcada::Passo(st);
        return FAnexo->startTransaction(st, tpb->getBufferLength(st), tpb->getBuffer(st));
    }));
}

void TConexao::Confirmar()
{
    if (!FTransacao)
        throw ErroAgenda(QStringLiteral("Não há transação aberta para confirmar; nada foi gravado."));
    // A failed commit keeps the transaction open, for its scope to roll back.
    FbStatus status(FBiblioteca);
    status([&](ThrowStatusWrapper *st) {
        FbFalhaForcada::Passo(st);
        FTransacao->commit(st);
    });
    FTransacao.Consumido();
    // What this desk read and kept may be what it just changed.
    if (FNoServidor)
        LeiturasGuardadas::EsquecerTudo();
}

void TConexao::Desfazer()
{
    if (!FTransacao)
        return;
    FbStatus status(FBiblioteca);
    FTransacao.Encerrar([&](ITransaction *transacao) {
        status([&](ThrowStatusWrapper *st) {
            FbFalhaForcada::Passo(st);
            transacao->rollback(st);
        });
    });
}

ITransaction *TConexao::TransacaoDeLeitura()
{
    if (!FNoServidor)
        return nullptr;
    if (!FLeitura) {
        FbStatus status(FBiblioteca);
        FLeitura = TPosse<ITransaction>(status([&](ThrowStatusWrapper *st) {
            IXpbBuilder *tpb = FBiblioteca.Util()->getXpbBuilder(st, IXpbBuilder::TPB, nullptr, 0);
            const auto liberar = qScopeGuard([&] { tpb->dispose(); });
            tpb->insertTag(st, isc_tpb_read);
            tpb->insertTag(st, isc_tpb_read_committed);
            tpb->insertTag(st, isc_tpb_rec_version);
            tpb->insertTag(st, isc_tpb_nowait);
            FbFalhaForcada::Passo(st);
            return FAnexo->startTransaction(st, tpb->getBufferLength(st), tpb->getBuffer(st));
        }));
    }
    return FLeitura.get();
}

TPosse<IStatement> TConexao::TomarPreparado(const QString &sql)
{
    const auto achado = FPreparados.find(sql);
    if (achado == FPreparados.end())
        return {};
    TPosse<IStatement> comando = std::move(achado->second);
    FPreparados.erase(achado);
    return comando;
}

TPosse<IStatement> TConexao::GuardarPreparado(const QString &sql, TPosse<IStatement> comando)
{
    if (!FNoServidor || FSemGuarda || FPreparados.count(sql) > 0)
        return comando;
    FPreparados.emplace(sql, std::move(comando));
    return {};
}

void TConexao::DeixarDeGuardar()
{
    FSemGuarda = true;
    EsquecerPreparados();
}

void TConexao::EsquecerPreparados()
{
    // A statement's free waits for no answer: the client sends it with the next call.
    FbStatus status(FBiblioteca);
    for (auto &[sql, comando] : FPreparados)
        try {
            comando.Encerrar([&](IStatement *preparado) {
                status([&](ThrowStatusWrapper *st) { preparado->free(st); });
            });
        } catch (...) {
            // Released with its handle, and freed in the engine at the detach.
        }
    FPreparados.clear();
}

void TConexao::EncerrarGuardados()
{
    EsquecerPreparados();
    if (FLeitura) {
        FbStatus status(FBiblioteca);
        FLeitura.Encerrar([&](ITransaction *leitura) { status([&](ThrowStatusWrapper *st) { leitura->commit(st); }); });
    }
}

TComando TConexao::Preparar(const QString &sql)
{
    return TComando(*this, sql);
}

unsigned TConexao::Executar(const QString &sql)
{
    return Preparar(sql).Executar();
}

TTransacaoEscopo::~TTransacaoEscopo()
{
    if (FConexao.EmTransacao()) {
        try {
            FConexao.Desfazer();
        } catch (...) {
            // The failure that brought us here is the one worth reporting.
        }
    }
}
