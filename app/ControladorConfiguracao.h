#pragma once

#include "app/Relator.h"
#include "core/Agenda.h"
#include "core/AlvoConexao.h"

#include <QObject>
#include <functional>
#include <optional>

class QAction;
class TEmpresa;
class TExecucaoBackup;

// The services' margins and the travel time, for the editor and the grid;
// throws ErroAgenda.
void LerMargens(TAgenda &agenda);
// The register of professionals the book checks each appointment against;
// throws ErroAgenda.
void LerProfissionais(TAgenda &agenda);

// The settings: working days and hours, operational parameters, company
// data and appearance; and which database the program works on (a server,
// or this computer's database sent to one), which takes effect at a restart.
class TControladorConfiguracao : public QObject {
    Q_OBJECT

public:
    // `aguardarTrabalhos` answers true when long work must end before the
    // program may restart (the user was told so).
    TControladorConfiguracao(TAgenda &agenda, TEmpresa &empresa, TExecucaoBackup &backup, TRelator relator,
                             std::function<bool()> aguardarTrabalhos, QObject *dono = nullptr);

    // The parameters, and the margins that come with them and with the
    // services; throws ErroAgenda.
    void Ler();
    // Stores new settings and adopts them at once (grid span, shading, shown
    // concluded appointments, the backup's second folder); reports a failure,
    // keeping the settings in use, and answers false.
    bool Gravar(const TDisponibilidade &c, const QString &pastaBackup);

    void ConfigurarDiasHorarios();
    void ConfigurarOperacional();
    void AbrirDadosEmpresa();
    // Configurações › Agendamento online…: the booking page's settings.
    void ConfigurarAgendamentoOnline();
    // An item of the appearance menu was chosen: a new one restarts the program.
    void SelecionarAparencia(QAction *item);
    // "Conectar a um servidor…": the choice takes effect at a restart.
    void ConectarServidor();
    // "Enviar este banco para o servidor…": a copy of the local database on
    // the server, and the choice to work there from the next start.
    void EnviarAoServidor();

signals:
    // New settings are in use: the window shows the day again.
    void Alterada();
    // The program restarts: the window closes.
    void Encerrar();

private:
    // Tells the user the program restarts on the database now chosen (the
    // server's, or the local one) and restarts it.
    void ReiniciarNoBanco(const std::optional<TAlvoConexao> &servidor);

    TAgenda &FAgenda;
    TEmpresa &FEmpresa;
    TExecucaoBackup &FBackup;
    TRelator FRelator;
    std::function<bool()> FAguardarTrabalhos;
};
