#include "forms/Mod_ListaEspera.h"

#include "core/CamposTexto.h"
#include "core/FiltroProfissional.h"
#include "core/RegrasCadastro.h"
#include "core/Relogio.h"
#include "forms/ExibirMensagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Starts disabled to match its check box, which starts unticked. The toggled signal comes only
// when a tick changes, so a date left enabled here would stay editable beside an unticked box.
QDateEdit *CriarData(QWidget *dono, const char *nome)
{
    auto *data = new QDateEdit(dono);
    data->setObjectName(QLatin1String(nome));
    data->setCalendarPopup(true);
    data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    data->setEnabled(false);
    return data;
}

} // namespace

TfEntradaEspera::TfEntradaEspera(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("TfEntradaEspera"));
    if (dono)
        setFont(dono->font());

    cboCliente = new QComboBox(this);
    cboCliente->setObjectName(QStringLiteral("cboCliente"));
    cboServico = new QComboBox(this);
    cboServico->setObjectName(QStringLiteral("cboServico"));
    cboProfissional = new QComboBox(this);
    cboProfissional->setObjectName(QStringLiteral("cboProfissional"));
    connect(cboServico, &QComboBox::currentIndexChanged, this, &TfEntradaEspera::ListarProfissionais);
    edtDuracao = new QSpinBox(this);
    edtDuracao->setObjectName(QStringLiteral("edtDuracao"));
    edtDuracao->setRange(1, MaximoDuracaoEspera);
    edtDuracao->setSuffix(QStringLiteral(" min"));

    auto *dias = new QHBoxLayout;
    for (int dia = 1; dia <= 7; ++dia) {
        chkDias[dia] = new QCheckBox(NomeDiaSemana[dia], this);
        chkDias[dia]->setObjectName(QStringLiteral("chkDia%1").arg(dia));
        dias->addWidget(chkDias[dia]);
    }
    dias->addStretch();

    cboPeriodo = new QComboBox(this);
    cboPeriodo->setObjectName(QStringLiteral("cboPeriodo"));
    for (const QString &periodo : TextoPeriodoEspera)
        cboPeriodo->addItem(periodo);

    chkDe = new QCheckBox(QStringLiteral("A partir de"), this);
    chkDe->setObjectName(QStringLiteral("chkDe"));
    dtpDe = CriarData(this, "dtpDe");
    chkAte = new QCheckBox(QStringLiteral("Até"), this);
    chkAte->setObjectName(QStringLiteral("chkAte"));
    dtpAte = CriarData(this, "dtpAte");
    connect(chkDe, &QCheckBox::toggled, dtpDe, &QWidget::setEnabled);
    connect(chkAte, &QCheckBox::toggled, dtpAte, &QWidget::setEnabled);
    auto *datas = new QHBoxLayout;
    datas->addWidget(chkDe);
    datas->addWidget(dtpDe);
    datas->addSpacing(12);
    datas->addWidget(chkAte);
    datas->addWidget(dtpAte);
    datas->addStretch();

    edtObservacao = new QLineEdit(this);
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    edtObservacao->setMaxLength(CamposTexto::ObservacaoEspera.Caracteres);

    auto *campos = new QFormLayout;
    FCampos = campos;
    campos->addRow(QStringLiteral("Cliente:"), cboCliente);
    campos->addRow(QStringLiteral("Serviço:"), cboServico);
    campos->addRow(QStringLiteral("Profissional:"), cboProfissional);
    campos->setRowVisible(cboProfissional, false);
    campos->addRow(QStringLiteral("Duração:"), edtDuracao);
    campos->addRow(QStringLiteral("Dias:"), dias);
    campos->addRow(QStringLiteral("Período:"), cboPeriodo);
    campos->addRow(QStringLiteral("Datas:"), datas);
    campos->addRow(QStringLiteral("Observação:"), edtObservacao);

    auto *btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar->setDefault(true);
    connect(btnSalvar, &QPushButton::clicked, this, &QDialog::accept);
    auto *btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
}

