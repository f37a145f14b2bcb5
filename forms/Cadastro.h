#pragma once

#include "core/RegistrosCadastro.h"
#include "forms/ExibirMensagem.h"
#include "forms/TabelaCadastro.h"

#include <QDialog>
#include <QLineEdit>
#include <functional>

class QKeyEvent;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class TRealceDeFoco;

// The common register window: a consultation page (search box and read-only
// grid) and an editing page (the register's fields), switched without tabs;
// a footer with Novo, Editar, Excluir, Salvar and Fechar/Voltar; F2, F12,
// Esc and Enter-as-Tab; arrow and page keys that move the grid while the
// caret stays in the search box; the focused field highlighted; a red bold
// "X" in the deleted column; a confirmation before edits are dropped.
//
// A register gives its grid columns, fills in the five operations, sets its
// filter rule on Filtro() and builds its fields on pnlCampos (handing each
// to AdicionarCampo).
class TfCadastro : public QDialog {
    Q_OBJECT

public:
    // `colunas` are the grid's columns after the hidden Indice.
    TfCadastro(QWidget *dono, const QList<TColunaCadastro> &colunas);

    bool EmEdicao() const;

    // "X" for a deleted entry, else empty.
    static QString TextoExcluido(bool Excluido);
    // The name, plus " (inativo)" when the entry is neither active nor deleted.
    static QString NomeComSituacao(const QString &Nome, bool Ativo, bool Excluido);

protected:
    // Called after the switch to the editing page: clears the fields for a
    // new entry, or loads the entry of the grid's current row.
    virtual void PrepararEdicao(bool Novo) = 0;
    // True when leaving the editing page would lose something.
    virtual bool HaAlteracoes() = 0;
    // Validates, stores the whole register, refreshes the grid; shows its own
    // messages. True only when the entry was stored.
    virtual bool SalvarRegistro() = 0;
    // Runs one store step of the register; a failure is shown after
    // `introducao` and answers false.
    bool Gravar(const QString &introducao, const std::function<void()> &passo);
    // Marks the entry of the current row as deleted after asking.
    virtual void ExcluirRegistro() = 0;
    // Rebuilds the grid from the register and makes entry `indice` current.
    virtual void PreencherLista(int indice) = 0;

    // The two store steps every register shares: the entry edited as
    // `indice` (a new one when negative), shown afterwards with the search
    // cleared; and the deletion of the current row's entry after asking
    // "Excluir <nome> do cadastro de <cadastro>?". A failed store is shown
    // after `falha` and leaves the register as it was.
    template <typename TRegistro>
    bool SalvarEntrada(TRegistrosCadastro<TRegistro> &registros, qsizetype indice, const TRegistro &registro,
                       const QString &falha)
    {
        if (!Gravar(falha, [&] { indice = registros.Salvar(indice, registro); }))
            return false;
        edtPesquisa->clear();
        PreencherLista(int(indice));
        return true;
    }
    template <typename TRegistro>
    void ExcluirAtual(TRegistrosCadastro<TRegistro> &registros, const QString &cadastro, const QString &falha)
    {
        const int indice = IndiceAtual();
        if (indice < 0 || registros[indice].Excluido)
            return;
        if (ExibirMensagem(this, QStringLiteral("Excluir %1 do cadastro de %2?").arg(registros[indice].Nome, cadastro),
                           mtConfirmacao, mbSim | mbNao) != mrSim)
            return;
        if (Gravar(falha, [&] { registros.Excluir(indice); }))
            PreencherLista(indice);
    }
    // Restricts the grid to the rows matching `Texto` (trimmed; empty: all).
    virtual void AplicarFiltro(const QString &Texto) = 0;

    // Replaces the grid's rows, applies the search text and makes current the
    // row of record `indice`, or the first visible row when it is negative or
    // not visible.
    void PreencherTabela(QList<TLinhaCadastro> linhas, int indice);
    // Index of the record of the grid's current row; -1 without one.
    int IndiceAtual() const;
    // A field of the editing page: keys seen before it, highlighted on focus
    // when `realcar` is set.
    void AdicionarCampo(QWidget *campo, bool realcar);
    // Keeps `campo` at its distance from pnlCampos' right edge as the window
    // resizes: stretching it (`esticar`) or moving it along.
    void AncorarDireita(QWidget *campo, bool esticar);

    void MostrarConsulta();
    bool TemRegistroAtual() const;

    TTabelaCadastro *Tabela() const { return mtConsulta; }
    TFiltroCadastro *Filtro() const { return FFiltro; }

    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    QLineEdit *edtPesquisa;
    QTableView *dbgConsulta;
    QWidget *pnlCampos;

private:
    void Novo();
    void Editar();
    void Excluir();
    void Salvar();
    void Voltar();
    void Pesquisar();
    void DadosAlterados();
    bool Atalho(const QKeyEvent *tecla);
    bool AvancarCampo();
    bool ConfirmarDescarte();
    void MostrarEdicao();
    void MoverLinha(int passo);
    void TornarAtual(int linha);
    void AjustarAncorados();

    struct TAncora {
        QWidget *Campo;
        int Margem; // distance from pnlCampos' right edge
        bool Esticar;
    };

    TRealceDeFoco *FRealce; // lights the focused field
    QList<TAncora> FAncorados;
    TTabelaCadastro *mtConsulta;
    TFiltroCadastro *FFiltro;

    QWidget *pnlAcoesConsulta;
    QPushButton *btnNovo;
    QPushButton *btnEditar;
    QPushButton *btnExcluir;
    QPushButton *btnSalvar;
    QPushButton *btnFechar;
    QPushButton *btnVoltar;
    QStackedWidget *pagCadastro;
    QWidget *tsConsulta;
    QWidget *tsEdicao;
};
