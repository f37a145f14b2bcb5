#include "atualizacao/ControladorAtualizacao.h"

#include "atualizacao/FalhaInstalacao.h"
#include "atualizacao/PublicacaoAtualizacao.h"
#include "atualizacao/VersaoAtualizacao.h"
#include "core/ArquivoDuravel.h"
#include "core/CausaErro.h"
#include "core/ErroAgenda.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <optional>

namespace {

// A channel in the settings file replaces the default; a missing, empty or blank value falls back
// to it.
QString LerCanal(const QString &pastaPrograma, const QString &canalPadrao)
{
    const QSettings ajustes(QDir(pastaPrograma).filePath(QStringLiteral("Atualizacao.ini")), QSettings::IniFormat);
    const QString canal = ajustes.value(QStringLiteral("Atualizacao/Canal")).toString().trimmed();
    return canal.isEmpty() ? canalPadrao : canal;
}

// Takes the file mover's note away (best effort: the disk may refuse that
// too): the errno it holds (0 when unreadable), or nothing when there is none.
std::optional<int> RetirarNota(const QString &nota)
{
    if (!QFile::exists(nota))
        return std::nullopt;
    int erro = 0;
    try {
        erro = std::max(LerArquivo(nota, 32).trimmed().toInt(), 0);
    } catch (const ErroArquivo &) {
    }
    // Something else under the note's name (a folder) goes as well. A note
    // that cannot be removed is told no more: it would be at every start.
    if (QFileInfo(nota).isDir() && !QFileInfo(nota).isSymLink())
        QDir(nota).removeRecursively();
    else
        QFile::remove(nota);
    if (QFileInfo::exists(nota))
        return std::nullopt;
    return erro;
}

} // namespace

TControladorAtualizacao::TControladorAtualizacao(const TAmbienteAtualizacao &ambiente, QObject *dono) : QObject(dono)
{
    const QString canal = LerCanal(ambiente.PastaPrograma, ambiente.Instalacao.CanalPadrao);
    const QString &prefixo = ambiente.Instalacao.PrefixoOficial;
    // An empty official prefix turns updates off. Returning here leaves the component uncreated
    // and the timer stopped, so no automatic check follows.
    if (prefixo.isEmpty() || !canal.startsWith(prefixo, Qt::CaseInsensitive) || ambiente.Versao.isEmpty() ||
        ambiente.ArquivoPrograma.compare(NomeProgramaAtualizacao(), Qt::CaseInsensitive) != 0)
        return;

    // The same path to which the component moves a verified program; a file here means an update
    // is waiting to be installed.
    FPendente = QDir(ambiente.PastaPrograma).filePath(QStringLiteral("tmp/") + ambiente.ArquivoPrograma);
    FComponente = new TEvAppUpdate(ambiente.PastaPrograma, ambiente.Instalacao.ChavePublica, this);
    // The component reads these by index, so the order is fixed: program file, running version,
    // channel, control file.
    FComponente->Params = {ambiente.ArquivoPrograma, ambiente.Versao, canal, NomeControleAtualizacao()};
    FComponente->LimiteRedeMs = ambiente.Instalacao.LimiteRedeMs;
    connect(FComponente, &TEvAppUpdate::OnNewVersion, this,
            [this](TEvUpdateFlags, const QString &, const QString &versao, qint64, quint32, bool &continuar) {
                AoReceberVersao(versao, continuar);
            });
    connect(FComponente, &TEvAppUpdate::OnAppIsUpdated, this, [this] {
        // Read before Terminar, which sets the state to eaParado and would make an automatic check
        // look manual.
        const bool manual = FEstado != eaConsultaAutomatica;
        Terminar();
        emit VersaoEmDia(manual);
    });
    connect(FComponente, &TEvAppUpdate::OnError, this, [this] { AoFalhar(FComponente->ErroDeDisco()); });
    connect(FComponente, &TEvAppUpdate::OnRequestLogout, this, [this] {
        // Nothing runs any more, and the program closes: the window's
        // commands stay as they are.
        FEstado = eaParado;
        emit Encerrar();
    });

    // Once per program start, a moment after the window shows.
    FPrimeiraConsulta.setSingleShot(true);
    FPrimeiraConsulta.setInterval(1200);
    connect(&FPrimeiraConsulta, &QTimer::timeout, this, [this] {
        // The user may have started a check within these 1200 ms; the automatic one is then
        // skipped, not postponed.
        if (!EmAndamento())
            Iniciar(eaConsultaAutomatica);
    });
    FPrimeiraConsulta.start();
}

