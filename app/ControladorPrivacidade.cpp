#include "ControladorPrivacidade.h"

#include "Adm_RegistroTratamento.h"
#include "RegistroTratamentoBanco.h"

TControladorPrivacidade::TControladorPrivacidade(TRelator relator, QObject *dono)
    : QObject(dono), FRelator(std::move(relator))
{
}

void TControladorPrivacidade::AbrirRegistroTratamento()
{
    TRegistroTratamento linhas;
    if (!FRelator.Executar([&] { linhas = CarregarRegistroTratamento(); },
                           QStringLiteral("Não foi possível ler o registro de tratamento de dados. ")))
        return;
    TfRegistroTratamento janela(FRelator.Dono(), std::move(linhas));
    janela.exec();
}
