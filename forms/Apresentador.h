#pragma once

#include "forms/ExibirMensagem.h"

#include <QString>
#include <QStringList>

class QUrl;
class QWidget;

// The one place where windows hand the user a message box or a file or folder
// picker. The base class shows the real dialogs; a test installs a subclass
// with queued answers so that no dialog can block it.
class TApresentador {
public:
    virtual ~TApresentador() = default;

    // Modal result of the button pressed (see ExibirMensagem).
    virtual int Mensagem(QWidget *dono, const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes);

    // Position of the option chosen (see EscolherOpcao), -1 when the user gave up.
    virtual int Escolha(QWidget *dono, const QString &texto, const QStringList &opcoes);

    // Chosen folder, or empty when the user gave up.
    virtual QString EscolherPasta(QWidget *dono, const QString &titulo, const QString &pastaInicial);

    // Chosen file name to write, or empty when the user gave up. `filtro` is
    // in QFileDialog's form, e.g. "PDF (*.pdf)".
    virtual QString EscolherArquivoParaSalvar(QWidget *dono, const QString &titulo, const QString &arquivoInicial,
                                              const QString &filtro);

    // Opens `pasta` in the desktop's file manager; false when none could.
    virtual bool AbrirPasta(const QString &pasta);

    // Opens a web address in the desktop's browser; false when none could.
    virtual bool AbrirNavegador(const QUrl &endereco);
};

// The file a save-file picker offers for `nome`: in the user's documents
// folder, or in the home folder when there is no documents folder (the picker
// would otherwise open wherever the program was started from).
QString ArquivoEmDocumentos(const QString &nome);

// The presenter in use: the real one unless a test installed another.
TApresentador &Apresentador();

// Puts `substituto` in place for the lifetime of this guard, then restores the
// previous presenter.
class TApresentadorInstalado {
public:
    explicit TApresentadorInstalado(TApresentador &substituto);
    ~TApresentadorInstalado();

    TApresentadorInstalado(const TApresentadorInstalado &) = delete;
    TApresentadorInstalado &operator=(const TApresentadorInstalado &) = delete;

private:
    TApresentador *FAnterior;
};
