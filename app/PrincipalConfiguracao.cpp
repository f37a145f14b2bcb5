// The main window's configuration commands: working days and hours,
// operational parameters, company data, appearance and the server.

#include "Principal.h"

#include "AgendaBanco.h"
#include "Aparencia.h"
#include "BrCodePix.h"
#include "CamposTexto.h"
#include "ArquivoConexao.h"
#include "Cfg_Operacional.h"
#include "Cfg_EnvioServidor.h"
#include "Cfg_Servidor.h"
#include "DM_Base.h"
#include "DiasHorarios.h"
#include "Enderecos.h"
#include "EntradaMultipla.h"
#include "ErroAgenda.h"
#include "EsquemaBanco.h"
#include "ExibirMensagem.h"
#include "Inicializacao.h"
#include "MenuAparencia.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

namespace {

// The limit is inclusive: with Caracteres at 40, a text counted as 40 fits and one counted as 41
// does not.
bool Cabe(const QString &texto, const TCampoTexto &campo)
{
    return ContarCaracteres(texto) <= campo.Caracteres;
}

// Why the company data typed cannot be kept; empty when they can. A PIX key
// is checked by building a payment code with it, which also needs the
// company's name and city.
QString RecusaDadosEmpresa(const QStringList &valores)
{
    namespace Campos = CamposTexto;
    // The positions are those of the list built in AbrirDadosEmpresa: 0 name, 1 address, 2
    // contact, 3 PIX key, 4 city. The key has no length test here; it is judged by the payment
    // code built below.
    if (!Cabe(valores[0], Campos::NomeFantasia) || !Cabe(valores[1], Campos::EnderecoEmpresa)
        || !Cabe(valores[2], Campos::ContatoEmpresa) || !Cabe(valores[4], Campos::CidadePix))
        return QStringLiteral("Use até %1 caracteres no nome, %2 no endereço, %3 no contato e %4 na cidade.")
            .arg(Campos::NomeFantasia.Caracteres)
            .arg(Campos::EnderecoEmpresa.Caracteres)
            .arg(Campos::ContatoEmpresa.Caracteres)
            .arg(Campos::CidadePix.Caracteres);
    // Without a key there is no code to build, so a blank name or city is not refused on PIX
    // grounds.
    if (valores[3].isEmpty())
        return {};
    try {
        // The result is dropped; all that matters is whether building it throws ErroAgenda, whose
        // message becomes the refusal.
        BrCodePix({.Chave = valores[3], .Recebedor = valores[0], .Cidade = valores[4]});
    } catch (const ErroAgenda &erro) {
        return erro.Mensagem();
    }
    return {};
}

} // namespace

void TfPrincipal::ConectarAcoesConfiguracao()
{
    connect(actConfiguracao, &QAction::triggered, this, &TfPrincipal::Configurar);
    connect(actParametrosOperacionais, &QAction::triggered, this, &TfPrincipal::ConfigurarOperacional);
}

bool TfPrincipal::GravarConfiguracao(const TDisponibilidade &c, const QString &pastaBackup)
{
    try {
        GravarParametros(c, pastaBackup);
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, QStringLiteral("Falha ao salvar a configuração. ") + erro.Mensagem(), mtErro, mbOK);
        return false;
    }
    FAgenda.DefinirDisponibilidade(c);
    TMargens margens = FAgenda.Margens();
    margens.Deslocamento = LimitarMargem(c.Deslocamento);
    FAgenda.DefinirMargens(std::move(margens));
    LerProfissionais();
    FBackup.DefinirPastaAdicional(pastaBackup);
    Atualizar();
    return true;
}

void TfPrincipal::Configurar()
{
    // This dialog stores through the callback while still open, and learns from the returned bool
    // whether it worked. It does not deal with the backup folder, so the current one is passed
    // back unchanged.
    TfDiasHorarios dialogo(this, FAgenda.Disponibilidade(), [this](const TDisponibilidade &c) {
        return GravarConfiguracao(c, FBackup.PastaAdicional());
    });
    dialogo.exec();
}

void TfPrincipal::ConfigurarOperacional()
{
    TfParametrosOperacionais dialogo(this, LerEnderecos(QCoreApplication::applicationDirPath()).Suporte);
    // Filled once, outside the loop: preparing it again after a failed store would overwrite what
    // the user typed. Cancelling ends the loop before GravarConfiguracao is reached.
    dialogo.Preparar(FAgenda.Disponibilidade(), FBackup.PastaAdicional());
    // After a failed store the same dialog comes back as the user left it.
    while (dialogo.exec() == mrOK && !GravarConfiguracao(dialogo.Configuracao, dialogo.PastaBackupAdicional)) {
    }
}

