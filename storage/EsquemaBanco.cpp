#include "EsquemaBanco.h"

#include "ArquivoDuravel.h"
#include "DM_Base.h"
#include "ErroAgenda.h"
#include "Relogio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int VersaoAtual = 4;

struct EstadoBanco {
    QString caminhoBanco;
    QString biblioteca;
    bool noServidor = false;
};

EstadoBanco &Estado()
{
    static EstadoBanco estado;
    return estado;
}

const QString TextoMarcador = QStringLiteral("Exemplo inicial da Agenda: ajustar datas.");

void VerificarEmbarcado(TConexao &conexao)
{
    TConsulta consulta = conexao.AbrirConsulta(QStringLiteral(
        "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
        "AND MON$REMOTE_PROTOCOL IS NOT NULL"));
    if (consulta.Proxima() && consulta.Inteiro(0) != 0)
        throw ErroAgenda(QStringLiteral("A Quadrivo requer o Firebird Embedded local."));
}

// With forced writes the engine opens the file for synchronous writes, so a
// page write that fails (a full disk, a failing sector) fails the save that
// made it. Without them it leaves its pages to the system's cache and calls
// fsync only now and then, and it does not report a failing flush.
bool GravacaoForcada(TConexao &conexao)
{
    TConsulta consulta = conexao.AbrirConsulta(QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE"));
    return consulta.Proxima() && consulta.Inteiro(0) == 1;
}

// Versions this program can open: its own and the older ones it migrates.
bool VersaoConhecida(int versao)
{
    return versao > 0 && versao <= VersaoAtual;
}

int LerVersao(TConexao &conexao)
{
    TConsulta consulta = conexao.AbrirConsulta(QStringLiteral("SELECT MAX(VERSAO) FROM SIST_VERSAO_BANCO"));
    if (!consulta.Proxima() || consulta.Nulo(0))
        throw ErroAgenda(QStringLiteral("A tabela de versões do banco está vazia: não há versão do esquema para ler."));
    return int(consulta.Inteiro(0));
}

void RegistrarVersao(TConexao &conexao, int versao, const QString &descricao)
{
    TComando comando =
        conexao.Preparar(QStringLiteral("INSERT INTO SIST_VERSAO_BANCO (VERSAO, DESCRICAO) VALUES (%1, ?)").arg(versao));
    comando.Texto(0, descricao);
    comando.Executar();
}

// Brings an older file to the current version in one transaction: either
// every step is kept or the file stays as it was.
void Migrar(TConexao &conexao, int versao)
{
    TTransacaoEscopo transacao(conexao);
    if (versao < 2) {
        conexao.Executar(QStringLiteral(
            "CREATE TABLE CAD_EMPRESA (ID SMALLINT NOT NULL PRIMARY KEY CHECK (ID = 1), NOME_FANTASIA "
            "VARCHAR(120), ENDERECO VARCHAR(180), CONTATO VARCHAR(80))"));
        RegistrarVersao(conexao, 2, QStringLiteral("Dados da empresa"));
    }
    if (versao < 3) {
        conexao.Executar(QStringLiteral(
            "ALTER TABLE PARAM_OPER_SIST ADD PARAM_APARENCIA SMALLINT DEFAULT 2 NOT NULL CHECK (PARAM_APARENCIA "
            "BETWEEN 1 AND 10)"));
        RegistrarVersao(conexao, 3, QStringLiteral("Aparência do sistema"));
    }
    if (versao < 4) {
        // Several desks on one book: one row per day serialises the writers of that day.
        conexao.Executar(QStringLiteral("CREATE TABLE SIST_TRAVA_DIA (DIA DATE NOT NULL PRIMARY KEY)"));
        RegistrarVersao(conexao, 4, QStringLiteral("Vários computadores"));
    }
    transacao.Confirmar();
}

// Where a migration prepares its copy: beside the database, so the final
// rename stays on one file system.
QString CopiaDeMigracao(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    return info.dir().filePath(QStringLiteral(".%1.migracao").arg(info.fileName()));
}

// The migration changes metadata, and a process killed in the middle of a
// metadata change can leave the file unopenable for good. So the database is
// never migrated in place: a copy beside it is migrated, committed and
// detached, and only then renamed over the original. A kill at any moment
// leaves either the untouched original (and a stale copy, removed at the next
// start) or the complete migrated file.
void MigrarCopia(const QString &arquivo, int versao)
{
    const QString copia = CopiaDeMigracao(arquivo);
    try {
        CopiarArquivoDuravel(arquivo, copia);
        {
            std::unique_ptr<TConexao> conexao = DM_Base().AbrirConexao(copia);
            Migrar(*conexao, versao);
        }
        // The engine closes a file when its last attachment goes; renaming a
        // file it still held would leave its cached pages behind the new name.
        if (ArquivoAbertoNoProcesso(copia) || ArquivoAbertoNoProcesso(arquivo))
            throw ErroAgenda(QStringLiteral("O Firebird não liberou o banco ao fim da atualização do esquema."));
        SubstituirArquivo(copia, arquivo);
    } catch (...) {
        QFile::remove(copia);
        throw;
    }
}

} // namespace

bool BancoAberto()
{
    return !Estado().caminhoBanco.isEmpty();
}

QString CaminhoBanco()
{
    return Estado().caminhoBanco;
}

