#pragma once

#include "storage/DM_Base.h"
#include "tests/apoio/ApresentadorFila.h"
#include "tests/apoio/BancoDeTeste.h"
#include "tests/apoio/FilhoPorNome.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

// Base of the tests of a register window: a real database whose starting
// rows are laid out once and put back before each test, and the window
// opened over it with message boxes going to a queued presenter.
// IniciarBanco from initTestCase, AbrirJanela from init, FecharJanela from
// cleanup, EncerrarBanco from cleanupTestCase.
template <typename TJanela>
class TJanelaDeCadastroDeTeste {
protected:
    // `tabela` is emptied, then `gravar` stores the starting rows.
    void IniciarBanco(const QString &tabela, const std::function<void()> &gravar)
    {
        FBanco = std::make_unique<BancoDeTeste>();
        FBanco->ExecutarIsql(QStringLiteral("DELETE FROM %1;").arg(tabela));
        FBanco->Abrir();
        gravar();
        FBanco->GuardarModelo();
    }

    // False when the window did not become active.
    bool AbrirJanela()
    {
        FApresentador = TApresentadorFila();
        FInstalado = std::make_unique<TApresentadorInstalado>(FApresentador);
        FBanco->RestaurarModelo();
        FJanela = std::make_unique<TJanela>(nullptr);
        FJanela->Preparar();
        FJanela->show();
        return QTest::qWaitForWindowActive(FJanela.get());
    }

    void FecharJanela()
    {
        FJanela.reset();
        FInstalado.reset();
    }

    void EncerrarBanco()
    {
        FBanco.reset();
        EncerrarBibliotecasCliente();
    }

    void Clicar(const char *botao) { Filho<QPushButton>(FJanela.get(), botao)->click(); }
    QLineEdit *Campo(const char *nome) { return Filho<QLineEdit>(FJanela.get(), nome); }

    std::unique_ptr<BancoDeTeste> FBanco;
    TApresentadorFila FApresentador;
    std::unique_ptr<TJanela> FJanela;

private:
    std::unique_ptr<TApresentadorInstalado> FInstalado;
};
