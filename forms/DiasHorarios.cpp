#include "forms/DiasHorarios.h"

#include "forms/BotaoDialogo.h"
#include "forms/CamposHelpers.h"
#include "forms/CorBGR.h"
#include "forms/ExibirMensagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

QLineEdit *CampoHora(QWidget *dono, const char *nome, const QString &legenda, int minutos, int esquerda, int topo)
{
    QLineEdit *campo = CriarCampoTexto(dono, legenda, FormatarHora(minutos), esquerda, topo, 145);
    campo->setObjectName(QLatin1String(nome));
    return campo;
}

} // namespace

// Keeps two copies: FAnterior stays as received and is the base of each reading, while
// Configuracao takes the last reading that passed the checks.
TfDiasHorarios::TfDiasHorarios(QWidget *dono, const TDisponibilidade &disponibilidade, TGravar gravar)
    : QDialog(dono), Configuracao(disponibilidade), FAnterior(disponibilidade), FGravar(std::move(gravar))
{
    setObjectName(QStringLiteral("TfDiasHorarios"));
    setWindowTitle(QStringLiteral("Dias e horários"));
    if (dono)
        setFont(dono->font());
    setFixedSize(530, 370);
    const TDisponibilidade &s = Configuracao;

    CriarRotulo(this, QStringLiteral("Dias de trabalho"), 20, 16);
    // Days are numbered from 1 to 7, and the number also sets the column: day 1 starts at 70 - 50
    // = 20 and day 7 at 440, ending at 506 in a window 530 wide.
    for (int dia = 1; dia <= 7; ++dia) {
        chkDias[dia] = new QCheckBox(NomeDiaSemana[dia], this);
        chkDias[dia]->setObjectName(QStringLiteral("chkDia%1").arg(dia));
        chkDias[dia]->setGeometry(70 * dia - 50, 40, 66, 25);
        chkDias[dia]->setChecked(ContemDia(s.Dias, dia));
    }
    edtAbertura = CampoHora(this, "edtAbertura", QStringLiteral("Início (HH:MM)"), s.Abertura, 20, 78);
    edtFechamento = CampoHora(this, "edtFechamento", QStringLiteral("Fim (HH:MM)"), s.Fechamento, 181, 78);
    chkPausa = new QCheckBox(QStringLiteral("Considerar intervalo"), this);
    chkPausa->setObjectName(QStringLiteral("chkPausa"));
    chkPausa->setGeometry(20, 131, 180, 25);
    chkPausa->setChecked(s.Pausa);
    edtInicioPausa = CampoHora(this, "edtInicioPausa", QStringLiteral("Intervalo de (HH:MM)"), s.InicioPausa, 20, 160);
    edtFimPausa = CampoHora(this, "edtFimPausa", QStringLiteral("Até (HH:MM)"), s.FimPausa, 181, 160);

    edtDuracao =
        CriarCampoTexto(this, QStringLiteral("Duração sugerida (min)"), QString::number(s.Duracao), 20, 223, 160);
    edtDuracao->setObjectName(QStringLiteral("edtDuracao"));
    // Accepts an empty text as well, so LerCampos still tests the conversion.
    edtDuracao->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtDuracao));
    cboInicioSugestoes = new QComboBox(this);
    cboInicioSugestoes->setObjectName(QStringLiteral("cboInicioSugestoes"));
    cboInicioSugestoes->addItems({QStringLiteral("Horários seguidos"), QStringLiteral("Inícios na hora cheia")});
    cboInicioSugestoes->setGeometry(196, 244, 314, 25);
    // Index 1 stands for HoraCheia; LerCampos reads it back the same way, so the two items must
    // keep their order.
    cboInicioSugestoes->setCurrentIndex(s.HoraCheia ? 1 : 0);
    CriarRotulo(this, QStringLiteral("Início das sugestões"), 196, 223)->setBuddy(cboInicioSugestoes);

    lblAviso = new QLabel(this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setGeometry(20, 285, 490, 24);
    TextoMarrom(lblAviso);

    // Given mrOK, the code on which done() reads and saves the fields.
    QPushButton *salvar =
        CriarBotao(this, QStringLiteral("&Salvar"), QStringLiteral("VAREK_SALVAR"), 290, 321, 110, mrOK);
    salvar->setObjectName(QStringLiteral("btnSalvar"));
    salvar->setDefault(true);
    CriarBotao(this, QStringLiteral("&Voltar"), QStringLiteral("VAREK_VOLTAR_ATENDIMENTO"), 410, 321, 100, mrCancelar)
        ->setObjectName(QStringLiteral("btnVoltar"));
}

TfDiasHorarios::TfDiasHorarios(QWidget *dono, const QString &nome, const TDisponibilidade &disponibilidade,
                               TGravar gravar)
    : TfDiasHorarios(dono, disponibilidade, std::move(gravar))
{
    setWindowTitle(QStringLiteral("Dias e horários de %1").arg(nome));
    edtDuracao->setEnabled(false);
    cboInicioSugestoes->setEnabled(false);
}

bool TfDiasHorarios::LerCampos()
{
    // Read on a copy of the record given: a refused attempt leaves no half-read
    // value behind for the fields that are not read (the break without Pausa).
    TDisponibilidade s = FAnterior;
    // Cleared first because the loop only adds days: one that was unticked would otherwise remain
    // from the copied record.
    s.Dias = 0;
    for (int dia = 1; dia <= 7; ++dia)
        if (chkDias[dia]->isChecked())
            s.Dias |= DiaNoConjunto(dia);
    s.Pausa = chkPausa->isChecked();
    s.HoraCheia = cboInicioSugestoes->currentIndex() == 1;

    bool lido = LerHora(edtAbertura->text(), s.Abertura) && LerHora(edtFechamento->text(), s.Fechamento);
    bool numero = false;
    // Fails for an empty text or a number too large for an int, which refuses the whole reading
    // through `lido`.
    const int duracao = edtDuracao->text().toInt(&numero);
    lido = lido && numero;
    if (numero)
        s.Duracao = duracao;
    // Without a break its fields are not read: the stored break stays as it was.
    if (lido && s.Pausa)
        lido = LerHora(edtInicioPausa->text(), s.InicioPausa) && LerHora(edtFimPausa->text(), s.FimPausa);
    // The record is checked as a whole only once each text could be read. Configuracao is replaced
    // after that, so a refusal leaves its previous value.
    if (!lido || !DisponibilidadeValida(s))
        return false;
    Configuracao = s;
    return true;
}

// Returning before QDialog::done is what keeps the window open, with the typed values still in the
// fields.
void TfDiasHorarios::done(int resultado)
{
    if (resultado == mrOK) {
        if (!LerCampos()) {
            lblAviso->setText(QStringLiteral("Confira os dias, os horários, o intervalo e a duração."));
            return;
        }
        lblAviso->clear();
        // A false result means not saved. The warning label is already clear by then, and a new
        // attempt reads the fields again from FAnterior.
        if (!FGravar(Configuracao))
            return;
    }
    QDialog::done(resultado);
}
