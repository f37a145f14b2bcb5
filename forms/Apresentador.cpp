#include "forms/Apresentador.h"

#include "core/Localidade.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QStandardPaths>
#include <QTreeView>
#include <QUrl>

namespace {

// Qt's own picker writes the modified dates in the machine's format ("15 Dec
// 2026" on a machine at the C locale); the program's dates are Brazilian.
class TDatasBrasileiras : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &indice, int papel) const override
    {
        constexpr int ColunaModificado = 3;
        const auto *arquivos = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (papel != Qt::DisplayRole || indice.column() != ColunaModificado || !arquivos)
            return QIdentityProxyModel::data(indice, papel);
        // The index belongs to this proxy, while lastModified accepts only the file model's own
        // indexes, hence the mapping.
        return LocalidadeBrasil().toString(arquivos->lastModified(mapToSource(indice)), QLocale::ShortFormat);
    }
};

// Runs a picker; where Qt draws it itself (no desktop picker), its dates are
// Brazilian and its columns as wide as their titles and values.
QString Escolher(QFileDialog &dialogo)
{
    // The dialog is the proxy's parent and so frees it.
    dialogo.setProxyModel(new TDatasBrasileiras(&dialogo));
    if (auto *lista = dialogo.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *cabecalho = lista->header();
        cabecalho->setStretchLastSection(false);
        cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Must follow the call without a section number, which sets every section and would undo
        // the stretch of column 0.
        cabecalho->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // An accepted dialog with an empty selection also gives an empty string, because value(0) does
    // not fail on an empty list.
    return dialogo.exec() == QDialog::Accepted ? dialogo.selectedFiles().value(0) : QString();
}

TApresentador *&Atual()
{
    // Function-local statics exist from the first call on, so the pointer is valid even while
    // other globals are being built. Returning it by reference lets the guard assign to it.
    static TApresentador real;
    static TApresentador *atual = &real;
    return atual;
}

} // namespace

int TApresentador::Mensagem(QWidget *dono, const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes)
{
    return MostrarCaixaDeMensagem(dono, texto, tipo, botoes);
}

int TApresentador::Escolha(QWidget *dono, const QString &texto, const QStringList &opcoes)
{
    return MostrarCaixaDeEscolha(dono, texto, opcoes);
}

QString TApresentador::EscolherPasta(QWidget *dono, const QString &titulo, const QString &pastaInicial)
{
    QFileDialog dialogo(dono, titulo, pastaInicial);
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOption(QFileDialog::ShowDirsOnly);
    return Escolher(dialogo);
}

QString TApresentador::EscolherArquivoParaSalvar(QWidget *dono, const QString &titulo, const QString &arquivoInicial,
                                                  const QString &filtro)
{
    // The picker takes folder and name apart: "/home/ana/Dados.pdf" opens "/home/ana" with
    // "Dados.pdf" filled in.
    QFileDialog dialogo(dono, titulo, QFileInfo(arquivoInicial).absolutePath(), filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.selectFile(QFileInfo(arquivoInicial).fileName());
    return Escolher(dialogo);
}

bool TApresentador::AbrirPasta(const QString &pasta)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pasta));
}

bool TApresentador::AbrirNavegador(const QUrl &endereco)
{
    return QDesktopServices::openUrl(endereco);
}

QString ArquivoEmDocumentos(const QString &nome)
{
    const QDir documentos(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return (documentos.exists() ? documentos : QDir::home()).filePath(nome);
}

TApresentador &Apresentador()
{
    return *Atual();
}

// The initialiser reads the current pointer before the body overwrites it.
TApresentadorInstalado::TApresentadorInstalado(TApresentador &substituto) : FAnterior(Atual())
{
    Atual() = &substituto;
}

TApresentadorInstalado::~TApresentadorInstalado()
{
    Atual() = FAnterior;
}
