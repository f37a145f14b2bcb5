#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// One client as the picker lists it.
struct TContatoSelecao {
    QString Nome;
    QString Telefone;
    int Faltas = 0; // no-shows in the last 12 months

    bool operator==(const TContatoSelecao &) const = default;
};

using TContatosSelecao = QList<TContatoSelecao>;

// Modal list of clients with a live search by name or telephone. The caller
// creates it, calls Selecionar once and destroys it.
class TfSelecionarCliente : public QDialog {
    Q_OBJECT

public:
    explicit TfSelecionarCliente(QWidget *dono);

    // Lists `Contatos` in the given order and lets the user take one. True
    // when a contact was taken (it is then in `Contato`); false when the
    // window was closed otherwise (`Contato` is then empty).
    bool Selecionar(const TContatosSelecao &Contatos, TContatoSelecao &Contato);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    class TFiltro;

    void Pesquisar();
    void IrParaPrimeiraLinha();
    void AtualizarAcoes();
    void Importar();
    bool Atalho(const QKeyEvent *tecla);

    QStandardItemModel *mtContatos;
    TFiltro *FFiltro;
    QLineEdit *edtPesquisa;
    QTableView *dbgConsulta;
    QPushButton *btnImportar;
    QPushButton *btnFechar;
};
