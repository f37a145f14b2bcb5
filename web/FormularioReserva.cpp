#include "web/FormularioReserva.h"

#include "core/CamposTexto.h"
#include "core/WhatsApp.h"

#include <algorithm>

TValidacaoReserva ValidarReserva(const TFormularioReserva &f)
{
    TValidacaoReserva v;
    v.Robo = !f.Isca.isEmpty();
    v.Nome = f.Nome.simplified();
    if (v.Nome.size() < 2)
        v.ErroNome = QStringLiteral("Informe seu nome.");
    else if (v.Nome.size() > CamposTexto::NomeCliente.Caracteres)
        v.ErroNome = QStringLiteral("O nome pode ter no máximo %1 caracteres.").arg(CamposTexto::NomeCliente.Caracteres);
    else if (std::any_of(v.Nome.cbegin(), v.Nome.cend(), [](QChar c) { return c.category() == QChar::Other_Control
                                                                               || c.category() == QChar::Other_Format; }))
        v.ErroNome = QStringLiteral("O nome tem caracteres que não podem ser usados.");
    const TCelular celular = LerCelular(f.Telefone);
    v.Telefone = celular.Nacional;
    v.ErroTelefone = celular.Motivo;
    return v;
}
