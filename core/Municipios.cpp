#include "core/Municipios.h"

#include "core/ErroAgenda.h"

#include <QFile>

namespace {

[[noreturn]] void CatalogoInvalido()
{
    throw ErroAgenda(QStringLiteral("Catálogo de municípios inválido."));
}

TMunicipio LerLinha(QStringView linha)
{
    const QList<QStringView> campos = linha.split(u'|');
    // A blank line splits into one empty field, so it is refused like any other malformed line.
    if (campos.size() != 3)
        CatalogoInvalido();
    bool numero = false;
    TMunicipio municipio;
    municipio.Codigo = campos[0].toInt(&numero);
    if (!numero)
        CatalogoInvalido();
    municipio.UF = campos[1].toString();
    municipio.Nome = campos[2].toString();
    return municipio;
}

} // namespace

TMunicipios CarregarMunicipios()
{
    QFile recurso(QStringLiteral(":/VAREK_MUNICIPIOS"));
    if (!recurso.open(QIODevice::ReadOnly))
        CatalogoInvalido();
    return LerMunicipios(recurso.readAll());
}

TMunicipios LerMunicipios(QByteArrayView texto)
{
    if (texto.startsWith("\xEF\xBB\xBF"))
        texto = texto.sliced(3);
    const QString conteudo = QString::fromUtf8(texto);
    TMunicipios municipios;
    // Lines end with CR LF, LF or CR; the end of the last line adds no empty line.
    qsizetype inicio = 0;
    while (inicio < conteudo.size()) {
        qsizetype fim = inicio;
        while (fim < conteudo.size() && conteudo[fim] != u'\r' && conteudo[fim] != u'\n')
            ++fim;
        TMunicipio municipio = LerLinha(QStringView(conteudo).sliced(inicio, fim - inicio));
        // Lookups are binary searches: a code out of order would hide entries.
        if (!municipios.isEmpty() && municipio.Codigo <= municipios.last().Codigo)
            CatalogoInvalido();
        municipios.append(std::move(municipio));
        // CR LF counts as one line end; taken as two, it would produce an empty line and reject
        // the catalogue. For "a", CR, LF, "b", `fim` moves from 1 to 2 and the next line starts at
        // 3.
        if (fim < conteudo.size() && conteudo[fim] == u'\r' && fim + 1 < conteudo.size() && conteudo[fim + 1] == u'\n')
            ++fim;
        inicio = fim + 1;
    }
    return municipios;
}

int LocalizarMunicipio(const TMunicipios &municipios, qint32 codigo)
{
    int baixo = 0;
    int alto = int(municipios.size()) - 1;
    while (baixo <= alto) {
        // Halving the distance rather than the sum keeps the arithmetic within int.
        const int meio = baixo + (alto - baixo) / 2;
        const qint32 atual = municipios[meio].Codigo;
        if (atual == codigo)
            return meio;
        if (atual < codigo)
            baixo = meio + 1;
        else
            alto = meio - 1;
    }
    return -1;
}
