#pragma once

// What the main-window tests share: appointments and working hours to start
// from, finding a child by name, and a real database with the main window
// shown over it while message boxes go to a queued presenter.

#include "app/Principal.h"
#include "core/Relogio.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"
#include "tests/apoio/VisitasDeTeste.h"

#include <QtTest>
#include <functional>
#include <memory>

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
        EncerrarBibliotecasCliente();
    }

    // A database holding only these appointments and working hours, today
    // being `hoje`, and the main window shown over it.
    // `preparar` stores more (a series) before the window reads the book.
    std::unique_ptr<TfPrincipal> Abrir(const TVisitas &visitas, const QDate &hoje, const TDisponibilidade &d,
                                       const std::function<void()> &preparar = {})
    {
        Relogio::Fixar(QDateTime(hoje, QTime(10, 0)));
        Banco = std::make_unique<BancoDeTeste>();
        Banco->ExecutarIsql(QStringLiteral("DELETE FROM MOD_ATENDIMENTOS;"));
        Banco->Abrir();
        GravarParametros(d, QString());
        TVisitas gravadas = visitas;
        if (!gravadas.isEmpty())
            GravarAtendimentos(gravadas);
        if (preparar)
            preparar();
        auto janela = std::make_unique<TfPrincipal>();
        janela->show();
        if (!QTest::qWaitForWindowExposed(janela.get()))
            qFatal("a janela principal não apareceu");
        return janela;
    }

private:
    std::unique_ptr<TApresentadorInstalado> FInstalado;
};
