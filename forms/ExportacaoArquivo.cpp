#include "forms/ExportacaoArquivo.h"

#include "forms/Apresentador.h"
#include "forms/ExibirMensagem.h"

#include <QDir>

bool ExportarArquivo(QWidget *dono, const TExportacao &exportacao, const QString &nomeSugerido,
                     const std::function<void(const QString &arquivo)> &gravar)
{
    QString arquivo = Apresentador().EscolherArquivoParaSalvar(dono, exportacao.Titulo, ArquivoEmDocumentos(nomeSugerido),
                                                               exportacao.Filtro);
    if (arquivo.isEmpty())
        return false;
    // Case is ignored: "lista.CSV" stays as it is, while "lista.txt" becomes "lista.txt.csv".
    if (!arquivo.endsWith(exportacao.Extensao, Qt::CaseInsensitive))
        arquivo += exportacao.Extensao;
    try {
        // Runs before this function returns, so `gravar` may capture the caller's locals by
        // reference.
        gravar(arquivo);
    } catch (const std::exception &erro) {
        ExibirMensagem(dono, exportacao.Falha + u'\n' + QString::fromUtf8(erro.what()), mtErro, mbOK);
        return false;
    }
    ExibirMensagem(dono, exportacao.Salvo + u'\n' + QDir::toNativeSeparators(arquivo), mtInformacao, mbOK);
    return true;
}

const TExportacao &ExportacaoPlanilha()
{
    // Built on the first call and kept until the program ends, so the reference stays valid.
    static const TExportacao planilha{QStringLiteral("Exportar CSV"), QStringLiteral("Planilha CSV (*.csv)"),
                                      QStringLiteral(".csv"), QStringLiteral("Não foi possível exportar a planilha."),
                                      QStringLiteral("Planilha salva em:")};
    return planilha;
}
