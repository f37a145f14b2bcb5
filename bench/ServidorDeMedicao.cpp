#include "bench/ServidorDeMedicao.h"

#include "storage/DM_Base.h"
#include "storage/EsquemaBanco.h"
#include "tests/apoio/ServidorDeTeste.h"

#include <QFileInfo>
#include <QProcess>

#include <cstdio>

TServidorDeMedicao::TServidorDeMedicao(const char *figura)
    : FBancoEmbarcado(DM_Base().Banco()), FBiblioteca(DM_Base().BibliotecaCliente())
{
    if (qEnvironmentVariable("QUADRIVO_SERVIDOR_PASTA").isEmpty()) {
        std::fprintf(stderr, "%s: sem servidor (scripts/bench.sh o inicia)\n", figura);
        return;
    }
    // A database of its own, which no attachment of this process holds.
    const QString banco = FPasta.filePath(QStringLiteral("Medicao.fdb"));
    QProcess criar;
    criar.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    criar.start(QStringLiteral(QUADRIVO_FONTE "/scripts/criar-banco.sh"),
                {banco, QFileInfo(FBiblioteca).absolutePath()});
    if (!criar.waitForFinished(-1) || criar.exitCode() != 0) {
        std::fprintf(stderr, "%s: não foi possível criar o banco\n", figura);
        return;
    }
    try {
        FAlvo = ServidorDeTeste::Alvo(banco);
        AbrirBancoServidor(FAlvo, FBiblioteca);
        FAberto = true;
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "%s: %s\n", figura, erro.what());
    }
}

TServidorDeMedicao::~TServidorDeMedicao()
{
    // Runs before FPasta deletes its folder, as members are destroyed after this body. An
    // exception leaving a destructor would end the program.
    try {
        AbrirBanco(FBancoEmbarcado, FBiblioteca);
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "não foi possível reabrir o banco local: %s\n", erro.what());
    }
}
