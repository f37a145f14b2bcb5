#pragma once

#include "core/ListaEspera.h"
#include "core/Profissional.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QTreeWidget;

// How the waiting list reaches the store; each may throw ErroAgenda.
struct TAcessoListaEspera {
    std::function<TListaEspera()> Carregar;
    // Stores a new entry (key 0) or rewrites one, giving a new one its key.
    std::function<void(TEntradaEspera &)> Gravar;
    std::function<void(qint32 id)> Excluir;
};

// Administrativo > "Lista de espera": the entries in order of entry, with
// Incluir, Alterar and Excluir. Each change is stored at once and the list
// read again, so it shows the registers' names and the store's entry times.
class TfListaEspera : public QDialog {
    Q_OBJECT

public:
    explicit TfListaEspera(QWidget *dono);

    // Reads the list; a new entry starts as `nova` (the working days and the
    // usual duration). "Modelo da oferta" edits the offer's template in
    // `arquivoModelo`. The editor offers the professionals of `profissionais`
    // (see TfEntradaEspera::Preparar). Throws ErroAgenda when the list cannot be read.
    void Preparar(TAcessoListaEspera acesso, const TClientes &clientes, const TServicos &servicos,
                  const TEntradaEspera &nova, const QString &arquivoModelo, const TProfissionais &profissionais = {});

    const TListaEspera &Lista() const { return FLista; }

private:
    void Listar(qint32 selecionar);
    void Incluir();
    void Alterar();
    void Excluir();
    // Edits `entrada` and stores it, telling the user when the store fails.
    void Editar(TEntradaEspera entrada);
    int IndiceSelecionado() const;

    TAcessoListaEspera FAcesso;
    TClientes FClientes;
    TServicos FServicos;
    TProfissionais FProfissionais;
    TEntradaEspera FNova;
    QString FArquivoModelo;
    TListaEspera FLista;

    QTreeWidget *lstEntradas;
    QPushButton *btnIncluir;
    QPushButton *btnAlterar;
    QPushButton *btnExcluir;
};

// "Seg, Qua, Sex": the weekdays of an entry, Monday first.
QString TextoDiasEspera(TDiasSemana dias);
