#include "app/ControladorPrivacidade.h"

#include "forms/Adm_RegistroTratamento.h"
#include "storage/RegistroTratamentoBanco.h"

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
