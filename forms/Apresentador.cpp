#include "Apresentador.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QUrl>

namespace {

TApresentador *&Atual()
{
    static TApresentador real;
    static TApresentador *atual = &real;
    return atual;
}

} // namespace

int TApresentador::Mensagem(QWidget *dono, const QString &texto, TTipoMensagem tipo, TBotoesMensagem botoes)
{
    return MostrarCaixaDeMensagem(dono, texto, tipo, botoes);
}

QString TApresentador::EscolherPasta(QWidget *dono, const QString &titulo, const QString &pastaInicial)
{
    return QFileDialog::getExistingDirectory(dono, titulo, pastaInicial);
}

QString TApresentador::EscolherArquivoParaSalvar(QWidget *dono, const QString &titulo, const QString &arquivoInicial,
                                                  const QString &filtro)
{
    return QFileDialog::getSaveFileName(dono, titulo, arquivoInicial, filtro);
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

TApresentadorInstalado::TApresentadorInstalado(TApresentador &substituto) : FAnterior(Atual())
{
    Atual() = &substituto;
}

TApresentadorInstalado::~TApresentadorInstalado()
{
    Atual() = FAnterior;
}