QString TControladorAtualizacao::AguardarTermino() const
{
    // An empty text means nothing is running and there is no reason to wait.
    return EmAndamento() ? QStringLiteral("Aguarde a consulta ou o download da atualização terminar.") : QString();
}

void TControladorAtualizacao::Consultar(bool baixar)
{
    // A request made while updates are disabled or a check is running is dropped without a signal.
    if (Habilitado() && !EmAndamento())
        Iniciar(baixar ? eaConsultaParaBaixar : eaConsultaManual);
}

QString TControladorAtualizacao::MensagemFalha(int erroDisco)
{
    return erroDisco ? QStringLiteral("Não foi possível gravar a atualização na pasta do programa: %1.")
                           .arg(CausaDoErro(erroDisco))
                     : QStringLiteral("Não foi possível concluir a atualização. Tente novamente mais tarde.");
}

QString TControladorAtualizacao::MensagemInstalacaoFalhou(int erro)
{
    return erro ? QStringLiteral("A atualização baixada não pôde ser instalada: %1.").arg(CausaDoErro(erro))
                : QStringLiteral("A atualização baixada não pôde ser instalada.");
}

void TControladorAtualizacao::Iniciar(TEstado estado)
{
    // The exchange makes the note be looked for once per controller, on the first check of either
    // kind. Reporting it does not stop the check.
    if (!std::exchange(FNotaProcurada, true))
        if (const std::optional<int> erro = RetirarNota(FPendente + QLatin1StringView(SufixoFalhaInstalacao)))
            emit InstalacaoFalhou(*erro);
    // A waiting program takes the place of a new query: nothing is downloaded, and since the state
    // has not changed yet, no progress signal is sent.
    if (QFile::exists(FPendente)) {
        emit PendenteEncontrada(estado != eaConsultaAutomatica);
        return;
    }
    // Set before Execute, because AoFalhar ignores failures while the state is idle and the one
    // caught below would be lost.
    FEstado = estado;
    emit AndamentoMudou(true);
    try {
        FComponente->Execute();
    } catch (const ErroAgenda &) {
        AoFalhar(0);
    }
}

void TControladorAtualizacao::Terminar()
{
    FEstado = eaParado;
    emit AndamentoMudou(false);
}

void TControladorAtualizacao::AoReceberVersao(const QString &versao, bool &continuar)
{
    // Runs inside the component's emit, so the value left in `continuar` decides whether the
    // download starts. For a newer version, eaConsultaParaBaixar goes on to download, while
    // automatic and plain manual checks end here and just announce it.
    const bool manual = FEstado != eaConsultaAutomatica;
    const bool nova = VersaoMaisNova(versao, FComponente->GetCurrentVersion());
    continuar = nova && FEstado == eaConsultaParaBaixar;
    if (!nova) {
        Terminar();
        emit VersaoEmDia(manual);
        return;
    }
    // While it downloads the check goes on: it ends in Encerrar or in Falhou.
    if (!continuar)
        Terminar();
    emit NovaVersao(versao, continuar);
}

void TControladorAtualizacao::AoFalhar(int erroDisco)
{
    // A failure that comes when no check is running is ignored, so one check does not report its
    // end twice.
    if (!EmAndamento())
        return;
    const bool manual = FEstado != eaConsultaAutomatica;
    Terminar();
    emit Falhou(manual, erroDisco);
}
