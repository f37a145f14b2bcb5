#pragma once

#include "atualizacao/AtualizadorAplicacao.h"
#include "core/TrabalhoEmAndamento.h"
#include "instalacao/Instalacao.h"

#include <QObject>
#include <QString>
#include <QTimer>

// Where the update checker looks: the program folder, the program's file name
// and version, and the installation's update settings.
struct TAmbienteAtualizacao {
    QString PastaPrograma;
    QString ArquivoPrograma;
    QString Versao;
    TInstalacaoAtualizacao Instalacao;
};

// The program's updates: reads the channel file, allows updating only from
// the official channel, checks once shortly after the start and whenever the
// user asks, and downloads when the user agreed. The first check also tells
// why the file mover could not install the last update, when it left a note. The window shows what the
// signals say; nothing here shows a window.
class TControladorAtualizacao : public QObject, public TTrabalhoEmAndamento {
    Q_OBJECT

public:
    TControladorAtualizacao(const TAmbienteAtualizacao &ambiente, QObject *dono = nullptr);

    // Updating is allowed: an official channel, a known version and the
    // program file the packages bring.
    bool Habilitado() const { return FComponente != nullptr; }
    bool EmAndamento() const { return FEstado != eaParado; }
    QString AguardarTermino() const override;

    // Starts a check the user asked for; when `baixar`, the user also agreed
    // to download a newer version and close the program for it. Nothing
    // happens while a check runs or when updating is not allowed.
    void Consultar(bool baixar);

    // What the user reads of a failed check: the disk's cause when a file
    // step in the program folder failed (`erroDisco`), a plain sentence else.
    static QString MensagemFalha(int erroDisco);
    // What the user reads of a program the file mover could not put in place.
    static QString MensagemInstalacaoFalhou(int erro);

signals:
    // `manual` tells whether the user asked for the check that ends here.
    void NovaVersao(const QString &versao, bool baixando);
    void VersaoEmDia(bool manual);
    // `erroDisco`: the errno of the file step that failed, 0 for any other failure.
    void Falhou(bool manual, int erroDisco);
    void PendenteEncontrada(bool manual);
    // The file mover of the last update could not replace the program
    // (`erro`, its errno, 0 when unknown); said once, at the first check.
    void InstalacaoFalhou(int erro);
    // A verified program waits in tmp/ for the file mover: close the program.
    void Encerrar();
    void AndamentoMudou(bool emAndamento);

private:
    enum TEstado { eaParado, eaConsultaAutomatica, eaConsultaManual, eaConsultaParaBaixar };

    void Iniciar(TEstado estado);
    void Terminar();
    void AoReceberVersao(const QString &versao, bool &continuar);
    void AoFalhar(int erroDisco);

    TEvAppUpdate *FComponente = nullptr;
    QTimer FPrimeiraConsulta;
    // The program file that the file mover has yet to move.
    QString FPendente;
    // The file mover's note is looked for once per run, at the first check.
    bool FNotaProcurada = false;
    TEstado FEstado = eaParado;
};
