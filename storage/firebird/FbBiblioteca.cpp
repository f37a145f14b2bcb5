#include "storage/firebird/FbBiblioteca.h"

#include "core/CausaErro.h"
#include "core/ErroAgenda.h"
#include "storage/ErroConcorrencia.h"
#include "storage/PastaDoMotor.h"
#include "storage/PrazoChamadas.h"
#include "storage/RecusaServidor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <cerrno>
#include <firebird/Interface.h>
#include <memory>
#include <unistd.h>

using namespace Firebird;

namespace {

using TObterMestre = IMaster *(*)();

// The verb for an operation the engine names in an I/O error.
QString Operacao(const QString &operacao)
{
    if (operacao.contains(u"open"))
        return QStringLiteral("abrir");
    if (operacao.contains(u"write") || operacao.contains(u"flush") || operacao.contains(u"extend"))
        return QStringLiteral("gravar");
    if (operacao.contains(u"read"))
        return QStringLiteral("ler");
    return QStringLiteral("usar");
}

// Calls `visitar(tipo, argumento)` for every item of the status vector; a
// counted string's argument is its text, after the length word.
template <typename TVisita>
void PercorrerErros(const IStatus *status, TVisita visitar)
{
    const intptr_t *item = const_cast<IStatus *>(status)->getErrors();
    while (*item != isc_arg_end) {
        const intptr_t tipo = *item++;
        if (tipo == isc_arg_cstring)
            ++item;
        visitar(tipo, *item++);
    }
}

// An I/O error of the engine in one Portuguese sentence naming the file and
// the system's cause; empty when the status is not one or carries no cause.
// The vector reads isc_io_error, the operation and the file, then the
// system's error number as an isc_arg_unix item.
QString ErroDeDisco(const IStatus *status)
{
    QString operacao, arquivo;
    int erro = 0;
    bool emErroDeDisco = false;
    PercorrerErros(status, [&](intptr_t tipo, intptr_t argumento) {
        if (tipo == isc_arg_gds)
            emErroDeDisco = argumento == isc_io_error;
        else if (tipo == isc_arg_string && emErroDeDisco) {
            (operacao.isNull() ? operacao : arquivo) = QString::fromUtf8(reinterpret_cast<const char *>(argumento));
            emErroDeDisco = arquivo.isNull();
        } else if (tipo == isc_arg_unix && erro == 0)
            erro = int(argumento);
    });
    if (operacao.isNull() || arquivo.isNull() || erro == 0)
        return {};
    return QStringLiteral("O Firebird não conseguiu %1 o arquivo %2: %3.")
        .arg(Operacao(operacao), arquivo, CausaDoErro(erro));
}

// A system call of the engine failing on a file or folder of its own (the
// lock folder, its files), in one Portuguese sentence naming it; empty when
// the status is not one or names no path. The vector reads isc_sys_request
// and the call, the system's error number, then the path as a string.
QString ErroDoSistema(const IStatus *status)
{
    QString caminho;
    int erro = 0;
    bool chamada = false;
    PercorrerErros(status, [&](intptr_t tipo, intptr_t argumento) {
        if (tipo == isc_arg_gds)
            chamada = chamada || argumento == isc_sys_request || argumento == isc_lock_dir_access;
        else if (tipo == isc_arg_unix && erro == 0)
            erro = int(argumento);
        else if (tipo == isc_arg_string && chamada) {
            const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(argumento));
            if (texto.startsWith(u'/'))
                caminho = texto;
        }
    });
    if (caminho.isEmpty())
        return {};
    const QString alvo = caminho.endsWith(u'/') ? QStringLiteral("a pasta %1").arg(caminho.chopped(1))
                                                : QStringLiteral("o arquivo %1").arg(caminho);
    return erro == 0 ? QStringLiteral("O Firebird não conseguiu usar %1.").arg(alvo)
                     : QStringLiteral("O Firebird não conseguiu usar %1: %2.").arg(alvo, CausaDoErro(erro));
}

