#include "PrimeiraTela.h"

#include "Agenda.h"
#include "AgendaBanco.h"
#include "DM_Base.h"
#include "EsquemaBanco.h"
#include "Relogio.h"

#include <system_error>

TPrimeiraTela LerPrimeiraTela()
{
    if (BancoNoServidor())
        return {};
    TPrimeiraTela primeiraTela;
    primeiraTela.Desde = TAgenda::InicioDaPrimeiraTela(Relogio::Hoje());
    // Used off the windows' thread: a connection that shows no wait cursor.
    primeiraTela.Conexao = NovaConexaoDeFundo();
    try {
        primeiraTela.Visitas =
            std::async(std::launch::async, [conexao = primeiraTela.Conexao.get(), desde = primeiraTela.Desde] {
                TVisitas visitas;
                CarregarAtendimentos(*conexao, visitas, desde);
                return visitas;
            });
    } catch (const std::system_error &) {
        return {};
    }
    return primeiraTela;
}
