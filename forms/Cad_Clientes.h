#pragma once

#include "core/AgendaRegras.h"
#include "core/Municipios.h"
#include "core/RegistrosCadastro.h"
#include "forms/Cadastro.h"

class QCheckBox;
class QComboBox;

// The client register: every client ever registered (active, inactive and
// deleted), found by name, telephone or municipality; each save or delete
// stores the one client it touches.
class TfClientes : public TfCadastro {
    Q_OBJECT

public:
    explicit TfClientes(QWidget *dono);

    // Loads the clients and the municipality catalogue and shows the
    // consultation page. Throws ErroAgenda when either cannot be read.
    void Preparar();

    // True once a client was anonymised here: the book's appointments that
    // named the client changed with it.
    bool Anonimizou() const { return FAnonimizou; }

protected:
    void PrepararEdicao(bool Novo) override;
    bool HaAlteracoes() override;
    bool SalvarRegistro() override;
    void ExcluirRegistro() override;
    void AplicarFiltro(const QString &Texto) override;

private:
    bool FiltrarClientes(int linha) const;
    void TrocarUF();
    void LimparMunicipio();
    TCliente ClienteEditado() const;
    void PreencherLista(int indice) override;
    int MunicipioEscolhido() const;
    QString DescricaoMunicipio(qint32 codigo) const;
    void ListarMunicipios(qint32 codigo);
    void MostrarMunicipio(qint32 codigo);
    void MostrarConsentimento(TConsentimento consentimento);

    TRegistrosCadastro<TCliente> FClientes;
    TMunicipios FMunicipios;
    int FIndice = -1;
    QString FBusca;
    QString FBuscaMaiuscula; // FBusca upper-cased by the Brazilian rules

    QLineEdit *edtNome;
    QLineEdit *edtTelefone;
    QComboBox *cboUF;
    QComboBox *cboMunicipio;
    QPushButton *btnLimparMunicipio;
    QLineEdit *edtEndereco;
    QCheckBox *chkAtivo;
    QComboBox *cboConsentimento;

    // A client's data at the client's request (Cad_ClientesPrivacidade.cpp):
    // two buttons under the grid, for the client of the current row.
    void CriarBotoesPrivacidade();
    void HabilitarBotoesPrivacidade();
    void ExportarDadosCliente();
    void AnonimizarClienteAtual();
    // The unlinked appointments the owner includes with the client's own before `acao`; false when given up.
    bool EscolherSoltos(const TCliente &cliente, const QString &acao, QList<qint32> &incluidos);
    // After an anonymisation, the local file rewritten with its progress shown.
    void RegravarBanco();

    QPushButton *btnExportarDados = nullptr;
    QPushButton *btnAnonimizar = nullptr;
    bool FAnonimizou = false;
};
