#pragma once

#include "forms/Apresentador.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

// A presenter for tests: answers message boxes and pickers from queues and
// records every message box it was asked to show. An unqueued box is answered
// with its default button, as if the user pressed Enter; an unqueued picker is
// cancelled. Install it with TApresentadorInstalado.
class TApresentadorFila : public TApresentador {
public:
    struct TMensagem {
        QWidget *dono;
        QString texto;
        TTipoMensagem tipo;
        TBotoesMensagem botoes;
    };

    QQueue<int> Respostas;          // modal results for the next boxes
    QQueue<QString> Pastas;         // answers of the folder picker
    QQueue<QString> Arquivos;       // answers of the save-file picker
    QList<TMensagem> Mensagens;     // every box shown, in order
    QStringList TitulosPickers;     // captions of the pickers asked for

    int Mensagem(QWidget *dono, const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes) override;

    // Choices between options: the positions to answer (an unqueued one
    // gives up, as Enter does), and every question asked with its options.
    QQueue<int> Escolhas;
    QList<QPair<QString, QStringList>> Perguntas;
    int Escolha(QWidget *dono, const QString &texto, const QStringList &opcoes) override;
    QString EscolherPasta(QWidget *dono, const QString &titulo, const QString &pastaInicial) override;
    QString EscolherArquivoParaSalvar(QWidget *dono, const QString &titulo, const QString &arquivoInicial,
                                      const QString &filtro) override;

    // Folders the file manager was asked to open, and its answers (an
    // unqueued one succeeds).
    QStringList PastasAbertas;
    QQueue<bool> RespostasAbrirPasta;
    bool AbrirPasta(const QString &pasta) override;

    // Web addresses the browser was asked to open, and its answers (an
    // unqueued one succeeds).
    QList<QUrl> EnderecosAbertos;
    QQueue<bool> RespostasNavegador;
    bool AbrirNavegador(const QUrl &endereco) override;
};