// A database file the engine could open only for reading, in one Portuguese
// sentence naming the file and, as things stand now, why it cannot be
// written; empty when the status is not that. The vector reads isc_no_priv
// with "read-write", "database" and the file.
QString BancoSomenteLeitura(const IStatus *status)
{
    QStringList argumentos;
    bool emRecusa = false;
    PercorrerErros(status, [&](intptr_t tipo, intptr_t argumento) {
        if (tipo == isc_arg_gds)
            emRecusa = argumento == isc_no_priv;
        else if (tipo == isc_arg_string && emRecusa)
            argumentos << QString::fromUtf8(reinterpret_cast<const char *>(argumento));
    });
    if (argumentos.size() < 3 || argumentos[0] != u"read-write" || argumentos[1] != u"database")
        return {};
    const QString &arquivo = argumentos[2];
    // A read-only mount or a full disk says more than the file's own refusal.
    int erro = ErroDaPasta(QFileInfo(arquivo).absolutePath());
    if (erro == 0 && ::access(QFile::encodeName(arquivo).constData(), W_OK) != 0)
        erro = errno;
    const QString causa = erro ? CausaDoErro(erro) : QStringLiteral("o sistema não o abriu para gravação");
    return QStringLiteral("O arquivo %1 não pode ser gravado: %2.").arg(QDir::toNativeSeparators(arquivo), causa);
}

// Memory the engine could not get, whatever it was doing (a cache page, a
// mapping, a procedure it was reading): the cause is what the user can act on.
bool SemMemoria(const IStatus *status)
{
    bool sem = false;
    PercorrerErros(status, [&](intptr_t tipo, intptr_t argumento) {
        sem = sem || (tipo == isc_arg_gds && argumento == isc_virmemexh) || (tipo == isc_arg_unix && argumento == ENOMEM);
    });
    return sem;
}

QHash<QString, FbBiblioteca *> &Carregadas()
{
    static QHash<QString, FbBiblioteca *> bibliotecas;
    return bibliotecas;
}

} // namespace

bool FbBiblioteca::ContemErro(const IStatus *status, intptr_t codigo)
{
    bool contem = false;
    PercorrerErros(status, [&](intptr_t tipo, intptr_t argumento) {
        contem = contem || (tipo == isc_arg_gds && argumento == codigo);
    });
    return contem;
}

FbBiblioteca::FbBiblioteca(IMaster *mestre)
    : FMestre(mestre), FProvedor(mestre->getDispatcher()), FUtil(mestre->getUtilInterface())
{
}

FbBiblioteca &FbBiblioteca::Carregar(const QString &caminho)
{
    const QString chave = QFileInfo(caminho).absoluteFilePath();
    if (FbBiblioteca *carregada = Carregadas().value(chave))
        return *carregada;

    // The engine reads its lock folder when it loads.
    UsarPastaDoMotor(QFileInfo(chave).absolutePath());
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
    if (const QString queda = QuedaDoServidor(falha.getStatus()); !queda.isEmpty()) {
        PrazoChamadas::RegistrarQueda();
        throw ErroAgenda(queda);
    }
    for (const ISC_STATUS concorrencia : {isc_update_conflict, isc_deadlock, isc_lock_conflict, isc_lock_timeout})
        if (ContemErro(falha.getStatus(), concorrencia))
            throw ErroConcorrencia(QStringLiteral("Outro computador está gravando os mesmos dados neste momento e "
                                                  "a espera por eles acabou; tente de novo em instantes."));
    if (SemMemoria(falha.getStatus()))
        throw ErroAgenda(QStringLiteral("O Firebird não conseguiu concluir a operação: %1.").arg(CausaDoErro(ENOMEM)));
    for (const QString &frase :
         {ErroDeDisco(falha.getStatus()), BancoSomenteLeitura(falha.getStatus()), ErroDoSistema(falha.getStatus())})
        if (!frase.isEmpty())
            throw ErroAgenda(frase);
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
