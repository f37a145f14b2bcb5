#pragma once

#include "core/ErroAgenda.h"

#include <QByteArray>
#include <QString>
#include <sys/types.h>

// File steps that must survive a crash, a power cut or a failing disk at any
// moment: a copy that is on disk before it is used, a replacement that is
// either the old file or the new one and nothing between. Every write, the
// sync and the close are checked. Failures throw ErroArquivo.

// A failed file step: the sentence for the user and the errno behind it.
class ErroArquivo : public ErroAgenda {
public:
    ErroArquivo(QString mensagem, int erro) : ErroAgenda(std::move(mensagem)), FErro(erro) {}
    int Erro() const noexcept { return FErro; }

private:
    int FErro;
};

// An open descriptor, closed on the way out. Every step is checked and throws
// ErroArquivo naming the file; Fechar() checks the close, which on some file
// systems is where a delayed write error shows.
class TDescritorArquivo {
public:
    // `modo` as for open(2); a failure says "criar" for a write, "abrir" for a read.
    TDescritorArquivo(const QString &caminho, int modo, mode_t permissoes = 0666);
    ~TDescritorArquivo();
    TDescritorArquivo(const TDescritorArquivo &) = delete;
    TDescritorArquivo &operator=(const TDescritorArquivo &) = delete;

    int Fd() const { return FFd; }
    void Escrever(const char *dados, qint64 tamanho);
    // Up to `tamanho` bytes; 0 at the end of the file.
    qint64 Ler(char *dados, qint64 tamanho);
    void Sincronizar();
    void Fechar();

private:
    QString FCaminho;
    int FFd;
};

// The first `limite` bytes of `origem` (all of it when shorter).
QByteArray LerArquivo(const QString &origem, qint64 limite);

// Creates the folder `pasta` unless it is there already.
void CriarPasta(const QString &pasta);

// Writes `conteudo` as the whole of `destino` (created or emptied) and
// flushes it to disk.
void GravarArquivoDuravel(const QString &destino, const QByteArray &conteudo);

// Copies `origem` to `destino` (replacing it), with the same permissions,
// and flushes the copy to disk.
void CopiarArquivoDuravel(const QString &origem, const QString &destino);

// Flushes `novo` to disk and puts it in place of `destino` with one rename,
// then flushes the folder so the rename itself is on disk.
void SubstituirArquivo(const QString &novo, const QString &destino);
// Its two steps, for a caller that tells them apart: the file's flush, and
// the rename with the folder's flush; when only the folder's flush fails, the
// new name is already in place.
void SincronizarArquivo(const QString &arquivo);
void RenomearDuravel(const QString &novo, const QString &destino);

// Whether any descriptor of this process still refers to `arquivo` (the same
// file, under whatever name it was opened).
bool ArquivoAbertoNoProcesso(const QString &arquivo);
