#pragma once

#include "core/AgendaRegras.h"
#include "core/Preco.h"
#include "core/RegistrosCadastro.h"
#include "forms/Cadastro.h"

class QCheckBox;

// The service register: every service ever registered (active, inactive and
// deleted), found by name, with a reference price; each save or delete
// stores the one service it touches. "Serviço avulso" is reserved for the appointment
// editor's one-off service.
class TfServicos : public TfCadastro {
    Q_OBJECT

public:
    explicit TfServicos(QWidget *dono);

    // Loads the services and shows the consultation page. Throws ErroAgenda
    // when they cannot be read.
    void Preparar();

protected:
    void PrepararEdicao(bool Novo) override;
    bool HaAlteracoes() override;
    bool SalvarRegistro() override;
    void ExcluirRegistro() override;
    void AplicarFiltro(const QString &Texto) override;

private:
    bool FiltrarServicos(int linha) const;
    // The editing page as a service record, and how its price read; whether
    // the preparation and the interval read goes to `margensValidas`.
    TLeituraPreco ServicoEditado(TServico &servico, bool &margensValidas) const;
    void PreencherLista(int indice) override;
    TLeituraPreco LerPreco(qint64 &valor) const;

    TRegistrosCadastro<TServico> FServicos;
    int FIndice = -1;
    QString FBusca;
    QString FBuscaMaiuscula; // FBusca upper-cased by the Brazilian rules

    QLineEdit *edtNome;
    QLineEdit *edtPreco;
    QLineEdit *edtPreparacao;
    QLineEdit *edtIntervalo;
    QCheckBox *chkAtivo;
    QCheckBox *chkOnline;
    QLineEdit *edtDuracaoOnline;
};
