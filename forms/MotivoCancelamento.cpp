#include "forms/MotivoCancelamento.h"

#include "core/CamposTexto.h"
#include "forms/BotaoDialogo.h"
#include "forms/CamposHelpers.h"
#include "forms/CorBGR.h"
#include "forms/ExibirMensagem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The 470 pixels of the window less a margin of 16 on each side.
constexpr int LarguraCampos = 438;

} // namespace

TfMotivoCancelamento::TfMotivoCancelamento(QWidget *dono, const QString &cliente) : QDialog(dono)
{
    setObjectName(QStringLiteral("TfMotivoCancelamento"));
    setWindowTitle(QStringLiteral("Cancelar atendimento"));
    SemBotaoPadrao(this);
    if (dono)
        setFont(dono->font());
    setFixedSize(470, 170);

    edtMotivo = CriarCampoTexto(this, QStringLiteral("&Motivo do cancelamento"), QString(), 16, 48, LarguraCampos);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    edtMotivo->setMaxLength(CamposTexto::MotivoCancelamento.Caracteres);

    lblAviso = new QLabel(this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setGeometry(16, 98, LarguraCampos, 20);
    TextoMarrom(lblAviso);

    auto *lblCliente = new QLabel(this);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    QFont negrito = font();
    negrito.setBold(true);
    lblCliente->setFont(negrito);
    // A name holding markup characters is shown as typed, not rendered.
    lblCliente->setTextFormat(Qt::PlainText);
    lblCliente->setGeometry(16, 12, LarguraCampos, QFontMetrics(negrito).height() + 2);
    // Measured with the label's own bold font, so a long name ends in an ellipsis instead of being
    // clipped.
    lblCliente->setText(QFontMetrics(negrito).elidedText(cliente, Qt::ElideRight, LarguraCampos));

    CriarBotao(this, QStringLiteral("&Confirmar cancelamento"), QStringLiteral("VAREK_SALVAR"), 162, 128, 184, mrOK)
        ->setObjectName(QStringLiteral("btnConfirmar"));
    CriarBotao(this, QStringLiteral("&Voltar"), QStringLiteral("VAREK_VOLTAR_ATENDIMENTO"), 354, 128, 100, mrCancelar)
        ->setObjectName(QStringLiteral("btnVoltar"));
    edtMotivo->setFocus();
}

bool TfMotivoCancelamento::Informar(QString &motivo)
{
    if (exec() != mrOK)
        return false;
    // Trimmed as in done, so the text returned is the one that passed the check; on false, motivo
    // keeps its old value.
    motivo = edtMotivo->text().trimmed();
    return true;
}

void TfMotivoCancelamento::done(int resultado)
{
    // Only a confirmation is checked: going back needs no reason.
    if (resultado == mrOK && edtMotivo->text().trimmed().isEmpty()) {
        lblAviso->setText(QStringLiteral("Informe o motivo para confirmar o cancelamento."));
        edtMotivo->setFocus();
        return;
    }
    QDialog::done(resultado);
}
