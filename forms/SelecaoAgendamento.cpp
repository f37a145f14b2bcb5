#include "forms/SelecaoAgendamento.h"

#include "core/DataCurta.h"
#include "forms/BotaoDialogo.h"
#include "forms/CamposHelpers.h"
#include "forms/ExibirMensagem.h"
#include "forms/Icones.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Each entry carries the appointment's index plus one, so that no entry carries zero.
constexpr int DadoIndice = Qt::UserRole;

} // namespace

TSelecaoAgendamentoForm::TSelecaoAgendamentoForm(QWidget *dono, const QString &acao, int imagem, const QDate &dia)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("TSelecaoAgendamentoForm"));
    setWindowTitle(acao + QStringLiteral(" atendimento"));
    if (dono)
        setFont(dono->font());
    setFixedSize(610, 232);

    Opcoes = new QListWidget(this);
    Opcoes->setObjectName(QStringLiteral("Opcoes"));
    Opcoes->setGeometry(16, 44, 578, 132);
    Opcoes->setSelectionMode(QAbstractItemView::SingleSelection);
    // A long client or service is cut with an ellipsis rather than scrolled sideways.
    Opcoes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Opcoes->setTextElideMode(Qt::ElideRight);
    CriarRotulo(this, QStringLiteral("Escolha um agendamento de ") + DataCurta(dia), 16, 16)->setBuddy(Opcoes);

    // The conclude action keeps the glyph of the conclude buttons elsewhere;
    // the other actions show their tool bar image.
    const bool concluir = imagem == imConcluir;
    Continuar = CriarBotao(this, acao, concluir ? QStringLiteral("VAREK_CONCLUIR") : QString(), 332, 188, 125, mrOK);
    Continuar->setObjectName(QStringLiteral("Continuar"));
    if (!concluir)
        Continuar->setIcon(ImagemAcao(imagem));
    Continuar->setDefault(true);
    QPushButton *voltar =
        CriarBotao(this, QStringLiteral("Voltar"), QStringLiteral("VAREK_VOLTAR_ATENDIMENTO"), 469, 188, 125, mrCancelar);
    voltar->setObjectName(QStringLiteral("btnVoltar"));

    connect(Opcoes, &QListWidget::itemSelectionChanged, this, &TSelecaoAgendamentoForm::AtualizarAcao);
    connect(Opcoes, &QListWidget::itemDoubleClicked, this, &TSelecaoAgendamentoForm::ConfirmarOpcao);
    // The signal comes only with a change, so the state for the still empty list is set by hand:
    // Continuar starts disabled.
    AtualizarAcao();
    Opcoes->setFocus();
}

void TSelecaoAgendamentoForm::Adicionar(int indice, const TVisita &visita)
{
    const QString separador = QStringLiteral(" · ");
    auto *entrada = new QListWidgetItem(FormatarHora(visita.Inicio) + separador + visita.Cliente + separador
                                            + visita.Servico,
                                        Opcoes);
    // Index 4 is stored as 5, and Escolher takes the one off again.
    entrada->setData(DadoIndice, indice + 1);
}

void TSelecaoAgendamentoForm::Observar(const QString &observacao)
{
    auto *nota = new QLabel(observacao, this);
    nota->setObjectName(QStringLiteral("lblObservacao"));
    nota->setWordWrap(true);
    nota->setGeometry(16, 180, 304, 44);
}

int TSelecaoAgendamentoForm::Escolher(int selecionada)
{
    // With selecionada at -1 the value sought is 0, which no entry carries, so nothing is
    // preselected.
    for (int linha = 0; linha < Opcoes->count(); ++linha)
        if (Opcoes->item(linha)->data(DadoIndice).toInt() == selecionada + 1) {
            Opcoes->setCurrentRow(linha);
            break;
        }
    if (exec() != mrOK)
        return -1;
    const QList<QListWidgetItem *> escolhidas = Opcoes->selectedItems();
    // The selection is read, not the current item, since a list with focus can have a current row
    // that is not selected.
    return escolhidas.isEmpty() ? -1 : escolhidas.first()->data(DadoIndice).toInt() - 1;
}

void TSelecaoAgendamentoForm::AtualizarAcao()
{
    Continuar->setEnabled(!Opcoes->selectedItems().isEmpty());
}

void TSelecaoAgendamentoForm::ConfirmarOpcao(QListWidgetItem *item)
{
    // A Ctrl click can deselect the entry, and then the double click does nothing.
    if (item && item->isSelected())
        done(mrOK);
}
