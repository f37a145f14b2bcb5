#pragma once

#include "atualizacao/ControleAtualizacao.h"
#include "atualizacao/ErroAtualizacao.h"

#include <QObject>
#include <QStringList>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

enum TEvUpdateFlag {
    ufVersion = 1,  // the announced version is newer
    ufSize = 2,     // the program file's size differs from the announced one
    ufDatetime = 4, // the program file is older than the announced date-time
};
Q_DECLARE_FLAGS(TEvUpdateFlags, TEvUpdateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TEvUpdateFlags)

// The update component: reads the channel's control file, and when asked,
// downloads the package into the program folder's tmp/, unpacks it, checks
// the program's size and signature and hands it to the file mover. Every
// network step has a time limit, so a silent channel ends in OnError.
class TEvAppUpdate : public QObject {
    Q_OBJECT

public:
    // `pastaPrograma` holds the program, the file mover and tmp/;
    // `chavePublica` is the maker's key that signs every program file.
    TEvAppUpdate(const QString &pastaPrograma, const QString &chavePublica, QObject *dono = nullptr);

    // Program file name, running version, channel address, control file name.
    QStringList Params;
    QString PackageExtension = QStringLiteral(".pfu");
    // Seconds between the file mover's tries (1..300, otherwise 5).
    int WaitInterval = 5;
    // Time limit of each network step.
    int LimiteRedeMs = 30000;

    // Starts a check and returns; the work ends in exactly one event.
    // Throws ErroAgenda when the parameters are incomplete or a check runs.
    void Execute();
    // Line 1 of Params, or empty.
    QString GetCurrentVersion() const;

    // The file mover beside the program.
    static QString NomeMover();

    // The errno of the file step in the program folder that ended the last
    // check in OnError (a full disk, a read-only disk...); 0 when something
    // else ended it. Read it when OnError comes.
    int ErroDeDisco() const { return FErroDisco; }

signals:
    void OnNewVersion(TEvUpdateFlags flags, const QString &informacoes, const QString &versao, qint64 tamanho,
                      quint32 dataHora, bool &continuar);
    void OnAppIsUpdated();
    void OnError(TEvUpdateError erro);
    void OnRequestLogout();

private:
    // Fetches `endereco` into `destino`, refusing more than `limite` bytes,
    // then calls `fim` with whether the whole file arrived and, when a file
    // step failed, its errno.
    void Baixar(const QUrl &endereco, const QString &destino, qint64 limite, bool limitarTotal,
                std::function<void(bool, int)> fim);
    void ControleRecebido(bool recebido, int erroDisco);
    void PacoteRecebido(bool recebido, int erroDisco);
    // Checks the unpacked program; true when it is in tmp/, executable and
    // on disk. A failing file step throws ErroArquivo.
    bool Verificar();
    void Falhar(TEvUpdateError erro, int erroDisco = 0);
    QString Temporario(const QString &nome) const;

    QString FPastaPrograma;
    QString FChavePublica;
    QString FCanal;
    QNetworkAccessManager *FRede;
    TControleAtualizacao FControle;
    bool FEmAndamento = false;
    int FErroDisco = 0;
};
