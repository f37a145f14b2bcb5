#include "PisoBanco.h"

#include "DM_Base.h"

using namespace Firebird;

IAttachment *AnexarNoPiso(FbBiblioteca &biblioteca, ThrowStatusWrapper *st)
{
    IXpbBuilder *dpb = biblioteca.Util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(st, isc_dpb_lc_ctype, "UTF8");
    IAttachment *anexo = biblioteca.Provedor()->attachDatabase(
        st, DM_Base().Banco().toUtf8().constData(), dpb->getBufferLength(st), dpb->getBuffer(st));
    dpb->dispose();
    return anexo;
}
