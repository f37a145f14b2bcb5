#pragma once

#include "core/Profissional.h"
#include "core/RegistrosCadastro.h"
#include "forms/Cadastro.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QTableWidget;

// The register of professionals: every professional ever registered, found
// by name, with a colour for the grid, the services they perform (every one
// unless told), their working days, hours and break (a new one starts from
// the company's "Dias e horários", edited in the same dialog) and their days
// off ("Folgas e férias"). Each save or delete stores the one professional
// it touches.
class TfProfissionais : public TfCadastro {
    Q_OBJECT

public:
    explicit TfProfissionais(QWidget *dono);

    // Loads the professionals, the services and the company's hours, and
    // shows the consultation page. Throws ErroAgenda when they cannot be read.
    void Preparar();

protected:
    void PrepararEdicao(bool Novo) override;
    bool HaAlteracoes() override;
    bool SalvarRegistro() override;
    void ExcluirRegistro() override;
    void AplicarFiltro(const QString &Texto) override;

private:
    void PreencherLista(int indice) override;
    // The editing page as a professional; false when a day off's dates do not read.
    bool ProfissionalEditado(TProfissional &p) const;
    void MostrarExpediente();
    void EditarExpediente();
    void AcrescentarFolga(const TFolga &folga);

    TRegistrosCadastro<TProfissional> FProfissionais;
    TServicos FServicos;
    TDisponibilidade FEmpresa;
    int FIndice = -1;
    QString FBuscaMaiuscula;
    TExpediente FExpediente; // the editing page's hours

    QLineEdit *edtNome;
    QComboBox *cboCor;
    QCheckBox *chkAtivo;
    QLabel *lblExpediente;
    QCheckBox *chkTodosServicos;
    QListWidget *lstServicos;
    QTableWidget *tblFolgas;
};
