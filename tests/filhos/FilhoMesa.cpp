// A desk for the tests of several desks on one server: the real storage
// layer, in a process of its own, on the run's private server.
//   quadrivo_filho_mesa reservar BANCO BIBLIOTECA DIA TENTATIVAS VAGAS SEMENTE PROFISSIONAIS
//       books TENTATIVAS times one of VAGAS 15-minute slots of DIA (from
//       07:00) for one of the first PROFISSIONAIS professionals of the
//       register, drawn with SEMENTE, from its memory of the book as read at the
//       start; per attempt "gravado MS", "conflito MS" (refused with the
//       conflict sentence) or "falha MS TEXTO"
//   quadrivo_filho_mesa editar BANCO BIBLIOTECA ID TENTATIVAS MESA
//       changes the service of appointment ID TENTATIVAS times, reading the
//       book again after each refusal; per attempt "aceita VERSAO TEXTO",
//       "recusada" or "falha TEXTO"
// BANCO is the database's path on the server's machine; the server's port and
// password come from the environment, as for every server test. It writes
// "pronto" once it has read the book; the test starts every desk's work at
// once by writing a line to their input.
#include "core/Agenda.h"
#include "core/ErroAgenda.h"
#include "storage/AgendaBanco.h"
#include "storage/EsquemaBanco.h"
#include "storage/ProfissionaisBanco.h"
#include "storage/firebird/FbBiblioteca.h"
#include "tests/apoio/ServidorDeTeste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void Linha(const QString &texto)
{
    std::fputs(texto.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

TAgenda Livro()
{
    TAgenda agenda([](TVisitas &visitas, TAlteracoes<TVisita> &alteracoes) { GravarAtendimentos(visitas, alteracoes); });
    TVisitas visitas;
    CarregarAtendimentos(visitas);
    agenda.Carregar(std::move(visitas));
    TProfissionais profissionais;
    CarregarProfissionais(profissionais);
    agenda.DefinirProfissionais(std::move(profissionais));
    return agenda;
}

void AguardarLargada()
{
    Linha(QStringLiteral("pronto"));
    std::string largada;
    std::getline(std::cin, largada);
}

void Reservar(const QDate &dia, int tentativas, int vagas, quint32 semente, int profissionais)
{
    TAgenda agenda = Livro();
    QRandomGenerator aleatorio(semente);
    AguardarLargada();
    for (int t = 0; t < tentativas; ++t) {
        const int inicio = 7 * 60 + int(aleatorio.bounded(vagas)) * 15;
        TVisita nova;
        nova.IdProfissional = agenda.Profissionais()[aleatorio.bounded(profissionais)].ID;
        nova.Cliente = QStringLiteral("Mesa %1").arg(semente);
        nova.Telefone = QStringLiteral("(11) 90000-0000");
        nova.Servico = QStringLiteral("Corrida");
        nova.Dia = dia;
        nova.Inicio = inicio;
        nova.Fim = inicio + 15;
        QElapsedTimer tempo;
        tempo.start();
        // The slots run past the hours: each goes in as an exception. A slot
        // this desk booked its own book refuses; one another desk took, the store.
        try {
            agenda.Criar(nova, true);
            Linha(QStringLiteral("gravado %1").arg(tempo.elapsed()));
        } catch (const ErroAgenda &erro) {
            Linha(erro.Mensagem().startsWith(QStringLiteral("Conflito com "))
                      ? QStringLiteral("conflito %1").arg(tempo.elapsed())
                      : QStringLiteral("falha %1 %2").arg(tempo.elapsed()).arg(erro.Mensagem().simplified()));
        }
    }
}

int Posicao(const TAgenda &agenda, qint32 id)
{
    for (int i = 0; i < agenda.Visitas().size(); ++i)
        if (agenda.Visitas()[i].ID == id)
            return i;
    throw ErroAgenda(QStringLiteral("O atendimento %1 não está no livro.").arg(id));
}

void Editar(qint32 id, int tentativas, int mesa)
{
    TAgenda agenda = Livro();
    AguardarLargada();
    for (int t = 0; t < tentativas; ++t) {
        const int i = Posicao(agenda, id);
        TVisita editada = agenda.Visitas()[i];
        editada.Servico = QStringLiteral("mesa %1 edição %2").arg(mesa).arg(t);
        try {
            agenda.Editar(i, editada);
            Linha(QStringLiteral("aceita %1 %2").arg(agenda.Visitas()[i].Versao).arg(editada.Servico));
        } catch (const ErroAgendaDesatualizada &) {
            Linha(QStringLiteral("recusada"));
            agenda = Livro();
        } catch (const ErroAgenda &erro) {
            Linha(QStringLiteral("falha %1").arg(erro.Mensagem()));
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    const QStringList args = aplicacao.arguments();
    if (args.size() < 7)
        return 2;
    try {
        AbrirBancoServidor(ServidorDeTeste::Alvo(args[2]), args[3]);
        if (args[1] == u"reservar" && args.size() == 9)
            Reservar(QDate::fromString(args[4], Qt::ISODate), args[5].toInt(), args[6].toInt(), args[7].toUInt(),
                     args[8].toInt());
        else if (args[1] == u"editar")
            Editar(args[4].toInt(), args[5].toInt(), args[6].toInt());
        else
            return 2;
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "%s\n", erro.what());
        return 1;
    }
    FbBiblioteca::EncerrarTodas();
    return 0;
}
