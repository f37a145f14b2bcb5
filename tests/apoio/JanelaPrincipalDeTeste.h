#pragma once

// What the main-window tests share: appointments and working hours to start
// from, finding a child by name, and a real database with the main window
// shown over it while message boxes go to a queued presenter.

#include "AgendaBanco.h"
#include "ApresentadorFila.h"
#include "BancoDeTeste.h"
#include "FbBiblioteca.h"
#include "Principal.h"
#include "Relogio.h"

#include <QtTest>
#include <memory>

inline int H(int horas, int minutos = 0)
{
    return horas * 60 + minutos;
}

inline TVisita VisitaDeTeste(const QString &cliente, const QDate &dia, int inicio, int fim,
                             TEstado estado = Agendado)
{
    TVisita v;
    v.Cliente = cliente;
    v.Telefone = QStringLiteral("(11) 5555-0000");
    v.Servico = QStringLiteral("Corte");
    v.TipoAtendimento = taEstabelecimento;
    v.Dia = dia;
    v.Inicio = inicio;
    v.Fim = fim;
    v.Estado = estado;
    return v;
}

// Monday to Friday, 08:00-17:00, break 12:00-13:00, 45 minutes, both places.
inline TDisponibilidade ExpedienteDeTeste(bool exibirConcluidos = true, int diasConcluidos = 7)
{
    TDisponibilidade d;
    d.Dias = 62;
    d.Abertura = H(8);
    d.Fechamento = H(17);
    d.Pausa = true;
    d.InicioPausa = H(12);
    d.FimPausa = H(13);
    d.Duracao = 45;
    d.ModoAtendimento = maAmbos;
    d.AtendimentoPreferido = taEstabelecimento;
    d.ExibirConcluidos = exibirConcluidos;
    d.DiasConcluidos = diasConcluidos;
    return d;
}

template <typename T>
T *Filho(const QObject *janela, const char *nome)
{
    T *filho = janela->findChild<T *>(QLatin1String(nome));
    if (!filho)
        qFatal("%s não encontrado", nome);
    return filho;
}

// Call Iniciar() from init(), Encerrar() from cleanup() and Finalizar() from
// cleanupTestCase().
class TJanelaPrincipalDeTeste {
public:
    TApresentadorFila Apresentador;
    std::unique_ptr<BancoDeTeste> Banco;

    void Iniciar()
    {
        Apresentador = TApresentadorFila();
        FInstalado = std::make_unique<TApresentadorInstalado>(Apresentador);
    }
    void Encerrar()
    {
        FInstalado.reset();
        Relogio::Liberar();
    }
    void Finalizar()
    {
        Banco.reset();
        FbBiblioteca::EncerrarTodas();
    }

    // A database holding only these appointments and working hours, today
    // being `hoje`, and the main window shown over it.
    std::unique_ptr<TfPrincipal> Abrir(const TVisitas &visitas, const QDate &hoje, const TDisponibilidade &d)
    {
        Relogio::Fixar(QDateTime(hoje, QTime(10, 0)));
        Banco = std::make_unique<BancoDeTeste>();
        Banco->ExecutarIsql(QStringLiteral("DELETE FROM MOD_ATENDIMENTOS;"));
        Banco->Abrir();
        GravarParametros(d, QString());
        TVisitas gravadas = visitas;
        if (!gravadas.isEmpty())
            GravarAtendimentos(gravadas);
        auto janela = std::make_unique<TfPrincipal>();
        janela->show();
        if (!QTest::qWaitForWindowExposed(janela.get()))
            qFatal("a janela principal não apareceu");
        return janela;
    }

private:
    std::unique_ptr<TApresentadorInstalado> FInstalado;
};
