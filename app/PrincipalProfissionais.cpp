#include "Principal.h"

#include "CaixaPintura.h"
#include "Cad_Profissionais.h"
#include "ColunasGrade.h"
#include "ErroAgenda.h"
#include "ExibirMensagem.h"
#include "ListaDia.h"
#include "ProfissionaisBanco.h"

#include <QComboBox>
#include <QHBoxLayout>

// The register of professionals the book checks each appointment against:
// with one, whose hours follow the company's, the book is as it always was.
void TfPrincipal::LerProfissionais()
{
    TProfissionais profissionais;
    CarregarProfissionais(profissionais);
    FAgenda.DefinirProfissionais(std::move(profissionais));
    ListarFiltroProfissional();
}

void TfPrincipal::AbrirProfissionais()
{
    TfProfissionais cadastro(this);
    try {
        cadastro.Preparar();
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, QStringLiteral("Não foi possível abrir o cadastro de profissionais.\r\n") + erro.Mensagem(),
                       mtErro, mbOK);
        return;
    }
    cadastro.exec();
    // Hours, days off and who is active may have changed.
    Ler([this] { LerProfissionais(); });
    Atualizar();
}

void TfPrincipal::CriarFiltroProfissional(QWidget *dono, QHBoxLayout *layout)
{
    cboFiltroProfissional = new QComboBox(dono);
    cboFiltroProfissional->setObjectName(QStringLiteral("cboFiltroProfissional"));
    cboFiltroProfissional->setMinimumWidth(200);
    cboFiltroProfissional->setToolTip(QStringLiteral("Profissional"));
    cboFiltroProfissional->hide();
    layout->addWidget(cboFiltroProfissional);
    connect(cboFiltroProfissional, &QComboBox::activated, this, [this] {
        FFiltroProfissional = cboFiltroProfissional->currentData().toInt();
        AtualizarGrade();
    });
}

void TfPrincipal::ListarFiltroProfissional()
{
    const TProfissionais ativos = FAgenda.ProfissionaisAtivos();
    if (!ProfissionalDe(ativos, FFiltroProfissional))
        FFiltroProfissional = 0;
    cboFiltroProfissional->clear();
    cboFiltroProfissional->addItem(QStringLiteral("Todos os profissionais"), 0);
    for (const TProfissional &p : ativos)
        cboFiltroProfissional->addItem(p.Nome, p.ID);
    cboFiltroProfissional->setCurrentIndex(cboFiltroProfissional->findData(FFiltroProfissional));
    cboFiltroProfissional->setVisible(ativos.size() > 1);
}

TColunasGrade TfPrincipal::ColunasDaGradeAtual() const
{
    return TColunasGrade(ColunasDaGrade(FAgenda, FFiltroProfissional), Quadro->width());
}

void TfPrincipal::ClicarColuna(const QPoint &ponto)
{
    const TColunasGrade colunas = ColunasDaGradeAtual();
    const qsizetype k = colunas.ColunaEm(ponto.x());
    if (k < 0)
        return;
    const int minuto = GradeDasColunas(FAgenda, colunas.Profissionais())
                           .MinutoEm(colunas.NaColuna(k, ponto), colunas.LarguraLocal());
    if (minuto < 0)
        return;
    const int linha = ItemNaGrade(ponto);
    Lista->SelecionarLinha(linha);
    const qint32 profissional = colunas.Profissional(k);
    const TDisponibilidade d = FAgenda.DisponibilidadeDe(profissional);
    if (linha >= 0 || !HorarioNoExpediente(d, minuto, minuto + 1, FAgenda.Dia()))
        return;
    const QList<int> doDia =
        PosicoesDoProfissional(FAgenda.Visitas(), FAgenda.Indice().Posicoes(FAgenda.Dia()), profissional);
    const TLacuna lacuna = AjustarLacuna(FAgenda.Visitas(), doDia, d, FAgenda.Dia(), minuto, FAgenda.Margens());
    AgendarProposta(FAgenda.Proposta(lacuna.Inicio, lacuna.Limite, profissional));
}