QString CaminhoGbak()
{
    return QFileInfo(Estado().biblioteca).absolutePath() + QStringLiteral("/gbak");
}

void AbrirBanco(const QString &arquivo, const QString &biblioteca)
{
    Estado().caminhoBanco.clear();
    Estado().noServidor = false;
    if (!QFileInfo::exists(arquivo))
        throw ErroAgenda(QStringLiteral("Base Firebird da Agenda não encontrada."));
    if (!QFileInfo::exists(biblioteca))
        throw ErroAgenda(QStringLiteral("Biblioteca Firebird Win32 não encontrada."));

    Estado().biblioteca = QFileInfo(biblioteca).absoluteFilePath();
    Estado().caminhoBanco = QFileInfo(arquivo).absoluteFilePath();
    try {
        // A database reached through a link is migrated where the file really
        // is, beside it: the link stays and keeps leading to it.
        const QString real = QFileInfo(Estado().caminhoBanco).canonicalFilePath();
        // Left behind by a migration that a crash interrupted: the original
        // beside it was never touched.
        const QString copiaAntiga = CopiaDeMigracao(real);
        if (QFileInfo::exists(copiaAntiga) && !QFile::remove(copiaAntiga))
            throw ErroAgenda(QStringLiteral("Não foi possível remover a cópia %1 de uma atualização interrompida.")
                                 .arg(QDir::toNativeSeparators(copiaAntiga)));
        DM_Base().ConfigurarFirebird(Estado().caminhoBanco, Estado().biblioteca);
        int versao = 0;
        bool gravacaoForcada = false;
        {
            std::unique_ptr<TConexao> conexao = NovaConexao();
            VerificarEmbarcado(*conexao);
            versao = LerVersao(*conexao);
            gravacaoForcada = GravacaoForcada(*conexao);
        }
        if (!gravacaoForcada)
            DM_Base().AbrirConexao(Estado().caminhoBanco, true);
        if (!VersaoConhecida(versao))
            throw ErroAgenda(QStringLiteral("Esta versão da Agenda requer um esquema de banco compatível."));
        if (versao < VersaoAtual)
            MigrarCopia(real, versao);
    } catch (...) {
        Estado().caminhoBanco.clear();
        throw;
    }
}

// A database on a server is shared by every desk and reached only through
// the server: the embedded-only check does not apply, and it cannot be copied
// from here to migrate a copy. It is migrated in place in one transaction
// instead. The server, not this process, holds the file: a desk killed in the
// middle drops its attachment and the server rolls the transaction back,
// leaving the database as it was.
void AbrirBancoServidor(const TAlvoConexao &alvo, const QString &biblioteca)
{
    Estado().caminhoBanco.clear();
    Estado().noServidor = false;
    if (!QFileInfo::exists(biblioteca))
        throw ErroAgenda(QStringLiteral("Biblioteca Firebird Win32 não encontrada."));
    Estado().biblioteca = QFileInfo(biblioteca).absoluteFilePath();
    DM_Base().ConfigurarServidor(alvo, Estado().biblioteca);
    std::unique_ptr<TConexao> conexao = NovaConexao();
    const int versao = LerVersao(*conexao);
    if (!VersaoConhecida(versao))
        throw ErroAgenda(QStringLiteral("Esta versão da Agenda requer um esquema de banco compatível."));
    if (versao < VersaoAtual)
        Migrar(*conexao, versao);
    Estado().caminhoBanco = alvo.CadeiaConexao();
    Estado().noServidor = true;
}

void TestarServidor(const TAlvoConexao &alvo, const QString &biblioteca)
{
    std::unique_ptr<TConexao> conexao = TfDM_Base::ConectarServidor(alvo, biblioteca);
    const int versao = LerVersao(*conexao);
    if (!VersaoConhecida(versao))
        throw ErroAgenda(QStringLiteral("O banco %1 do servidor não é de uma versão que esta Agenda possa usar.")
                             .arg(alvo.Banco));
}

bool BancoNoServidor()
{
    return Estado().noServidor;
}

void AplicarCargaInicial()
{
    QFile recurso(QStringLiteral(":/CARGA_INICIAL_AGENDA.sql"));
    if (!recurso.open(QIODevice::ReadOnly))
        throw ErroAgenda(QStringLiteral("O roteiro de carga inicial da Agenda não está no programa."));

    std::unique_ptr<TConexao> conexao = NovaConexao();
    {
        // The delivered examples are the book's first rows, and the marker
        // leaves them at the first start: looking at the first keys only keeps
        // every later start from reading the whole history.
        TComando contagem = conexao->Preparar(QStringLiteral(
            "SELECT COUNT(*) FROM (SELECT FIRST 100 RELATO FROM MOD_ATENDIMENTOS ORDER BY ID) PRIMEIROS "
            "WHERE PRIMEIROS.RELATO = ?"));
        contagem.Texto(0, TextoMarcador);
        TConsulta consulta = contagem.Abrir();
        if (!consulta.Proxima() || consulta.Inteiro(0) == 0)
            return;
    }

    TTransacaoEscopo transacao(*conexao);
    TComando roteiro = conexao->Preparar(QString::fromUtf8(recurso.readAll()));
    roteiro.Data(0, Relogio::Hoje());
    roteiro.Executar();
    transacao.Confirmar();
}