void TfPrincipal::AbrirDadosEmpresa()
{
    try {
        // A local copy: FEmpresa keeps its data until Gravar is called with values that passed the
        // checks.
        TDadosEmpresaAgenda empresa = FEmpresa.Dados();
        // The order must match the labels below, the indexes in RecusaDadosEmpresa and the
        // assignment back into empresa; a new field has to be added in all four places.
        QStringList valores{empresa.NomeFantasia, empresa.Endereco, empresa.Contato, empresa.ChavePix,
                            empresa.CidadePix};
        if (!PerguntarValores(this, QStringLiteral("Dados da empresa"),
                              {QStringLiteral("Nome fantasia"), QStringLiteral("Endereço"), QStringLiteral("Contato"),
                               QStringLiteral("Chave PIX"), QStringLiteral("Cidade (para o PIX)")},
                              valores))
            return;
        // Trimmed before the checks, so outer blanks do not count towards the limits and a key of
        // blanks only becomes empty, which means no PIX key.
        for (QString &valor : valores)
            valor = valor.trimmed();
        // Thrown rather than shown here, so a refusal shares the message below with failures to
        // read or store.
        if (const QString recusa = RecusaDadosEmpresa(valores); !recusa.isEmpty())
            throw ErroAgenda(recusa);
        empresa = {valores[0], valores[1], valores[2], valores[3], valores[4]};
        FEmpresa.Gravar(empresa);
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, QStringLiteral("Não foi possível concluir o cadastro da empresa. ") + erro.Mensagem(),
                       mtErro, mbOK);
    }
}

// Hands out a function instead of the text: the address is read when it is called, so a later
// change of the company data is seen. It holds this window's pointer and must not outlive it.
TEnderecoEmpresa TfPrincipal::EnderecoEmpresa()
{
    return [this] { return FEmpresa.Dados().Endereco; };
}

void TfPrincipal::MontarMenuAparencia(QMenu *menu)
{
    grpAparencia = MontarItensAparencia(menu, EstilosDisponiveis(), EstiloAtivo());
    connect(grpAparencia, &QActionGroup::triggered, this, &TfPrincipal::SelecionarAparencia);
}

void TfPrincipal::SelecionarAparencia(QAction *item)
{
    // The menu has already moved the check to the item clicked: whatever
    // happens short of a restart, it goes back to the running style.
    const QString ativo = EstiloAtivo();
    // Runs on every return below, errors included, until it is dismissed just before the restart.
    auto restaurar = qScopeGuard([this, ativo] { MarcarAparenciaAtiva(grpAparencia, ativo); });
    const int numero = item->data().toInt();
    try {
        if (!item->isEnabled())
            throw ErroAgenda(QStringLiteral("O estilo não está disponível nesta compilação."));
        // Choosing the running style again stores nothing and restarts nothing; the guard just
        // puts the check back.
        if (EstiloDoItem(numero).compare(ativo, Qt::CaseInsensitive) == 0)
            return;
        // A new appearance restarts the program.
        if (AguardarTrabalhos())
            return;
        // Reached only when AguardarTrabalhos returned false, so a change given up there leaves
        // the stored appearance alone. If storing throws, the program goes on in the old style.
        GravarAparencia(numero);
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, QStringLiteral("Não foi possível salvar a aparência. ") + erro.Mensagem(), mtAviso, mbOK);
        return;
    }
    restaurar.dismiss();
    SolicitarReinicio();
    close();
}

void TfPrincipal::ConectarServidor()
{
    const QString pasta = QCoreApplication::applicationDirPath();
    std::optional<TAlvoConexao> atual;
    try {
        atual = LerArquivoConexao(pasta);
    } catch (const ErroAgenda &) {
        // A damaged file is what this dialog replaces: it starts empty.
    }
    // Declared before the dialog because its test callback keeps a reference to this string.
    const QString biblioteca = DM_Base().BibliotecaCliente();
    TfConexaoServidor dialogo(this, pasta, atual,
                              [&biblioteca](const TAlvoConexao &alvo) { TestarServidor(alvo, biblioteca); });
    if (dialogo.exec() == mrOK)
        ReiniciarNoBanco(dialogo.Escolha);
}

void TfPrincipal::EnviarAoServidor()
{
    const QString banco = CaminhoBanco(), gbak = CaminhoGbak();
    TfEnvioServidor dialogo(this, [&](const TAlvoConexao &alvo, const TProgressoEnvio &progresso) {
        return EnviarBancoAoServidor(banco, gbak, alvo, progresso);
    });
    // An accepted dialog without a chosen server leaves the program on the database it is using.
    if (dialogo.exec() != mrOK || !dialogo.Escolha)
        return;
    try {
        // Written before the restart, since the new start is what takes up the choice; if writing
        // fails, the program stays open on the present database.
        GravarArquivoConexao(QCoreApplication::applicationDirPath(), *dialogo.Escolha);
    } catch (const ErroAgenda &erro) {
        ExibirMensagem(this, erro.Mensagem(), mtErro, mbOK);
        return;
    }
    ReiniciarNoBanco(dialogo.Escolha);
}

// The argument only picks the message, empty meaning the local database. Nothing is stored here,
// so the caller must have the choice settled beforehand.
void TfPrincipal::ReiniciarNoBanco(const std::optional<TAlvoConexao> &servidor)
{
    // The database in use changes only at a new start: the day's work,
    // the lock of the local file and the open windows all belong to the old one.
    ExibirMensagem(this,
                   servidor ? QStringLiteral("A Agenda vai reiniciar para usar o banco do servidor %1.")
                                  .arg(servidor->Descricao())
                            : QStringLiteral("A Agenda vai reiniciar para usar o banco local deste computador."),
                   mtInformacao, mbOK);
    if (AguardarTrabalhos())
        return;
    SolicitarReinicio();
    close();
}
