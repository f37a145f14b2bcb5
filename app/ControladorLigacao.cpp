#include "app/ControladorLigacao.h"

#include "storage/AcompanhamentoMudancas.h"

#include <QApplication>

TControladorLigacao::TControladorLigacao(TAgenda &agenda, std::function<void()> lerConfiguracao, QObject *dono)
    : QObject(dono), FAgenda(agenda), FLerConfiguracao(std::move(lerConfiguracao))
{
}

TControladorLigacao::~TControladorLigacao() = default;

void TControladorLigacao::Iniciar()
{
    FAcompanhamento = std::make_unique<TAcompanhamentoMudancas>(
        [this](const TMudancas &mudancas) {
            bool mudou = false;
            // A service's margins change the free time as the parameters do.
            if (mudancas.Parametros || mudancas.Servicos) {
                FLerConfiguracao();
                mudou = true;
            }
            if (!mudancas.Dias.isEmpty())
                mudou = FAgenda.Renovar(mudancas.Dias) || mudou;
            if (mudou)
                emit AgendaMudou();
        },
        [this](TEstadoLigacao estado) { emit EstadoMudou(estado); });
    // A window open over the book may hold one of its appointments: the news
    // wait until it closes (the main window is then activated again).
    FAcompanhamento->DefinirEspera([] { return QApplication::activeModalWidget() != nullptr; });
    FAcompanhamento->Iniciar();
}

void TControladorLigacao::Verificar()
{
    if (FAcompanhamento)
        FAcompanhamento->Verificar();
}
