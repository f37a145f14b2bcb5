#include "core/ArquivoAtomico.h"

#include "core/ArquivoDuravel.h"
#include "core/CausaErro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// `agenda.ics` becomes `.agenda.ics.gravando`.
QString Temporario(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    return info.dir().filePath(QStringLiteral(".%1.gravando").arg(info.fileName()));
}

} // namespace

void GravarArquivoAtomico(const QString &arquivo, const QByteArray &conteudo, const QString &oQue)
{
    const QString temporario = Temporario(arquivo);
    try {
        GravarArquivoDuravel(temporario, conteudo);
        SubstituirArquivo(temporario, arquivo);
    } catch (const ErroArquivo &falha) {
        QFile::remove(temporario);
        // The caught sentence may name the temporary, so a new one names the real target.
        throw ErroAgenda(QStringLiteral("Não foi possível gravar %1 em %2: %3.")
                             .arg(oQue, QDir::toNativeSeparators(arquivo), CausaDoErro(falha.Erro())));
    }
}
