#include "storage/AcompanhamentoMudancas.h"

#include "core/ErroAgenda.h"
#include "storage/EsperaServidor.h"
#include "storage/RegistroMudancas.h"
#include "storage/VigiaMudancas.h"

#include <QTimer>

TAcompanhamentoMudancas::TAcompanhamentoMudancas(TAoMudar aoMudar, TAoLigar aoLigar)
    : FAoMudar(std::move(aoMudar)), FAoLigar(std::move(aoLigar))
{
    FLinha.setObjectName(QStringLiteral("AcompanhamentoMudancas"));
}

TAcompanhamentoMudancas::~TAcompanhamentoMudancas()
{
    if (!FVigia)
        return;
    // The vigil and its link go on their own thread, which then ends.
    QMetaObject::invokeMethod(FVigia, [vigia = FVigia] { delete vigia; }, Qt::BlockingQueuedConnection);
    FLinha.quit();
    FLinha.wait();
}

void TAcompanhamentoMudancas::Iniciar(bool comEventos, std::chrono::milliseconds intervalo)
{
    // A log the store does not give now is read whole at the first check
    // that succeeds: every day in it is then read again.
    TMarcoMudancas marco;
    try {
        marco.TomarNota(LerMudancas(0));
    } catch (const ErroAgenda &) {
    }
    FVigia = new TVigiaMudancas(
        std::move(marco),
        [this](const TMudancas &mudancas) {
            QMetaObject::invokeMethod(
                &FContexto,
                [this, mudancas] {
                    FPendentes.Juntar(mudancas);
                    Entregar();
                },
                Qt::QueuedConnection);
        },
        [this](TEstadoLigacao estado) {
            QMetaObject::invokeMethod(&FContexto, [this, estado] { Informar(estado); }, Qt::QueuedConnection);
        });
    FVigia->moveToThread(&FLinha);
    FLinha.start();
    QMetaObject::invokeMethod(FVigia, [vigia = FVigia, comEventos, intervalo] { vigia->Iniciar(comEventos, intervalo); },
                              Qt::QueuedConnection);
}

void TAcompanhamentoMudancas::Verificar()
{
    Entregar();
    if (FVigia)
        QMetaObject::invokeMethod(FVigia, [vigia = FVigia] { vigia->Verificar(); }, Qt::QueuedConnection);
}

void TAcompanhamentoMudancas::Entregar()
{
    if (FPendentes.Vazia() || (FEsperar && FEsperar()))
        return;
    // An operation of the window waits for the server meanwhile: the book
    // must not change under it; the news come right after it ends.
    if (EsperaServidor::EmEspera()) {
        QTimer::singleShot(50, &FContexto, [this] { Entregar(); });
        return;
    }
    const TMudancas mudancas = std::exchange(FPendentes, TMudancas{});
    try {
        FAoMudar(mudancas);
    } catch (const ErroAgenda &) {
        FPendentes.Juntar(mudancas);
    }
}

void TAcompanhamentoMudancas::Informar(TEstadoLigacao estado)
{
    if (estado == FEstado)
        return;
    FEstado = estado;
    if (FAoLigar)
        FAoLigar(estado);
}