void TfEntradaEspera::Preparar(const TEntradaEspera &entrada, const TClientes &clientes, const TServicos &servicos,
                               const TProfissionais &profissionais)
{
    FEntrada = entrada;
    FProfissionais = profissionais;
    FVariosProfissionais = VariosProfissionaisAtivos(profissionais);
    FCampos->setRowVisible(cboProfissional, FVariosProfissionais);
    setWindowTitle(entrada.ID == 0 ? QStringLiteral("Incluir na lista de espera")
                                   : QStringLiteral("Alterar entrada da lista de espera"));

    FClientes.clear();
    cboCliente->clear();
    for (const TCliente &c : clientes)
        if (OferecidoAoEscolher(c, entrada.IDCliente)) {
            FClientes.append(c);
            cboCliente->addItem(c.Nome + QStringLiteral(" — ") + c.Telefone);
        }
    int cliente = -1;
    for (int i = 0; i < FClientes.size(); ++i)
        if (FClientes[i].ID == entrada.IDCliente)
            cliente = i;
    cboCliente->setCurrentIndex(cliente);

    FServicos.clear();
    cboServico->clear();
    for (const TServico &s : servicos)
        if (OferecidoAoEscolher(s, entrada.IDServico)) {
            FServicos.append(s);
            cboServico->addItem(s.Nome);
        }
    int servico = -1;
    for (int i = 0; i < FServicos.size(); ++i)
        if (FServicos[i].ID == entrada.IDServico)
            servico = i;
    cboServico->setCurrentIndex(servico);
    cboProfissional->clear(); // the entry's own choice, not one left from before
    ListarProfissionais();

    edtDuracao->setValue(entrada.Duracao);
    for (int dia = 1; dia <= 7; ++dia)
        chkDias[dia]->setChecked(ContemDia(entrada.Dias, dia));
    cboPeriodo->setCurrentIndex(entrada.Periodo);
    const QDate hoje = Relogio::Hoje();
    chkDe->setChecked(entrada.De.isValid());
    dtpDe->setDate(entrada.De.isValid() ? entrada.De : hoje);
    chkAte->setChecked(entrada.Ate.isValid());
    dtpAte->setDate(entrada.Ate.isValid() ? entrada.Ate : hoje);
    edtObservacao->setText(entrada.Observacao);
    cboCliente->setFocus();
}

void TfEntradaEspera::ListarProfissionais()
{
    if (!FVariosProfissionais)
        return;
    const qint32 escolhido =
        cboProfissional->count() > 0 ? cboProfissional->currentData().toInt() : FEntrada.IdProfissional;
    const int servico = cboServico->currentIndex();
    TProfissionais oferecidos =
        servico < 0 ? TProfissionais{} : ProfissionaisDoServico(FProfissionais, FServicos, FServicos[servico].Nome);
    // The entry's own professional stays offered while it performs the service, active or not.
    if (const TProfissional *proprio = ProfissionalDe(FProfissionais, FEntrada.IdProfissional);
        proprio && !ProfissionalDe(oferecidos, proprio->ID)
        && (servico < 0 || RealizaServico(*proprio, FServicos, FServicos[servico].Nome)))
        oferecidos.append(*proprio);
    cboProfissional->clear();
    cboProfissional->addItem(QStringLiteral("Qualquer profissional"), 0);
    for (const TProfissional &p : std::as_const(oferecidos))
        cboProfissional->addItem(p.Nome, p.ID);
    cboProfissional->setCurrentIndex(std::max(0, cboProfissional->findData(escolhido)));
}

QString TfEntradaEspera::Conferir()
{
    if (cboCliente->currentIndex() < 0) {
        cboCliente->setFocus();
        return QStringLiteral("Escolha o cliente que espera por um horário.");
    }
    if (cboServico->currentIndex() < 0) {
        cboServico->setFocus();
        return QStringLiteral("Escolha o serviço que o cliente espera.");
    }
    bool algumDia = false;
    for (int dia = 1; dia <= 7; ++dia)
        algumDia = algumDia || chkDias[dia]->isChecked();
    if (!algumDia) {
        chkDias[1]->setFocus();
        return QStringLiteral("Marque ao menos um dia da semana em que o cliente pode vir.");
    }
    TEntradaEspera prazo;
    prazo.De = chkDe->isChecked() ? dtpDe->date() : QDate();
    prazo.Ate = chkAte->isChecked() ? dtpAte->date() : QDate();
    if (!PrazoEsperaValido(prazo)) {
        dtpAte->setFocus();
        return QStringLiteral("A data final não pode ser anterior à data inicial.");
    }
    if (const QString excesso = ExcessoNoCampo(edtObservacao->text(), CamposTexto::ObservacaoEspera);
        !excesso.isEmpty()) {
        edtObservacao->setFocus();
        return excesso;
    }
    return QString();
}

void TfEntradaEspera::done(int resultado)
{
    if (resultado == QDialog::Accepted) {
        if (const QString motivo = Conferir(); !motivo.isEmpty()) {
            ExibirMensagem(this, motivo, mtAviso, mbOK);
            return;
        }
        const TCliente &cliente = FClientes[cboCliente->currentIndex()];
        const TServico &servico = FServicos[cboServico->currentIndex()];
        FEntrada.IDCliente = cliente.ID;
        FEntrada.Cliente = cliente.Nome;
        FEntrada.Telefone = cliente.Telefone;
        FEntrada.IDServico = servico.ID;
        FEntrada.Servico = servico.Nome;
        FEntrada.Duracao = edtDuracao->value();
        FEntrada.Dias = 0;
        for (int dia = 1; dia <= 7; ++dia)
            if (chkDias[dia]->isChecked())
                FEntrada.Dias |= DiaNoConjunto(dia);
        FEntrada.Periodo = TPeriodoEspera(cboPeriodo->currentIndex());
        FEntrada.De = chkDe->isChecked() ? dtpDe->date() : QDate();
        FEntrada.Ate = chkAte->isChecked() ? dtpAte->date() : QDate();
        FEntrada.Observacao = edtObservacao->text();
        // A book of one professional leaves the entry's choice as it was.
        if (FVariosProfissionais)
            FEntrada.IdProfissional = cboProfissional->currentData().toInt();
    }
    QDialog::done(resultado);
}
