#include "app/ControladorConfiguracao.h"

#include "forms/Cfg_AgendamentoOnline.h"
#include "storage/AgendamentoOnlineBanco.h"

#include "app/Empresa.h"
#include "app/Enderecos.h"
#include "app/ExecucaoBackup.h"
#include "app/Inicializacao.h"
#include "app/MenuAparencia.h"
#include "core/ArquivoConexao.h"
#include "core/DadosEmpresa.h"
#include "core/ErroAgenda.h"
#include "forms/Aparencia.h"
#include "forms/Cfg_AgendamentoOnline.h"
#include "forms/Cfg_EnvioServidor.h"
#include "forms/Cfg_Operacional.h"
#include "forms/Cfg_Servidor.h"
#include "forms/DiasHorarios.h"
#include "forms/EntradaMultipla.h"
#include "forms/ExibirMensagem.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "storage/ProfissionaisBanco.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QScopeGuard>

void LerMargens(TAgenda &agenda)
{
    TServicos servicos;
    CarregarServicos(servicos);
    agenda.DefinirMargens(MargensDe(servicos, agenda.Disponibilidade()));
}

void LerProfissionais(TAgenda &agenda)
{
    TProfissionais profissionais;
    CarregarProfissionais(profissionais);
    agenda.DefinirProfissionais(std::move(profissionais));
}

TControladorConfiguracao::TControladorConfiguracao(TAgenda &agenda, TEmpresa &empresa, TExecucaoBackup &backup,
                                                   TRelator relator, std::function<bool()> aguardarTrabalhos,
                                                   QObject *dono)
    : QObject(dono), FAgenda(agenda), FEmpresa(empresa), FBackup(backup), FRelator(std::move(relator)),
      FAguardarTrabalhos(std::move(aguardarTrabalhos))
{
}

void TControladorConfiguracao::Ler()
{
    TDisponibilidade disponibilidade;
    QString pastaBackup;
    CarregarParametros(disponibilidade, pastaBackup);
    FAgenda.DefinirDisponibilidade(disponibilidade);
    FBackup.DefinirPastaAdicional(pastaBackup);
    LerMargens(FAgenda);
    LerProfissionais(FAgenda);
}

bool TControladorConfiguracao::Gravar(const TDisponibilidade &c, const QString &pastaBackup)
{
    try {
        GravarParametros(c, pastaBackup);
        // A book of one professional: their hours followed the company's.
        LerProfissionais(FAgenda);
    } catch (const ErroAgenda &erro) {
        FRelator.Erro(QStringLiteral("Falha ao salvar a configuração. "), erro.Mensagem());
        return false;
    }
    FAgenda.DefinirDisponibilidade(c);
    TMargens margens = FAgenda.Margens();
    margens.Deslocamento = LimitarMargem(c.Deslocamento);
    FAgenda.DefinirMargens(std::move(margens));
    FBackup.DefinirPastaAdicional(pastaBackup);
    emit Alterada();
    return true;
}

void TControladorConfiguracao::ConfigurarDiasHorarios()
{
    TfDiasHorarios dialogo(FRelator.Dono(), FAgenda.Disponibilidade(),
                           [this](const TDisponibilidade &c) { return Gravar(c, FBackup.PastaAdicional()); });
    dialogo.exec();
}

void TControladorConfiguracao::ConfigurarOperacional()
{
    TfParametrosOperacionais dialogo(FRelator.Dono(), LerEnderecos(QCoreApplication::applicationDirPath()).Suporte);
    dialogo.Preparar(FAgenda.Disponibilidade(), FBackup.PastaAdicional());
    // After a failed store the same dialog comes back as the user left it.
    while (dialogo.exec() == mrOK && !Gravar(dialogo.Configuracao, dialogo.PastaBackupAdicional)) {
    }
}

void TControladorConfiguracao::ConfigurarAgendamentoOnline()
{
    try {
        TfAgendamentoOnline dialogo(FRelator.Dono(), CarregarAgendamentoOnline());
        if (dialogo.exec() != QDialog::Accepted)
            return;
        GravarAgendamentoOnline(dialogo.Agendamento());
    } catch (const ErroAgenda &erro) {
        FRelator.Erro(QStringLiteral("Não foi possível gravar as configurações do agendamento online. "),
                      erro.Mensagem());
    }
}

