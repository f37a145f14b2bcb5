#include "atualizacao/PacoteAtualizacao.h"

#include "atualizacao/AssinaturaAtualizacao.h"
#include "core/ArquivoDuravel.h"
#include "core/ErroAgenda.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <memory>

namespace {

// These deleters let unique_ptr release libarchive's objects on every return and every throw.
struct TFecharLeitura {
    void operator()(archive *a) const { archive_read_free(a); }
};
struct TFecharEscrita {
    void operator()(archive *a) const { archive_write_free(a); }
};
struct TLiberarEntrada {
    void operator()(archive_entry *e) const { archive_entry_free(e); }
};

// Must be called while the archive is still alive: the error text belongs to it and is copied into
// the exception before unwinding frees the archive.
void Falhar(archive *a)
{
    throw ErroAgenda(
        QStringLiteral("Não foi possível gravar o pacote: %1").arg(QString::fromLocal8Bit(archive_error_string(a))));
}

void Acrescentar(archive *a, const QString &nome, const QByteArray &conteudo)
{
    std::unique_ptr<archive_entry, TLiberarEntrada> entrada(archive_entry_new());
    archive_entry_set_pathname(entrada.get(), nome.toUtf8().constData());
    archive_entry_set_filetype(entrada.get(), AE_IFREG);
    archive_entry_set_perm(entrada.get(), 0644);
    // Tar stores the size in the header, ahead of the data, so it has to be set before the header
    // is written.
    archive_entry_set_size(entrada.get(), conteudo.size());
    if (archive_write_header(a, entrada.get()) != ARCHIVE_OK ||
        archive_write_data(a, conteudo.constData(), size_t(conteudo.size())) != conteudo.size())
        Falhar(a);
}

// Copies the current entry's data into a new file `destino`, refusing more than `limite` bytes.
bool Extrair(archive *a, const QString &destino, qint64 limite, mode_t permissoes)
{
    // O_EXCL refuses a name that already exists, so extraction never writes into a file it did not
    // create.
    TDescritorArquivo saida(destino, O_WRONLY | O_CREAT | O_EXCL, permissoes);
    qint64 total = 0;
    char bloco[1 << 16];
    for (;;) {
        const la_ssize_t lidos = archive_read_data(a, bloco, sizeof bloco);
        if (lidos < 0)
            return false;
        if (lidos == 0) {
            saida.Fechar();
            return true;
        }
        total += lidos;
        // Counts the bytes really unpacked, not the size the archive claims, and tests before
        // writing. With a limit of 100000, a first block of 65536 is written and a second one,
        // making 131072, is refused.
        if (total > limite)
            return false;
        saida.Escrever(bloco, lidos);
    }
}

bool Desempacotar(const QString &pacote, const QDir &pasta, const QString &nome, qint64 tamanhoMaximo)
{
    // Opened here, so that a package the disk will not give is told apart from a damaged one.
    const TDescritorArquivo arquivo(pacote, O_RDONLY);
    // Declared after `arquivo`, so the reader is freed before the descriptor it reads from.
    std::unique_ptr<archive, TFecharLeitura> a(archive_read_new());
    archive_read_support_filter_gzip(a.get());
    archive_read_support_format_tar(a.get());
    if (archive_read_open_fd(a.get(), arquivo.Fd(), 1 << 16) != ARCHIVE_OK)
        return false;

    const QString assinatura = NomeAssinatura(nome);
    bool temPrograma = false;
    bool temAssinatura = false;
    archive_entry *entrada = nullptr;
    int estado = ARCHIVE_OK;
    while ((estado = archive_read_next_header(a.get(), &entrada)) == ARCHIVE_OK) {
        const char *caminho = archive_entry_pathname_utf8(entrada);
        const QString nomeEntrada = caminho ? QString::fromUtf8(caminho) : QString();
        if (archive_entry_filetype(entrada) != AE_IFREG || archive_entry_hardlink(entrada) ||
            archive_entry_symlink(entrada))
            return false;
        // Points at the flag of the matching name, or at nothing for a foreign one. A flag already
        // set means a repeated entry. Only an exact match goes on to become a path in the folder.
        bool *visto = nomeEntrada == nome ? &temPrograma : nomeEntrada == assinatura ? &temAssinatura : nullptr;
        if (!visto || *visto)
            return false;
        *visto = true;
        const bool programa = visto == &temPrograma;
        // The program is executable from its creation, whatever mode the archive gives it.
        if (!Extrair(a.get(), pasta.filePath(nomeEntrada), programa ? tamanhoMaximo : TamanhoAssinatura,
                     programa ? 0777 : 0666))
            return false;
    }
    // The loop also stops on libarchive warnings and errors; only a clean end of archive with both
    // files seen counts as success.
    return estado == ARCHIVE_EOF && temPrograma && temAssinatura;
}

} // namespace

QString NomeAssinatura(const QString &nome)
{
    return nome + QStringLiteral(".sig");
}

void EscreverPacote(const QString &pacote, const QString &programa, const QString &nome, const QByteArray &assinatura)
{
    QFile arquivo(programa);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroAgenda(QStringLiteral("Não foi possível ler o arquivo %1.").arg(programa));
    std::unique_ptr<archive, TFecharEscrita> a(archive_write_new());
    archive_write_add_filter_gzip(a.get());
    archive_write_set_format_ustar(a.get());
    if (archive_write_open_filename(a.get(), QFile::encodeName(pacote).constData()) != ARCHIVE_OK)
        Falhar(a.get());
    Acrescentar(a.get(), nome, arquivo.readAll());
    Acrescentar(a.get(), NomeAssinatura(nome), assinatura);
    // Closing writes the end of the archive and the last compressed bytes, so a full disk may show
    // only here. Leaving it to the deleter would lose that error.
    if (archive_write_close(a.get()) != ARCHIVE_OK)
        Falhar(a.get());
}

bool DesempacotarPacote(const QString &pacote, const QString &pasta, const QString &nome, qint64 tamanhoMaximo)
{
    const QDir destino(pasta);
    // Whatever ends the unpacking short, a refused package or a failing disk,
    // takes its files away.
    auto limpeza = qScopeGuard([&] {
        QFile::remove(destino.filePath(nome));
        QFile::remove(destino.filePath(NomeAssinatura(nome)));
    });
    if (!Desempacotar(pacote, destino, nome, tamanhoMaximo))
        return false;
    // Without this the guard would delete the two files after a successful unpacking too.
    limpeza.dismiss();
    return true;
}
