#include "app/SobreVersoes.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// A raw string: line breaks and leading spaces reach the text box as typed, so indenting a line
// here would show on screen.
const char NotasDeVersao[] = R"(Versão 1.0.0

• Agenda do dia em grade de horários, com o expediente, o intervalo e os dias sem atendimento destacados.
• Novo agendamento pela tecla F2 ou com um clique no horário livre da grade, que já propõe início e fim no espaço disponível.
• Sugestão dos horários livres do dia para a duração escolhida, com aviso de conflito e de horário fora do expediente.
• Conclusão do atendimento com o registro do que foi feito e do horário real; cancelamento com o motivo.
• Calendário mensal com a quantidade de atendimentos pendentes em cada dia.
• Histórico de atendimentos por cliente, período e situação.
• Listagem do dia para visualizar, imprimir ou salvar em PDF, com os dados da empresa no cabeçalho.
• Cadastros de clientes, com municípios, e de serviços.
• Cópia de segurança do banco de dados, com segunda cópia opcional em outra pasta.
• Dez aparências à escolha e verificação de novas versões.)";

} // namespace

TfHistoricoVersoes::TfHistoricoVersoes(QWidget *dono)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("TfHistoricoVersoes"));
    setWindowTitle(QStringLiteral("Histórico de versões"));
    if (dono)
        setFont(dono->font());
    resize(560, 380);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);

    auto *texto = new QTextEdit(this);
    texto->setObjectName(QStringLiteral("memVersoes"));
    // Bullets and accented letters take more than one byte, so the bytes must be decoded as UTF-8,
    // not as Latin-1.
    texto->setPlainText(QString::fromUtf8(NotasDeVersao));
    texto->setReadOnly(true);
    layout->addWidget(texto, 1);

    auto *botoes = new QDialogButtonBox(this);
    // RejectRole raises rejected, so this button ends the dialog with the same result as Esc.
    QPushButton *fechar = botoes->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
    fechar->setCursor(Qt::PointingHandCursor);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botoes);
}