void TControladorConfiguracao::AbrirDadosEmpresa()
{
    try {
        TDadosEmpresaAgenda empresa = FEmpresa.Dados();
        QStringList valores{empresa.NomeFantasia, empresa.Endereco, empresa.Contato, empresa.ChavePix,
                            empresa.CidadePix};
        if (!PerguntarValores(FRelator.Dono(), QStringLiteral("Dados da empresa"),
                              {QStringLiteral("Nome fantasia"), QStringLiteral("Endereço"), QStringLiteral("Contato"),
                               QStringLiteral("Chave PIX"), QStringLiteral("Cidade (para o PIX)")},
                              valores))
            return;
        for (QString &valor : valores)
            valor = valor.trimmed();
        empresa = {valores[0], valores[1], valores[2], valores[3], valores[4]};
        if (const QString recusa = RecusaDadosEmpresa({empresa.NomeFantasia, empresa.Endereco, empresa.Contato,
                                                       empresa.ChavePix, empresa.CidadePix});
            !recusa.isEmpty())
            throw ErroAgenda(recusa);
        FEmpresa.Gravar(empresa);
    } catch (const ErroAgenda &erro) {
        FRelator.Erro(QStringLiteral("Não foi possível concluir o cadastro da empresa. "), erro.Mensagem());
    }
}

void TControladorConfiguracao::SelecionarAparencia(QAction *item)
{
    // The menu has already moved the check to the item clicked: whatever
    // happens short of a restart, it goes back to the running style.
    const QString ativo = EstiloAtivo();
    auto restaurar = qScopeGuard([item, ativo] { MarcarAparenciaAtiva(item->actionGroup(), ativo); });
    const int numero = item->data().toInt();
    try {
        if (!item->isEnabled())
            throw ErroAgenda(QStringLiteral("O estilo não está disponível nesta compilação."));
        if (EstiloDoItem(numero).compare(ativo, Qt::CaseInsensitive) == 0)
            return;
        // A new appearance restarts the program.
        if (FAguardarTrabalhos())
            return;
        GravarAparencia(numero);
    } catch (const ErroAgenda &erro) {
        FRelator.Aviso(QStringLiteral("Não foi possível salvar a aparência. "), erro.Mensagem());
        return;
    }
    restaurar.dismiss();
    SolicitarReinicio();
    emit Encerrar();
}

void TControladorConfiguracao::ConectarServidor()
{
    const QString pasta = QCoreApplication::applicationDirPath();
    std::optional<TAlvoConexao> atual;
    try {
        atual = LerArquivoConexao(pasta);
    } catch (const ErroAgenda &) {
        // A damaged file is what this dialog replaces: it starts empty.
    }
    const QString biblioteca = DM_Base().BibliotecaCliente();
    TfConexaoServidor dialogo(FRelator.Dono(), pasta, atual,
                              [&biblioteca](const TAlvoConexao &alvo) { TestarServidor(alvo, biblioteca); });
    if (dialogo.exec() == mrOK)
        ReiniciarNoBanco(dialogo.Escolha);
}

void TControladorConfiguracao::EnviarAoServidor()
{
    const QString banco = CaminhoBanco(), gbak = CaminhoGbak();
    TfEnvioServidor dialogo(FRelator.Dono(), [&](const TAlvoConexao &alvo, const TProgressoEnvio &progresso) {
        return EnviarBancoAoServidor(banco, gbak, alvo, progresso);
    });
    if (dialogo.exec() != mrOK || !dialogo.Escolha)
        return;
    try {
        GravarArquivoConexao(QCoreApplication::applicationDirPath(), *dialogo.Escolha);
    } catch (const ErroAgenda &erro) {
        FRelator.Erro(erro.Mensagem());
        return;
    }
    ReiniciarNoBanco(dialogo.Escolha);
}

void TControladorConfiguracao::ReiniciarNoBanco(const std::optional<TAlvoConexao> &servidor)
{
    // The database in use changes only at a new start: the day's work,
    // the lock of the local file and the open windows all belong to the old one.
    FRelator.Informar(servidor ? QStringLiteral("A Agenda vai reiniciar para usar o banco do servidor %1.")
                                     .arg(servidor->Descricao())
                               : QStringLiteral("A Agenda vai reiniciar para usar o banco local deste computador."));
    if (FAguardarTrabalhos())
        return;
    SolicitarReinicio();
    emit Encerrar();
}
