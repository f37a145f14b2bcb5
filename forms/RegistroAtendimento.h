#pragma once

#include "AgendaRegras.h"
#include "ExportacaoCalendario.h"

#include <QDialog>

#include <memory>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The service record of one appointment: concludes a pending one with what
// was done and, optionally, the real start and end; shows a finished one
// read-only (a cancelled one with its reason).
class TAgendamentoForm : public QDialog {
    Q_OBJECT

public:
    // The record of `visita`, read-only when `somenteConsulta` is set, when
    // the appointment is no longer pending or when it has no client. Its
    // calendar file places an appointment at the premises at `enderecoEmpresa`.
    static std::unique_ptr<TAgendamentoForm> CreateRegistro(QWidget *dono, const TVisita &visita, bool somenteConsulta,
                                                            TEnderecoEmpresa enderecoEmpresa = {});

    // Lets Page Up, Page Down, Up and Down close the dialog with
    // mrTentarNovamente and the step to the record to show next in
    // PassoConsulta (-5, +5, -1, +1), whichever control has the focus.
    void PermitirNavegacao();

    // The working copy; after an accepted close it holds the concluded appointment.
    TVisita Visita;
    // Step asked for by a browsing key; 0 when none was pressed.
    int PassoConsulta = 0;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TAgendamentoForm(QWidget *dono, const TVisita &visita, bool somenteConsulta, TEnderecoEmpresa enderecoEmpresa);

    void CriarCabecalho(const QString &titulo);
    void CriarMotivo();
    void CriarRegistro(bool somenteLeitura);
    // "Exportar para calendário (.ics)" at the left of the buttons' row.
    void CriarBotaoExportar(int topo);

    void ConfirmarConclusao();
    bool NavegarRegistro(const QKeyEvent *tecla);

    TEnderecoEmpresa FEnderecoEmpresa;

    QPlainTextEdit *Relato = nullptr;
    QLineEdit *InicioReal = nullptr;
    QLineEdit *FimReal = nullptr;
    QLabel *Aviso = nullptr;
};
