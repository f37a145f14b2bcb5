#include "bench/PisoBanco.h"

#include "storage/DM_Base.h"

#include <cstring>

using namespace Firebird;

IAttachment *AnexarNoPiso(FbBiblioteca &biblioteca, ThrowStatusWrapper *st)
{
    IXpbBuilder *dpb = biblioteca.Util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(st, isc_dpb_lc_ctype, "UTF8");
    IAttachment *anexo = biblioteca.Provedor()->attachDatabase(
        st, DM_Base().Banco().toUtf8().constData(), dpb->getBufferLength(st), dpb->getBuffer(st));
    // Only now, because attachDatabase reads the parameter buffer that the builder owns.
    dpb->dispose();
    return anexo;
}

TMensagemPiso::TMensagemPiso(IStatement *comando, ThrowStatusWrapper *st) : FEntrada(comando->getInputMetadata(st))
{
    const unsigned campos = FEntrada->getCount(st);
    for (unsigned i = 0; i < campos; ++i) {
        FDeslocamento.push_back(FEntrada->getOffset(st, i));
        FNulo.push_back(FEntrada->getNullOffset(st, i));
    }
    FDados.assign(FEntrada->getMessageLength(st), 0);
}

TMensagemPiso::~TMensagemPiso()
{
    FEntrada->release();
}

void TMensagemPiso::Gravar(unsigned campo, const void *valor, size_t tamanho, bool presente)
{
    std::memcpy(&FDados[FDeslocamento[campo]], valor, tamanho);
    // Firebird reads 0 as present and -1 as NULL; the value's bytes are copied either way.
    const short nulo = presente ? 0 : -1;
    std::memcpy(&FDados[FNulo[campo]], &nulo, sizeof nulo);
}

void TMensagemPiso::Texto(unsigned campo, const QString &valor)
{
    // VARCHAR: two bytes of length, then the text.
    const QByteArray utf8 = valor.toUtf8();
    // Counts UTF-8 bytes, not characters: "São" gives 4.
    const unsigned short tamanho = static_cast<unsigned short>(utf8.size());
    std::memcpy(&FDados[FDeslocamento[campo] + 2], utf8.constData(), tamanho);
    Gravar(campo, &tamanho, sizeof tamanho, true);
}

void TMensagemPiso::Inteiro(unsigned campo, qint32 valor, bool presente)
{
    Gravar(campo, &valor, sizeof valor, presente);
}

void TMensagemPiso::Pequeno(unsigned campo, qint16 valor)
{
    Gravar(campo, &valor, sizeof valor, true);
}

void TMensagemPiso::Data(unsigned campo, ISC_DATE valor)
{
    Gravar(campo, &valor, sizeof valor, true);
}
