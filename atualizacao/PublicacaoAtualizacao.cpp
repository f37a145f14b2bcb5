#include "atualizacao/PublicacaoAtualizacao.h"

#include "atualizacao/AssinaturaAtualizacao.h"
#include "atualizacao/DataHoraDos.h"
#include "atualizacao/PacoteAtualizacao.h"
#include "atualizacao/VersaoAtualizacao.h"
#include "core/ErroAgenda.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

void Gravar(const QString &caminho, const QByteArray &conteudo, QFileDevice::Permissions permissoes)
{
    QFile arquivo(caminho);
    // NewOnly makes opening fail when the file exists, which protects existing keys. The
    // permissions apply from creation, so the secret key is at no moment readable more widely. The
    // flush brings out write errors that buffering would hide.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissoes) ||
        arquivo.write(conteudo) != conteudo.size() || !arquivo.flush())
        throw ErroAgenda(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho));
}

QString LerChave(const QString &arquivoChave)
{
    QFile arquivo(arquivoChave);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroAgenda(QStringLiteral("Não foi possível ler a chave %1.").arg(arquivoChave));
    // Trimming drops the line break that GravarChaves puts after the key.
    return QString::fromLatin1(arquivo.read(1024)).trimmed();
}

} // namespace

QString NomeProgramaAtualizacao()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Quadrivo.exe");
#else
    return QStringLiteral("Quadrivo");
#endif
}

QString NomeControleAtualizacao()
{
    return QStringLiteral("quadrivo.inf");
}

QString ExtensaoPacote()
{
    return QStringLiteral(".pfu");
}

void GravarChaves(const QString &pasta)
{
    const TParChaves par = GerarChaves();
    const QDir destino(pasta);
    Gravar(destino.filePath(QStringLiteral("chave.secreta")), par.Secreta.toLatin1() + '\n',
           QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Gravar(destino.filePath(QStringLiteral("chave.publica")), par.Publica.toLatin1() + '\n',
           QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

void PublicarVersao(const QString &arquivoChave, const QString &programa, const QString &versao,
                    const QString &informacoes, const QString &pastaSaida)
{
    // A version that compares as newer than the oldest possible one has four numeric parts.
    if (!VersaoMaisNova(versao, QStringLiteral("0.0.0.0")))
        throw ErroAgenda(QStringLiteral("A versão deve ter quatro números separados por pontos: %1").arg(versao));
    const QFileInfo info(programa);
    if (!info.isFile())
        throw ErroAgenda(QStringLiteral("O programa %1 não existe.").arg(programa));

    const QDir saida(pastaSaida);
    const QString nome = NomeProgramaAtualizacao();
    const QString pacote = saida.filePath(nome + ExtensaoPacote());
    QFile::remove(pacote);
    EscreverPacote(pacote, programa, nome, AssinarArquivo(programa, LerChave(arquivoChave)));

    // The names before each "=" must stay the ones LerControleAtualizacao looks up, and
    // "Informations:" must stand alone on its line.
    QString controle = QStringLiteral("FileName=%1\nVersion=%2\nSize=%3\nPkgSize=%4\nDatetime=%5\nInformations:\n")
                           .arg(nome, versao)
                           .arg(info.size())
                           .arg(QFileInfo(pacote).size())
                           .arg(DataHoraDos(info.lastModified()));
    // Appended after the last arg() call, so a "%1" in this text is not taken for a placeholder.
    controle += informacoes;
    // QSaveFile replaces the old control file only at commit(), so a failed write leaves the
    // previous one whole.
    QSaveFile arquivo(saida.filePath(NomeControleAtualizacao()));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(controle.toUtf8()) < 0 || !arquivo.commit())
        throw ErroAgenda(QStringLiteral("Não foi possível gravar o arquivo de controle."));
}
