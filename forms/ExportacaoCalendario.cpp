#include "ExportacaoCalendario.h"

#include "Apresentador.h"
#include "CalendarioIcs.h"
#include "ExibirMensagem.h"
#include "Relogio.h"

#include <QDir>

bool ExportarCalendario(QWidget *dono, const TVisitas &visitas, const QString &nomeSugerido,
                        const TEnderecoEmpresa &enderecoEmpresa, const QList<TSerie> &series)
{
    QString arquivo = Apresentador().EscolherArquivoParaSalvar(dono, QStringLiteral("Exportar para calendário"),
                                                               ArquivoEmDocumentos(nomeSugerido),
                                                               QStringLiteral("Calendário (*.ics)"));
    if (arquivo.isEmpty())
        return false;
    if (!arquivo.endsWith(QStringLiteral(".ics"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".ics");
    try {
        // Appointments at the premises take the company's address as their place.
        const QString endereco = enderecoEmpresa ? enderecoEmpresa().trimmed() : QString();
        GravarCalendarioIcs(arquivo, visitas, {Relogio::Agora(), endereco, series});
    } catch (const std::exception &erro) {
        ExibirMensagem(dono, QStringLiteral("Não foi possível exportar para o calendário.\n")
                                 + QString::fromUtf8(erro.what()),
                       mtErro, mbOK);
        return false;
    }
    ExibirMensagem(dono, QStringLiteral("Calendário salvo em:\n") + QDir::toNativeSeparators(arquivo), mtInformacao,
                   mbOK);
    return true;
}

QString NomeCalendario(const TVisita &visita)
{
    return QStringLiteral("atendimento-%1-%2.ics")
        .arg(visita.Dia.toString(QStringLiteral("yyyy-MM-dd")), FormatarHora(visita.Inicio).remove(u':'));
}
