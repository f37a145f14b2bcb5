#include "storage/ReescritaBanco.h"

#include "core/ArquivoDuravel.h"
#include "core/ErroAgenda.h"
#include "storage/BackupFirebird.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"

#include <QFile>
#include <QTemporaryDir>

bool ReescreverBanco(const TProgressoReescrita &progresso)
{
    if (BancoNoServidor())
        return false;
    const QString banco = CaminhoBanco();
    const QString novo = CopiaDeMigracao(banco);
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw ErroAgenda(QStringLiteral("Não foi possível criar a pasta temporária para regravar o banco."));
    const QString backup = pasta.filePath(QStringLiteral("reescrita.fbk"));
    // The file the program holds open for its run is let go meanwhile: the
    // backup utility needs it, and the new file takes its name. The held
    // attachment comes back on the new file afterwards.
    const TBancoLivre livre;
    try {
        QFile::remove(novo);
        progresso(QStringLiteral("Copiando os dados do banco…"), 0);
        ExecutarGbak(CaminhoGbak(), banco, backup);
        progresso(QStringLiteral("Gravando o banco novo…"), 45);
        RestaurarGbak(CaminhoGbak(), backup, novo);
        QFile::remove(backup);
        QFile::setPermissions(novo, QFile::permissions(banco));
        progresso(QStringLiteral("Substituindo o arquivo do banco…"), 90);
        // The engine closes a file when its last attachment goes; renaming
        // over a file it still held would leave its cached pages behind.
        if (ArquivoAbertoNoProcesso(banco) || ArquivoAbertoNoProcesso(novo))
            throw ErroAgenda(QStringLiteral("O banco ainda está aberto neste computador; ele não foi regravado."));
        SubstituirArquivo(novo, banco);
    } catch (...) {
        QFile::remove(novo);
        throw;
    }
    progresso(QStringLiteral("Banco regravado."), 100);
    return true;
}
