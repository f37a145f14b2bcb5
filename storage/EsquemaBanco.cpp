#include "EsquemaBanco.h"

#include "ArquivoDuravel.h"
#include "DM_Base.h"
#include "PrazoChamadas.h"
#include "ErroAgenda.h"
#include "IdentidadeCliente.h"
#include "Relogio.h"
#include "TabelasVersionadas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

constexpr int VersaoAtual = 13;

// The program's roles on a server.
const QString PapelDono = QStringLiteral("QUADRIVO_DONO");
const QString PapelRecepcao = QStringLiteral("QUADRIVO_RECEPCAO");

// The tables of schema 6, when the roles came: that step grants on these
// only, as a file it migrates does not have the later ones yet.
const QStringList TabelasDaVersao6{
    QStringLiteral("SIST_VERSAO_BANCO"), QStringLiteral("CAD_CLIENTES"),      QStringLiteral("CAD_SERVICOS"),
    QStringLiteral("MOD_ATENDIMENTOS"),  QStringLiteral("PARAM_OPER_AGENDA"), QStringLiteral("PARAM_OPER_SIST"),
    QStringLiteral("CAD_EMPRESA"),       QStringLiteral("SIST_TRAVA_DIA"),    QStringLiteral("SIST_MUDANCA")};

struct EstadoBanco {
    QString caminhoBanco;
    QString biblioteca;
    bool noServidor = false;
    bool recepcao = false; // attached with the reception's role
    bool comPapel = false; // attached with one of the program's roles, not as the owner or SYSDBA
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

// The change log other desks follow: one row per changed day of the
// appointments (and one per register), numbered anew at every change, and an
// event posted at every commit that wrote one. One row per day keeps the log
// as small as the calendar; writers of the same day already wait for each
// other on the day's lock row, so they wait for its log row no longer.
void CriarRegistroDeMudancas(TConexao &conexao)
{
    conexao.Executar(QStringLiteral(
        "CREATE TABLE SIST_MUDANCA (TABELA CHAR(1) NOT NULL, DIA DATE NOT NULL, SEQUENCIA BIGINT NOT NULL, "
        "MOMENTO TIMESTAMP NOT NULL, CONSTRAINT PK_SIST_MUDANCA PRIMARY KEY (TABELA, DIA))"));
    conexao.Executar(QStringLiteral("CREATE SEQUENCE GEN_SIST_MUDANCA"));
    conexao.Executar(QStringLiteral(
        "CREATE PROCEDURE SIST_REGISTRAR_MUDANCA (TABELA CHAR(1), DIA DATE) AS BEGIN "
        "UPDATE OR INSERT INTO SIST_MUDANCA (TABELA, DIA, SEQUENCIA, MOMENTO) "
        "VALUES (:TABELA, :DIA, NEXT VALUE FOR GEN_SIST_MUDANCA, CURRENT_TIMESTAMP) MATCHING (TABELA, DIA); "
        "POST_EVENT 'QUADRIVO_MUDANCA'; END"));
    conexao.Executar(QStringLiteral(
        "CREATE TRIGGER MOD_ATENDIMENTOS_MUDANCA FOR MOD_ATENDIMENTOS ACTIVE AFTER INSERT OR UPDATE OR DELETE AS "
        "BEGIN "
        "IF (NOT DELETING) THEN EXECUTE PROCEDURE SIST_REGISTRAR_MUDANCA('A', NEW.DIA); "
        "IF (NOT INSERTING AND NEW.DIA IS DISTINCT FROM OLD.DIA) THEN EXECUTE PROCEDURE SIST_REGISTRAR_MUDANCA('A', OLD.DIA); "
        "END"));
    // The registers have no day: their one row carries a fixed date.
    const struct {
        const char *Tabela, *Letra;
    } cadastros[] = {{"CAD_CLIENTES", "C"}, {"CAD_SERVICOS", "S"}, {"PARAM_OPER_AGENDA", "P"},
                     {"PARAM_OPER_SIST", "P"}, {"CAD_EMPRESA", "P"}};
    for (const auto &cadastro : cadastros)
        conexao.Executar(QStringLiteral("CREATE TRIGGER %1_MUDANCA FOR %1 ACTIVE AFTER INSERT OR UPDATE OR DELETE AS "
                                        "BEGIN EXECUTE PROCEDURE SIST_REGISTRAR_MUDANCA('%2', DATE '1900-01-01'); END")
                             .arg(QLatin1String(cadastro.Tabela), QLatin1String(cadastro.Letra)));
    RegistrarVersao(conexao, 5, QStringLiteral("Mudanças acompanhadas entre computadores"));
}

// The two roles of a book on a server, with rights the engine enforces:
// the owner's, to everything, and the reception's, to read everything and to
// write only appointments and registers (never settings, parameters or the
// company's data). A local file gets them too, unused until it is sent to a
// server. The change log is written by its procedure, with rights of its own.
void CriarPapeis(TConexao &conexao)
{
    conexao.Executar(QStringLiteral("CREATE ROLE ") + PapelDono);
    conexao.Executar(QStringLiteral("CREATE ROLE ") + PapelRecepcao);
    for (const QString &tabela : TabelasDaVersao6) {
        conexao.Executar(QStringLiteral("GRANT ALL ON %1 TO %2").arg(tabela, PapelDono));
        conexao.Executar(QStringLiteral("GRANT SELECT ON %1 TO %2").arg(tabela, PapelRecepcao));
    }
    for (const char *tabela : {"MOD_ATENDIMENTOS", "CAD_CLIENTES", "CAD_SERVICOS", "SIST_TRAVA_DIA"})
        conexao.Executar(QStringLiteral("GRANT INSERT, UPDATE ON %1 TO %2").arg(QLatin1String(tabela), PapelRecepcao));
    // New keys come from the identity columns' own sequences.
    QStringList sequencias;
    TConsulta identidades = conexao.AbrirConsulta(QStringLiteral(
        "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$GENERATOR_NAME IS NOT NULL "
        "AND RDB$RELATION_NAME IN ('CAD_CLIENTES', 'CAD_SERVICOS', 'MOD_ATENDIMENTOS')"));
    while (identidades.Proxima())
        sequencias << identidades.Texto(0);
    identidades.Fechar();
    for (const QString &sequencia : std::as_const(sequencias))
        conexao.Executar(
            QStringLiteral("GRANT USAGE ON SEQUENCE %1 TO %2, %3").arg(sequencia, PapelDono, PapelRecepcao));
    conexao.Executar(QStringLiteral("GRANT ALL ON SIST_MUDANCA TO PROCEDURE SIST_REGISTRAR_MUDANCA"));
    conexao.Executar(QStringLiteral("GRANT USAGE ON SEQUENCE GEN_SIST_MUDANCA TO PROCEDURE SIST_REGISTRAR_MUDANCA"));
    for (const char *tabela : {"MOD_ATENDIMENTOS", "CAD_CLIENTES", "CAD_SERVICOS", "PARAM_OPER_AGENDA",
                               "PARAM_OPER_SIST", "CAD_EMPRESA"})
        conexao.Executar(QStringLiteral("GRANT EXECUTE ON PROCEDURE SIST_REGISTRAR_MUDANCA TO TRIGGER %1_MUDANCA")
                             .arg(QLatin1String(tabela)));
    RegistrarVersao(conexao, 6, QStringLiteral("Papéis de acesso no servidor"));
}

// Each row of the appointments, clients and services has a version and its
// authorship in a table beside it, kept by triggers whoever writes the row: a
// desk's save locks the row's version and compares it with the one it read,
// so that a write over another desk's change is refused instead of landing.
// The rows themselves keep their columns: the big tables' format never
// changes. A row stored before has no version row (version 0, no known
// author) until its first write; its lock is then taken on the row itself.
// The reception reads the versions and locks them only through the
// procedure, so it cannot write an authorship of its own.
void CriarVersoesDeLinha(TConexao &conexao)
{
    conexao.Executar(QStringLiteral(
        "CREATE TABLE SIST_VERSAO_LINHA (TABELA CHAR(1) NOT NULL, ID INTEGER NOT NULL, VERSAO INTEGER NOT NULL, "
        "CRIADO_POR VARCHAR(63), CRIADO_EM TIMESTAMP, ALTERADO_POR VARCHAR(63), ALTERADO_EM TIMESTAMP, "
        "CONSTRAINT PK_SIST_VERSAO_LINHA PRIMARY KEY (TABELA, ID))"));
    QString travarSemVersao;
    for (const TTabelaVersionada &t : TabelasVersionadas::Todas) {
        const QLatin1String tabela(t.Nome);
        const QChar letra = QChar::fromLatin1(t.Letra);
        // The version wraps rather than overflow, even from a damaged value.
        conexao.Executar(QStringLiteral(
            "CREATE TRIGGER %1_VERSAO FOR %1 ACTIVE AFTER INSERT OR UPDATE OR DELETE AS BEGIN "
            "IF (DELETING) THEN DELETE FROM SIST_VERSAO_LINHA WHERE TABELA = '%2' AND ID = OLD.ID; "
            "ELSE IF (INSERTING) THEN INSERT INTO SIST_VERSAO_LINHA "
            "(TABELA, ID, VERSAO, CRIADO_POR, CRIADO_EM, ALTERADO_POR, ALTERADO_EM) "
            "VALUES ('%2', NEW.ID, 1, CURRENT_USER, CURRENT_TIMESTAMP, CURRENT_USER, CURRENT_TIMESTAMP); "
            "ELSE BEGIN "
            "UPDATE SIST_VERSAO_LINHA SET VERSAO = MOD(VERSAO, 2147483647) + 1, ALTERADO_POR = CURRENT_USER, "
            "ALTERADO_EM = CURRENT_TIMESTAMP WHERE TABELA = '%2' AND ID = NEW.ID; "
            "IF (ROW_COUNT = 0) THEN INSERT INTO SIST_VERSAO_LINHA (TABELA, ID, VERSAO, ALTERADO_POR, ALTERADO_EM) "
            "VALUES ('%2', NEW.ID, 1, CURRENT_USER, CURRENT_TIMESTAMP); "
            "END END").arg(tabela, letra));
        conexao.Executar(QStringLiteral("GRANT ALL ON SIST_VERSAO_LINHA TO TRIGGER %1_VERSAO").arg(tabela));
        travarSemVersao += QStringLiteral("IF (TABELA = '%2') THEN SELECT ID FROM %1 WHERE ID = :ID WITH LOCK INTO "
                                          ":TRAVADO; ")
                               .arg(tabela, letra);
    }
    conexao.Executar(QStringLiteral(
        "CREATE PROCEDURE SIST_TRAVAR_VERSAO (TABELA CHAR(1), ID INTEGER) RETURNS (VERSAO INTEGER) AS "
        "DECLARE TRAVADO INTEGER; BEGIN VERSAO = 0; "
        "SELECT VERSAO FROM SIST_VERSAO_LINHA WHERE TABELA = :TABELA AND ID = :ID WITH LOCK INTO :VERSAO; "
        "IF (ROW_COUNT = 0) THEN BEGIN %1END END").arg(travarSemVersao));
    conexao.Executar(QStringLiteral("GRANT UPDATE, SELECT ON SIST_VERSAO_LINHA TO PROCEDURE SIST_TRAVAR_VERSAO"));
    for (const TTabelaVersionada &t : TabelasVersionadas::Todas)
        conexao.Executar(QStringLiteral("GRANT UPDATE, SELECT ON %1 TO PROCEDURE SIST_TRAVAR_VERSAO")
                             .arg(QLatin1String(t.Nome)));
    conexao.Executar(QStringLiteral("GRANT ALL ON SIST_VERSAO_LINHA TO %1").arg(PapelDono));
    conexao.Executar(QStringLiteral("GRANT SELECT ON SIST_VERSAO_LINHA TO %1").arg(PapelRecepcao));
    conexao.Executar(
        QStringLiteral("GRANT EXECUTE ON PROCEDURE SIST_TRAVAR_VERSAO TO %1, %2").arg(PapelDono, PapelRecepcao));
    RegistrarVersao(conexao, 7, QStringLiteral("Versões e autoria das linhas"));
}

// Lets both roles draw keys from the sequence behind `tabela`'s identity
// column, which the engine names itself.
void PermitirSequencia(TConexao &conexao, const QString &tabela)
{
    TComando comando = conexao.Preparar(QStringLiteral(
        "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
        "AND RDB$GENERATOR_NAME IS NOT NULL"));
    comando.Texto(0, tabela);
    QString sequencia;
    {
        TConsulta c = comando.Abrir();
        c.Proxima();
        sequencia = c.Texto(0);
    }
    conexao.Executar(
        QStringLiteral("GRANT USAGE ON SEQUENCE %1 TO %2, %3").arg(sequencia, PapelDono, PapelRecepcao));
}

// A series of appointments keeps its rule in CAD_SERIE; each occurrence is
// an ordinary appointment row, named with its number in MOD_ATENDIMENTO_SERIE
// beside it, as the appointments table's format never changes. The link
// names the appointment without a foreign key: declaring one would take the
// busy appointments table from every desk of a server while it migrates.
// The reception books series as it books appointments.
void CriarSeries(TConexao &conexao)
{
    conexao.Executar(QStringLiteral(
        "CREATE TABLE CAD_SERIE (ID INTEGER GENERATED BY DEFAULT AS IDENTITY NOT NULL PRIMARY KEY, "
        "FREQUENCIA SMALLINT NOT NULL, INTERVALO SMALLINT NOT NULL, DIAS_SEMANA SMALLINT NOT NULL, "
        "OCORRENCIAS SMALLINT NOT NULL, ATE DATE, INICIO DATE NOT NULL, HORA_INICIO INTEGER NOT NULL, "
        "HORA_FIM INTEGER NOT NULL, TOTAL SMALLINT NOT NULL)"));
    conexao.Executar(QStringLiteral(
        "CREATE TABLE MOD_ATENDIMENTO_SERIE (ID_ATENDIMENTO INTEGER NOT NULL PRIMARY KEY, "
        "ID_SERIE INTEGER NOT NULL REFERENCES CAD_SERIE (ID), OCORRENCIA SMALLINT NOT NULL, "
        "CONSTRAINT UQ_MOD_ATENDIMENTO_SERIE UNIQUE (ID_SERIE, OCORRENCIA))"));
    for (const char *tabela : {"CAD_SERIE", "MOD_ATENDIMENTO_SERIE"}) {
        conexao.Executar(QStringLiteral("GRANT ALL ON %1 TO %2").arg(QLatin1String(tabela), PapelDono));
        conexao.Executar(QStringLiteral("GRANT SELECT, INSERT ON %1 TO %2").arg(QLatin1String(tabela), PapelRecepcao));
    }
    PermitirSequencia(conexao, QStringLiteral("CAD_SERIE"));
    RegistrarVersao(conexao, 8, QStringLiteral("Séries de atendimentos"));
}

// The minutes a service keeps before and after each appointment, and the
// travel between appointments when one is at the client's address. Rows
// stored before take 0, which keeps their book as it was. No check bounds the
// values: the program bounds what it reads (LimitarMargem), as a hand-edited
// file may hold anything.
void CriarMargens(TConexao &conexao)
{
    conexao.Executar(QStringLiteral(
        "ALTER TABLE CAD_SERVICOS ADD PREPARACAO_ANTES SMALLINT DEFAULT 0 NOT NULL, "
        "ADD INTERVALO_DEPOIS SMALLINT DEFAULT 0 NOT NULL"));
    conexao.Executar(
        QStringLiteral("ALTER TABLE PARAM_OPER_AGENDA ADD DESLOCAMENTO_VISITAS SMALLINT DEFAULT 0 NOT NULL"));
    RegistrarVersao(conexao, 9, QStringLiteral("Margens de preparação e deslocamento"));
}

// The waiting list: who wants which service, on which weekdays and part of
// the day, between two dates. Client and service are named by key without
// foreign keys, as for the series: declaring one would take the registers'
// tables from every desk of a server while it migrates, and a register's row
// is only ever marked deleted, never removed. The entry's time comes from the
// store's clock, so that entries made at different desks order alike. The
// reception keeps the list as it books appointments.
void CriarListaEspera(TConexao &conexao)
{
    conexao.Executar(QStringLiteral(
        "CREATE TABLE MOD_LISTA_ESPERA (ID INTEGER GENERATED BY DEFAULT AS IDENTITY NOT NULL PRIMARY KEY, "
        "ID_CLIENTE INTEGER NOT NULL, ID_SERVICO INTEGER NOT NULL, DURACAO INTEGER NOT NULL, "
        "DIAS_SEMANA SMALLINT NOT NULL, PERIODO SMALLINT DEFAULT 0 NOT NULL, DE DATE, ATE DATE, "
        "OBSERVACAO VARCHAR(250), CRIADA TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL)"));
    conexao.Executar(QStringLiteral("GRANT ALL ON MOD_LISTA_ESPERA TO %1").arg(PapelDono));
    conexao.Executar(
        QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON MOD_LISTA_ESPERA TO %1").arg(PapelRecepcao));
    PermitirSequencia(conexao, QStringLiteral("MOD_LISTA_ESPERA"));
    RegistrarVersao(conexao, 10, QStringLiteral("Lista de espera"));
}

// Each appointment's confirmation and what was charged at its conclusion, and
// the company's PIX key with the city its payment code names. Rows stored
// before read as not asked and with no amount; a NULL amount is "none
// registered", never zero.
void CriarConfirmacaoPagamento(TConexao &conexao)
{
    conexao.Executar(QStringLiteral(
        "ALTER TABLE MOD_ATENDIMENTOS ADD CONFIRMACAO SMALLINT DEFAULT 0 NOT NULL, ADD VALOR_COBRADO NUMERIC(18,4), "
        "ADD FORMA_PAGAMENTO SMALLINT DEFAULT 0 NOT NULL"));
    conexao.Executar(QStringLiteral("ALTER TABLE CAD_EMPRESA ADD CHAVE_PIX VARCHAR(77), ADD CIDADE_PIX VARCHAR(60)"));
    RegistrarVersao(conexao, 11, QStringLiteral("Confirmação e pagamento"));
}

// Each client's consent to reminders (every existing client not asked), and
// the record of what was done with clients' data: exports, anonymisations
// and consent changes, with who did it. The record's lines hold no personal
// data, so an erasure never has to rewrite them. Both roles add lines, as
// both may export and change consent; only the owner removes any.
void CriarPrivacidade(TConexao &conexao)
{
    conexao.Executar(
        QStringLiteral("ALTER TABLE CAD_CLIENTES ADD CONSENTIMENTO_LEMBRETE SMALLINT DEFAULT 0 NOT NULL"));
    conexao.Executar(QStringLiteral(
        "CREATE TABLE SIST_REGISTRO_TRATAMENTO (ID INTEGER GENERATED BY DEFAULT AS IDENTITY NOT NULL PRIMARY KEY, "
        "MOMENTO TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL, OPERACAO SMALLINT NOT NULL, "
        "DESCRICAO VARCHAR(250) NOT NULL, USUARIO VARCHAR(63) DEFAULT CURRENT_USER NOT NULL)"));
    conexao.Executar(QStringLiteral("GRANT ALL ON SIST_REGISTRO_TRATAMENTO TO %1").arg(PapelDono));
    conexao.Executar(QStringLiteral("GRANT SELECT, INSERT ON SIST_REGISTRO_TRATAMENTO TO %1").arg(PapelRecepcao));
    PermitirSequencia(conexao, QStringLiteral("SIST_REGISTRO_TRATAMENTO"));
    RegistrarVersao(conexao, 12, QStringLiteral("Privacidade dos clientes"));
}

// Each appointment may name its client by the register's key (version 13).
// No foreign key, as for the series: a register's row is only ever marked
// deleted, never removed. The column may be there already, from a run
// stopped before the links were committed (LigarClientes).
void CriarIdentidadeClientes(TConexao &conexao)
{
    TConsulta c = conexao.AbrirConsulta(QStringLiteral(
        "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'MOD_ATENDIMENTOS' "
        "AND RDB$FIELD_NAME = 'ID_CLIENTE'"));
    c.Proxima();
    const bool existe = c.Inteiro(0) > 0;
    c.Fechar();
    if (!existe)
        conexao.Executar(QStringLiteral("ALTER TABLE MOD_ATENDIMENTOS ADD ID_CLIENTE INTEGER"));
}

// Rows stored before version 13 are linked where their copied name and
// telephone match exactly one register entry as identities compare them
// (ChaveContato); the rest stay unlinked, their copies as they were. This
// comes after the column is committed, as the engine takes a new column's
// values only then; the version is recorded with the links.
void LigarClientes(TConexao &conexao)
{
    TClientes clientes;
    {
        TConsulta c = conexao.AbrirConsulta(QStringLiteral("SELECT ID, NOME, TELEFONE FROM CAD_CLIENTES"));
        while (c.Proxima()) {
            TCliente cliente;
            cliente.ID = qint32(c.Inteiro(0));
            cliente.Nome = c.Texto(1);
            cliente.Telefone = c.Texto(2);
            clientes.append(std::move(cliente));
        }
    }
    QList<std::pair<qint32, qint32>> ligacoes; // appointment, client
    {
        TConsulta c = conexao.AbrirConsulta(
            QStringLiteral("SELECT ID, CLIENTE, TELEFONE FROM MOD_ATENDIMENTOS WHERE ID_CLIENTE IS NULL"));
        QHash<QString, qint32> porContato;
        while (c.Proxima()) {
            const QString nome = c.Texto(1), telefone = c.Texto(2);
            const QString chave = ChaveContato(nome, telefone);
            auto it = porContato.constFind(chave);
            if (it == porContato.cend())
                it = porContato.insert(chave, ClienteDoContato(clientes, nome, telefone));
            if (*it != 0)
                ligacoes.append({qint32(c.Inteiro(0)), *it});
        }
    }
    TComando ligar = conexao.Preparar(QStringLiteral("UPDATE MOD_ATENDIMENTOS SET ID_CLIENTE = ? WHERE ID = ?"));
    for (const auto &[atendimento, cliente] : ligacoes) {
        ligar.Inteiro(0, cliente);
        ligar.Inteiro(1, atendimento);
        ligar.Executar();
    }
    RegistrarVersao(conexao, 13, QStringLiteral("Identidade dos clientes"));
}

// Every step of the schema up to the current version, in one transaction.
void MigrarEsquema(TConexao &conexao, int versao)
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
    if (versao < 5)
        CriarRegistroDeMudancas(conexao);
    if (versao < 6)
        CriarPapeis(conexao);
    if (versao < 7)
        CriarVersoesDeLinha(conexao);
    if (versao < 8)
        CriarSeries(conexao);
    if (versao < 9)
        CriarMargens(conexao);
    if (versao < 10)
        CriarListaEspera(conexao);
    if (versao < 11)
        CriarConfirmacaoPagamento(conexao);
    if (versao < 12)
        CriarPrivacidade(conexao);
    if (versao < 13)
        CriarIdentidadeClientes(conexao);
    transacao.Confirmar();
}

// Brings an older file to the current version in one transaction: either
// every step is kept or the file stays as it was. The links of version 13
// follow in a second one, as they fill a column the first adds; stopped
// between the two, the file is at version 12 with the column, and the next
// run links it.
void Migrar(TConexao &conexao, int versao)
{
    MigrarEsquema(conexao, versao);
    if (versao < 13) {
        TTransacaoEscopo transacao(conexao);
        LigarClientes(conexao);
        transacao.Confirmar();
    }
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

QString CopiaDeMigracao(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    return info.dir().filePath(QStringLiteral(".%1.migracao").arg(info.fileName()));
}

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

namespace {

void AbrirBancoLocal(const QString &arquivo, const QString &biblioteca, bool manterAberto)
{
    Estado().caminhoBanco.clear();
    Estado().noServidor = false;
    Estado().recepcao = false;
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
        std::unique_ptr<TConexao> conexao = DM_Base().AbrirConexao();
        VerificarEmbarcado(*conexao);
        const int versao = LerVersao(*conexao);
        // While the first attachment holds the file, so turning forced
        // writes on neither closes nor reopens it.
        if (!GravacaoForcada(*conexao))
            DM_Base().AbrirConexao(Estado().caminhoBanco, true);
        if (!VersaoConhecida(versao))
            throw ErroAgenda(QStringLiteral("Esta versão da Agenda requer um esquema de banco compatível."));
        if (versao < VersaoAtual) {
            conexao.reset(); // the migration copies and replaces the file: nothing may hold it
            MigrarCopia(real, versao);
        }
        if (manterAberto)
            DM_Base().ManterAberto(std::move(conexao));
    } catch (...) {
        Estado().caminhoBanco.clear();
        throw;
    }
}

} // namespace

void AbrirBanco(const QString &arquivo, const QString &biblioteca)
{
    AbrirBancoLocal(arquivo, biblioteca, false);
}

void AbrirBancoDoPrograma(const QString &arquivo, const QString &biblioteca)
{
    AbrirBancoLocal(arquivo, biblioteca, true);
}

// Attaches to `alvo` with the program's role the user holds there, which it
// writes in `alvo`: none for the database's owner and the server's
// administrator, whose own rights cover everything. A user who holds
// neither role is refused with a sentence saying what to ask for.
// The attachment shows no wait cursor of its own, since it may be kept for
// the desk's operations: the callers show it while they work.
std::unique_ptr<TConexao> ConectarComPapel(TAlvoConexao &alvo, const QString &biblioteca)
{
    alvo.Papel.clear();
    std::unique_ptr<TConexao> conexao = TfDM_Base::ConectarServidor(alvo, biblioteca, true);
    bool proprio = false, dono = false, recepcao = false;
    QString usuario;
    {
        TConsulta c = conexao->AbrirConsulta(QStringLiteral(
            "SELECT CURRENT_USER = 'SYSDBA' OR CURRENT_USER = (SELECT RDB$OWNER_NAME FROM RDB$RELATIONS "
            "WHERE RDB$RELATION_NAME = 'SIST_VERSAO_BANCO'), "
            "(SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = CURRENT_USER AND RDB$PRIVILEGE = 'M' "
            "AND RDB$RELATION_NAME = '%1'), "
            "(SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = CURRENT_USER AND RDB$PRIVILEGE = 'M' "
            "AND RDB$RELATION_NAME = '%2'), TRIM(CURRENT_USER) FROM RDB$DATABASE").arg(PapelDono, PapelRecepcao));
        c.Proxima();
        proprio = c.Logico(0);
        dono = c.Inteiro(1) > 0;
        recepcao = c.Inteiro(2) > 0;
        usuario = c.Texto(3);
    }
    if (proprio)
        return conexao;
    if (!dono && !recepcao)
        throw ErroAgenda(QStringLiteral("O usuário %1 não tem acesso à agenda neste servidor. Peça ao dono da "
                                        "agenda que lhe conceda o papel %2 ou %3.")
                             .arg(usuario, PapelDono, PapelRecepcao));
    alvo.Papel = dono ? PapelDono : PapelRecepcao;
    conexao.reset();
    return TfDM_Base::ConectarServidor(alvo, biblioteca, true);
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
    Estado().recepcao = false;
    Estado().comPapel = false;
    if (!QFileInfo::exists(biblioteca))
        throw ErroAgenda(QStringLiteral("Biblioteca Firebird Win32 não encontrada."));
    Estado().biblioteca = QFileInfo(biblioteca).absoluteFilePath();
    const TCursorEspera cursor;
    TAlvoConexao comPapel = alvo;
    std::unique_ptr<TConexao> conexao = ConectarComPapel(comPapel, Estado().biblioteca);
    DM_Base().ConfigurarServidor(comPapel, Estado().biblioteca);
    const int versao = LerVersao(*conexao);
    if (!VersaoConhecida(versao))
        throw ErroAgenda(QStringLiteral("Esta versão da Agenda requer um esquema de banco compatível."));
    if (versao < VersaoAtual) {
        // Changing the schema takes the owner's rights, which no role gives.
        if (!comPapel.Papel.isEmpty())
            throw ErroAgenda(QStringLiteral("O banco %1 do servidor precisa ser atualizado para esta versão da "
                                            "Agenda. Abra-a uma vez com o usuário dono do banco.")
                                 .arg(alvo.Banco));
        // Its statements may run long on a large database, and the start
        // waits for it anyway: no bound on them.
        const PrazoChamadas::TSemPrazo semPrazo;
        Migrar(*conexao, versao);
        // What it prepared and read saw the schema of before.
        conexao.reset();
    }
    Estado().caminhoBanco = alvo.CadeiaConexao();
    Estado().noServidor = true;
    Estado().recepcao = comPapel.Papel == PapelRecepcao;
    Estado().comPapel = !comPapel.Papel.isEmpty();
    // The desk's first operation takes it over, with no attach of its own.
    DM_Base().ManterAberto(std::move(conexao));
}

void TestarServidor(const TAlvoConexao &alvo, const QString &biblioteca)
{
    const TCursorEspera cursor;
    TAlvoConexao comPapel = alvo;
    std::unique_ptr<TConexao> conexao = ConectarComPapel(comPapel, biblioteca);
    const int versao = LerVersao(*conexao);
    if (!VersaoConhecida(versao))
        throw ErroAgenda(QStringLiteral("O banco %1 do servidor não é de uma versão que esta Agenda possa usar.")
                             .arg(alvo.Banco));
}

const QStringList &TabelasDoEsquema()
{
    static const QStringList tabelas = TabelasDaVersao6 + QStringList{QStringLiteral("SIST_VERSAO_LINHA"), QStringLiteral("CAD_SERIE"),
                                                                     QStringLiteral("MOD_ATENDIMENTO_SERIE"), QStringLiteral("MOD_LISTA_ESPERA"),
                                                                     QStringLiteral("SIST_REGISTRO_TRATAMENTO")};
    return tabelas;
}

bool BancoNoServidor()
{
    return Estado().noServidor;
}

bool AcessoDeRecepcao()
{
    return Estado().recepcao;
}

bool BackupNoServidorPermitido()
{
    return !Estado().comPapel;
}

void AplicarCargaInicial()
{
    QFile recurso(QStringLiteral(":/CARGA_INICIAL_AGENDA.sql"));
    if (!recurso.open(QIODevice::ReadOnly))
        throw ErroAgenda(QStringLiteral("O roteiro de carga inicial da Agenda não está no programa."));

    TUsoConexao conexao = NovaConexao();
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
