#include "ArquivoAtomico.h"

#include "ErroAgenda.h"

#include <QDir>
#include <QSaveFile>

void GravarArquivoAtomico(const QString &arquivo, const QByteArray &conteudo, const QString &oQue)
{
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw ErroAgenda(QStringLiteral("Não foi possível gravar %1 em %2: %3")
                             .arg(oQue, QDir::toNativeSeparators(arquivo), f.errorString()));
}
