#include "FbBiblioteca.h"

#include "ErroAgenda.h"

#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <firebird/Interface.h>
#include <memory>

using namespace Firebird;

namespace {

using TObterMestre = IMaster *(*)();

// Whether the engine's failure `codigo` is among the errors of `status`.
bool ContemErro(const IStatus *status, ISC_STATUS codigo)
{
    const ISC_STATUS *item = const_cast<IStatus *>(status)->getErrors();
    while (*item != isc_arg_end) {
        const ISC_STATUS tipo = *item++;
        if (tipo == isc_arg_gds && *item == codigo)
            return true;
        // Each argument takes one word, but a counted string takes two.
        item += tipo == isc_arg_cstring ? 2 : 1;
    }
    return false;
}

QHash<QString, FbBiblioteca *> &Carregadas()
{
    static QHash<QString, FbBiblioteca *> bibliotecas;
    return bibliotecas;
}

} // namespace

FbBiblioteca::FbBiblioteca(IMaster *mestre)
    : FMestre(mestre), FProvedor(mestre->getDispatcher()), FUtil(mestre->getUtilInterface())
{
}

FbBiblioteca &FbBiblioteca::Carregar(const QString &caminho)
{
    const QString chave = QFileInfo(caminho).absoluteFilePath();
    if (FbBiblioteca *carregada = Carregadas().value(chave))
        return *carregada;

    // Never unloaded: the engine keeps threads running inside the library.
    auto *biblioteca = new QLibrary(chave);
    if (!biblioteca->load()) {
        const QString detalhe = biblioteca->errorString();
        delete biblioteca;
        throw ErroAgenda(QStringLiteral("Não foi possível carregar a biblioteca do Firebird: %1").arg(detalhe));
    }
    auto obterMestre = reinterpret_cast<TObterMestre>(biblioteca->resolve("fb_get_master_interface"));
    if (!obterMestre)
        throw ErroAgenda(QStringLiteral("A biblioteca %1 não é um cliente Firebird.").arg(chave));

    auto *nova = new FbBiblioteca(obterMestre());
    Carregadas().insert(chave, nova);
    return *nova;
}

QString FbBiblioteca::Formatar(const IStatus *status) const
{
    char texto[2048];
    FUtil->formatStatus(texto, sizeof texto, const_cast<IStatus *>(status));
    return QString::fromUtf8(texto).trimmed();
}

void FbBiblioteca::Relancar(const FbException &falha) const
{
    // Another process, such as a backup that outlived its program, holds the
    // database; the engine's own words name neither the cause nor the cure.
    if (ContemErro(falha.getStatus(), isc_already_opened))
        throw ErroAgenda(QStringLiteral("O banco de dados está aberto por outro programa, como um backup que ainda não "
                                        "terminou; aguarde alguns minutos ou reinicie o computador e tente de novo."));
    throw ErroAgenda(Formatar(falha.getStatus()));
}

void FbBiblioteca::EncerrarTodas()
{
    for (FbBiblioteca *biblioteca : std::as_const(Carregadas())) {
        IStatus *status = biblioteca->FMestre->getStatus();
        ThrowStatusWrapper envoltorio(status);
        try {
            biblioteca->FProvedor->shutdown(&envoltorio, 0, fb_shutrsn_app_stopped);
        } catch (const FbException &) {
            // Ending the process anyway; nothing left to report to.
        }
        envoltorio.dispose();
    }
}
