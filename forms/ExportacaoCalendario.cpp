#include "forms/ExportacaoCalendario.h"

#include "core/CalendarioIcs.h"
#include "core/Relogio.h"
#include "forms/ExibirMensagem.h"
#include "forms/ExportacaoArquivo.h"

bool ExportarCalendario(QWidget *dono, const TVisitas &visitas, const QString &nomeSugerido,
                        const TEnderecoEmpresa &enderecoEmpresa, const QList<TSerie> &series,
                        const QList<TSerie> &seriesDasOcorrencias, const TProfissionais &profissionais)
{
    static const TExportacao calendario{QStringLiteral("Exportar para calendário"), QStringLiteral("Calendário (*.ics)"),
                                        QStringLiteral(".ics"),
                                        QStringLiteral("Não foi possível exportar para o calendário."),
                                        QStringLiteral("Calendário salvo em:")};
    return ExportarArquivo(dono, calendario, nomeSugerido, [&](const QString &arquivo) {
        // Appointments at the premises take the company's address as their place.
        const QString endereco = enderecoEmpresa ? enderecoEmpresa().trimmed() : QString();
        GravarCalendarioIcs(arquivo, visitas,
                            {Relogio::Agora(), endereco, series, seriesDasOcorrencias, profissionais});
    });
}

bool ExportarAtendimento(QWidget *dono, const TVisita &visita, const TEnderecoEmpresa &enderecoEmpresa,
                         const TSeriesDaAgenda &series, const TProfissionais &profissionais)
{
    QList<TSerie> daOcorrencia;
    if (visita.Serie.Serie != 0 && series) {
        try {
            daOcorrencia = series();
        } catch (const std::exception &erro) {
            ExibirMensagem(dono,
                           QStringLiteral("Não foi possível ler as séries; o atendimento vai como evento próprio. ") +
                               QString::fromUtf8(erro.what()),
                           mtErro, mbOK);
        }
    }
    return ExportarCalendario(dono, {visita}, NomeCalendario(visita), enderecoEmpresa, {}, daOcorrencia, profissionais);
}

QString NomeCalendario(const TVisita &visita)
{
    // The colon is taken out of the time because Windows does not accept it in file names.
    return QStringLiteral("atendimento-%1-%2.ics")
        .arg(visita.Dia.toString(QStringLiteral("yyyy-MM-dd")), FormatarHora(visita.Inicio).remove(u':'));
}
