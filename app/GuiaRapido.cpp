#include "app/GuiaRapido.h"

#include "forms/ExibirMensagem.h"

#include <QStringList>

void MostrarGuiaRapido(QWidget *dono)
{
    // The numbers are typed into the texts, so adding or moving a step means renumbering those
    // after it.
    const QStringList passos{
        QStringLiteral("1. Em Configurações > Dias e horários, defina seu expediente."),
        QStringLiteral("2. Cadastre clientes e serviços no menu Cadastros."),
        QStringLiteral("3. Escolha o dia e pressione F2 para agendar. Use F3 para localizar um cliente."),
        QStringLiteral("4. Na barra, escolha Editar, Remarcar, Concluir ou Cancelar serviço e confirme o agendamento "
                       "na lista."),
        QStringLiteral("5. Consulte os concluídos em Administrativo > Histórico."),
    };
    ExibirMensagem(dono, passos.join(u'\n'), mtInformacao, mbOK);
}
