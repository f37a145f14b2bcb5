#include "storage/EsquemaBanco.h"

#include "storage/UsoConexao.h"
#include "core/AgendamentoOnline.h"
#include "core/ArquivoDuravel.h"
#include "core/ErroAgenda.h"
#include "core/IdentidadeCliente.h"
#include "core/Margens.h"
#include "core/Profissional.h"
#include "core/RegistroTratamento.h"
#include "core/Relogio.h"
#include "storage/AgendaBanco.h"
#include "storage/AgendamentoOnlineBanco.h"
#include "storage/DM_Base.h"
#include "storage/GuardaHorario.h"
#include "storage/PrazoChamadas.h"
#include "storage/TabelasVersionadas.h"
#include "storage/firebird/FbConexao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

constexpr int VersaoAtual = VersaoDoEsquema;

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

// Several professionals in one book (version 14): the register of
// professionals with the services each performs (all, unless told) and
// their working days, hours and break, their days off, and a lock row per
// day and professional for the slot guard. Every appointment, series and
// waiting-list entry names its professional; the rows stored before read as
// the first professional's through the column's default, so no row is
// rewritten and neither its version nor the change log moves. The first
// professional takes the company's trade name and hours and performs every
// service. Both roles read the register; the reception books for anyone,
// and the owner alone keeps the register, as it keeps the hours.
void CriarProfissionais(TConexao &conexao)
{
    // A server's run stopped before the first professional was committed
    // left the tables: the next open adds only that professional.
    {
        TConsulta c = conexao.AbrirConsulta(
            QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CAD_PROFISSIONAL'"));
        c.Proxima();
        if (c.Inteiro(0) > 0)
            return;
    }
    conexao.Executar(QStringLiteral(
        "CREATE TABLE CAD_PROFISSIONAL (ID INTEGER GENERATED BY DEFAULT AS IDENTITY NOT NULL PRIMARY KEY, "
        "NOME VARCHAR(60) NOT NULL, COR SMALLINT DEFAULT 0 NOT NULL, ATIVO BOOLEAN DEFAULT TRUE NOT NULL, "
        "EXCLUIDO BOOLEAN DEFAULT FALSE NOT NULL, TODOS_SERVICOS BOOLEAN DEFAULT TRUE NOT NULL, "
        "DIAS_SEMANA SMALLINT NOT NULL, ABERTURA INTEGER NOT NULL, FECHAMENTO INTEGER NOT NULL, "
        "PAUSA BOOLEAN NOT NULL, INICIO_PAUSA INTEGER NOT NULL, FIM_PAUSA INTEGER NOT NULL)"));
    conexao.Executar(QStringLiteral(
        "CREATE TABLE CAD_PROF_SERVICO (ID_PROFISSIONAL INTEGER NOT NULL REFERENCES CAD_PROFISSIONAL (ID), "
        "ID_SERVICO INTEGER NOT NULL, CONSTRAINT PK_CAD_PROF_SERVICO PRIMARY KEY (ID_PROFISSIONAL, ID_SERVICO))"));
    conexao.Executar(QStringLiteral(
        "CREATE TABLE CAD_PROF_FOLGA (ID INTEGER GENERATED BY DEFAULT AS IDENTITY NOT NULL PRIMARY KEY, "
        "ID_PROFISSIONAL INTEGER NOT NULL REFERENCES CAD_PROFISSIONAL (ID), INICIO DATE NOT NULL, FIM DATE NOT NULL, "
        "MOTIVO VARCHAR(120))"));
    conexao.Executar(QStringLiteral(
        "CREATE TABLE SIST_TRAVA_PROFISSIONAL (DIA DATE NOT NULL, ID_PROFISSIONAL INTEGER NOT NULL, "
        "CONSTRAINT PK_SIST_TRAVA_PROFISSIONAL PRIMARY KEY (DIA, ID_PROFISSIONAL))"));
    for (const char *tabela : {"MOD_ATENDIMENTOS", "CAD_SERIE", "MOD_LISTA_ESPERA"})
        conexao.Executar(QStringLiteral("ALTER TABLE %1 ADD ID_PROFISSIONAL INTEGER DEFAULT 1 NOT NULL")
                             .arg(QLatin1String(tabela)));
    for (const char *tabela : {"CAD_PROFISSIONAL", "CAD_PROF_SERVICO", "CAD_PROF_FOLGA"}) {
        conexao.Executar(QStringLiteral("GRANT ALL ON %1 TO %2").arg(QLatin1String(tabela), PapelDono));
        conexao.Executar(QStringLiteral("GRANT SELECT ON %1 TO %2").arg(QLatin1String(tabela), PapelRecepcao));
        // Other desks read the register again as they read the parameters.
        conexao.Executar(QStringLiteral("CREATE TRIGGER %1_MUDANCA FOR %1 ACTIVE AFTER INSERT OR UPDATE OR DELETE AS "
                                        "BEGIN EXECUTE PROCEDURE SIST_REGISTRAR_MUDANCA('P', DATE '1900-01-01'); END")
                             .arg(QLatin1String(tabela)));
        conexao.Executar(QStringLiteral("GRANT EXECUTE ON PROCEDURE SIST_REGISTRAR_MUDANCA TO TRIGGER %1_MUDANCA")
                             .arg(QLatin1String(tabela)));
    }
    conexao.Executar(QStringLiteral("GRANT ALL ON SIST_TRAVA_PROFISSIONAL TO %1").arg(PapelDono));
    conexao.Executar(QStringLiteral("GRANT SELECT, INSERT, UPDATE ON SIST_TRAVA_PROFISSIONAL TO %1").arg(PapelRecepcao));
    PermitirSequencia(conexao, QStringLiteral("CAD_PROFISSIONAL"));
    PermitirSequencia(conexao, QStringLiteral("CAD_PROF_FOLGA"));
}

// The first professional, whose key 1 is the default every stored row took.
void CriarPrimeiroProfissional(TConexao &conexao)
{
    QString fantasia;
    {
        TConsulta c = conexao.AbrirConsulta(QStringLiteral("SELECT NOME_FANTASIA FROM CAD_EMPRESA WHERE ID = 1"));
        if (c.Proxima())
            fantasia = c.Texto(0);
    }
    TComando inserir = conexao.Preparar(QStringLiteral(
        "INSERT INTO CAD_PROFISSIONAL (ID, NOME, DIAS_SEMANA, ABERTURA, FECHAMENTO, PAUSA, INICIO_PAUSA, FIM_PAUSA) "
        "SELECT 1, ?, IIF(DIA_1, 2, 0) + IIF(DIA_2, 4, 0) + IIF(DIA_3, 8, 0) + IIF(DIA_4, 16, 0) + IIF(DIA_5, 32, 0) "
        "+ IIF(DIA_6, 64, 0) + IIF(DIA_7, 128, 0), ABERTURA, FECHAMENTO, PAUSA, INICIO_PAUSA, FIM_PAUSA "
        "FROM PARAM_OPER_AGENDA WHERE ID = 1"));
    inserir.Texto(0, NomeDoPrimeiroProfissional(fantasia));
    if (inserir.Executar() != 1)
        throw ErroAgenda(QStringLiteral("Parâmetros da agenda ausentes."));
    // The key drawn by hand: the sequence moves past it for the next one.
    conexao.Executar(QStringLiteral("ALTER TABLE CAD_PROFISSIONAL ALTER ID RESTART WITH 1"));
    RegistrarVersao(conexao, VersaoProfissionais, QStringLiteral("Vários profissionais"));
}

// The margins and bounds as the rule in core/ reads them, in PSQL.
QString LimitadoPsql(const QString &valor, qint32 minimo, qint32 maximo)
{
    return QStringLiteral("MINVALUE(MAXVALUE(%1, %2), %3)").arg(valor).arg(minimo).arg(maximo);
}

QString MargemPsql(const QString &valor)
{
    return LimitadoPsql(QStringLiteral("COALESCE(%1, 0)").arg(valor), 0, MargemMaxima);
}

// The line of the record of data processing a consent given on the page
// leaves, with the captions the desks show.
QString ConsentimentoPsql(const QString &variavel)
{
    return QStringLiteral("DECODE(%1, %2, '%3', %4, '%5', %6, '%7', '%8')")
        .arg(variavel)
        .arg(int(csNaoPerguntado))
        .arg(TextoConsentimento[csNaoPerguntado])
        .arg(int(csAceita))
        .arg(TextoConsentimento[csAceita])
        .arg(int(csRecusa))
        .arg(TextoConsentimento[csRecusa], TextoDesconhecido);
}

void CriarObjetosAgendamentoOnline(TConexao &conexao)
{
    const TAgendamentoOnline padrao;
    conexao.Executar(QStringLiteral(
        "ALTER TABLE CAD_SERVICOS ADD AGENDA_ONLINE BOOLEAN DEFAULT FALSE NOT NULL, ADD DURACAO SMALLINT DEFAULT 0 NOT NULL"));
    conexao.Executar(QStringLiteral(
        "CREATE TABLE PARAM_AGENDA_ONLINE (ID SMALLINT NOT NULL PRIMARY KEY CHECK (ID = 1), "
        "ATIVO BOOLEAN DEFAULT FALSE NOT NULL, ANTECEDENCIA_HORAS SMALLINT DEFAULT %1 NOT NULL, "
        "DIAS_A_FRENTE SMALLINT DEFAULT %2 NOT NULL, LIMITE_CANCELAMENTO_HORAS SMALLINT DEFAULT %3 NOT NULL, "
        "PENDENTES_POR_TELEFONE SMALLINT DEFAULT %4 NOT NULL, RESERVAS_POR_ORIGEM_HORA SMALLINT DEFAULT %5 NOT NULL, "
        "CONFIRMACAO SMALLINT DEFAULT %6 NOT NULL, ENDERECO_PAGINA VARCHAR(200) DEFAULT '' NOT NULL)")
                         .arg(padrao.AntecedenciaHoras)
                         .arg(padrao.DiasAFrente)
                         .arg(padrao.LimiteCancelamentoHoras)
                         .arg(padrao.PendentesPorTelefone)
                         .arg(padrao.ReservasPorOrigemHora)
                         .arg(int(padrao.Confirmacao)));
    // Its one row comes with the owner's first choice (the engine takes no
    // row into a table made in the same transaction); until then the page
    // is off.
    // The origin of an appointment booked on the page and its private key to
    // cancel it; ORIGEM is a digest of the network address, never the address.
    conexao.Executar(QStringLiteral(
        "CREATE TABLE MOD_RESERVA_ONLINE (ID_ATENDIMENTO INTEGER NOT NULL PRIMARY KEY, "
        "CHAVE VARCHAR(64) NOT NULL, ORIGEM VARCHAR(64) NOT NULL, CRIADA TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL, "
        "CONSTRAINT UQ_MOD_RESERVA_ONLINE_CHAVE UNIQUE (CHAVE))"));
    conexao.Executar(QStringLiteral("CREATE INDEX IX_RESERVA_ONLINE_ORIGEM ON MOD_RESERVA_ONLINE (ORIGEM, CRIADA)"));
    conexao.Executar(QStringLiteral("CREATE INDEX IX_RESERVA_ONLINE_CRIADA ON MOD_RESERVA_ONLINE (CRIADA)"));
    conexao.Executar(QStringLiteral(
        "CREATE TRIGGER PARAM_AGENDA_ONLINE_MUDANCA FOR PARAM_AGENDA_ONLINE ACTIVE AFTER INSERT OR UPDATE OR DELETE "
        "AS BEGIN EXECUTE PROCEDURE SIST_REGISTRAR_MUDANCA('P', DATE '1900-01-01'); END"));
    conexao.Executar(QStringLiteral(
        "GRANT EXECUTE ON PROCEDURE SIST_REGISTRAR_MUDANCA TO TRIGGER PARAM_AGENDA_ONLINE_MUDANCA"));

    // The telephone's digits, as identities compare telephones.
    conexao.Executar(QStringLiteral(
        "CREATE FUNCTION SIST_DIGITOS (TEXTO VARCHAR(200)) RETURNS VARCHAR(200) AS "
        "DECLARE I INTEGER = 1; DECLARE C VARCHAR(1); DECLARE R VARCHAR(200) = ''; "
        "BEGIN "
        "  WHILE (I <= CHAR_LENGTH(COALESCE(TEXTO, ''))) DO BEGIN "
        "    C = SUBSTRING(TEXTO FROM I FOR 1); "
        "    IF (C BETWEEN '0' AND '9') THEN R = R || C; "
        "    I = I + 1; "
        "  END "
        "  RETURN R; "
        "END"));

    // What the page reads: the hours and the page's settings, the services
    // offered, every service's margins (the appointments of the day keep
    // theirs), the day's appointments' times and the company's name and
    // place. Nothing that names or reaches a client.
    QString diasUteis;
    for (int dia = 1; dia <= 7; ++dia)
        diasUteis += QStringLiteral("P.DIA_%1, ").arg(dia);
    conexao.Executar(QStringLiteral(
        "CREATE VIEW WEB_EXPEDIENTE AS SELECT %1P.ABERTURA, P.FECHAMENTO, P.PAUSA, P.INICIO_PAUSA, P.FIM_PAUSA, "
        "P.DURACAO, P.HORA_CHEIA, P.DESLOCAMENTO_VISITAS, O.ATIVO, O.ANTECEDENCIA_HORAS, O.DIAS_A_FRENTE, "
        "O.LIMITE_CANCELAMENTO_HORAS FROM PARAM_OPER_AGENDA P CROSS JOIN PARAM_AGENDA_ONLINE O "
        "WHERE P.ID = 1 AND O.ID = 1").arg(diasUteis));
    conexao.Executar(QStringLiteral(
        "CREATE VIEW WEB_SERVICOS AS SELECT ID, NOME, PRECO, DURACAO, PREPARACAO_ANTES, INTERVALO_DEPOIS "
        "FROM CAD_SERVICOS WHERE AGENDA_ONLINE AND ID_SITUACAO_CAD = 1"));
    conexao.Executar(QStringLiteral(
        "CREATE VIEW WEB_MARGENS AS SELECT NOME, PREPARACAO_ANTES, INTERVALO_DEPOIS FROM CAD_SERVICOS"));
    conexao.Executar(QStringLiteral(
        "CREATE VIEW WEB_OCUPACAO AS SELECT DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO, SERVICO "
        "FROM MOD_ATENDIMENTOS WHERE ESTADO <> %1 AND ID_PROFISSIONAL = %2")
                         .arg(int(Cancelado))
                         .arg(PrimeiroProfissional));
    conexao.Executar(QStringLiteral(
        "CREATE VIEW WEB_EMPRESA AS SELECT NOME_FANTASIA, ENDERECO, CONTATO FROM CAD_EMPRESA WHERE ID = 1"));

    // The booking rule of core/RegraAgendamento for a new appointment at the
    // premises of service ID_SERVICO on DIA at INICIO, against what every
    // writer committed: the times' validity, the conflict with the margins
    // (FaixaOcupada), the working hours and the break (HorarioNoExpediente),
    // never as an exception; and the page's own window and offer. CAUSA is a
    // TResultadoReserva; FIM and SERVICO are the booking's end and service.
    const QString diaDaSemana = QStringLiteral(
        "DECODE(IIF(EXTRACT(WEEKDAY FROM :DIA) = 0, 7, EXTRACT(WEEKDAY FROM :DIA)), "
        "1, P.DIA_1, 2, P.DIA_2, 3, P.DIA_3, 4, P.DIA_4, 5, P.DIA_5, 6, P.DIA_6, 7, P.DIA_7)");
    conexao.Executar(QStringLiteral(
        "CREATE PROCEDURE WEB_CONFERIR (ID_SERVICO INTEGER, DIA DATE, INICIO INTEGER) "
        "RETURNS (CAUSA SMALLINT, FIM INTEGER, SERVICO VARCHAR(120)) AS "
        "DECLARE ATIVO BOOLEAN; DECLARE ANTECEDENCIA INTEGER; DECLARE DIAS INTEGER; DECLARE DURACAO_PADRAO INTEGER; "
        "DECLARE DURACAO INTEGER; DECLARE ANTES INTEGER; DECLARE DEPOIS INTEGER; DECLARE DESLOCAMENTO INTEGER; "
        "DECLARE ABERTURA INTEGER; DECLARE FECHAMENTO INTEGER; DECLARE PAUSA BOOLEAN; DECLARE INICIO_PAUSA INTEGER; "
        "DECLARE FIM_PAUSA INTEGER; DECLARE UTIL BOOLEAN; DECLARE PROFISSIONAL INTEGER = %19; "
        "BEGIN "
        "  CAUSA = %1; FIM = NULL; SERVICO = NULL; "
        "  SELECT O.ATIVO, %2, %3, P.DURACAO, %4, P.ABERTURA, P.FECHAMENTO, P.PAUSA, P.INICIO_PAUSA, P.FIM_PAUSA, %5 "
        "  FROM PARAM_AGENDA_ONLINE O CROSS JOIN PARAM_OPER_AGENDA P WHERE O.ID = 1 AND P.ID = 1 "
        "  INTO :ATIVO, :ANTECEDENCIA, :DIAS, :DURACAO_PADRAO, :DESLOCAMENTO, :ABERTURA, :FECHAMENTO, :PAUSA, "
        "       :INICIO_PAUSA, :FIM_PAUSA, :UTIL; "
        "  IF (ATIVO IS DISTINCT FROM TRUE) THEN BEGIN CAUSA = %6; EXIT; END "
        "  SELECT NOME, IIF(DURACAO > 0, DURACAO, :DURACAO_PADRAO), %7, %8 FROM CAD_SERVICOS "
        "  WHERE ID = :ID_SERVICO AND AGENDA_ONLINE AND ID_SITUACAO_CAD = 1 "
        "  INTO :SERVICO, :DURACAO, :ANTES, :DEPOIS; "
        "  IF (SERVICO IS NULL) THEN BEGIN CAUSA = %9; EXIT; END "
        "  IF (DIA IS NULL OR INICIO IS NULL OR INICIO < 0 OR DURACAO < 1 OR INICIO + DURACAO > 1440) THEN "
        "    BEGIN CAUSA = %10; EXIT; END "
        "  FIM = INICIO + DURACAO; "
        "  IF (DATEADD(INICIO MINUTE TO CAST(DIA AS TIMESTAMP)) < DATEADD(ANTECEDENCIA HOUR TO CURRENT_TIMESTAMP)) "
        "    THEN BEGIN CAUSA = %11; EXIT; END "
        "  IF (DIA > DATEADD(DIAS DAY TO CURRENT_DATE)) THEN BEGIN CAUSA = %12; EXIT; END "
        "  IF (EXISTS (SELECT 1 FROM MOD_ATENDIMENTOS A LEFT JOIN CAD_SERVICOS S ON S.NOME = A.SERVICO "
        "      WHERE A.DIA = :DIA AND A.ID_PROFISSIONAL = :PROFISSIONAL AND A.ESTADO <> %13 "
        "      AND :INICIO < A.FIM + %14 + IIF(A.TIPO_ATENDIMENTO = %15, 0, :DESLOCAMENTO) + :ANTES "
        "      AND A.INICIO - %16 - IIF(A.TIPO_ATENDIMENTO = %15, 0, :DESLOCAMENTO) - :DEPOIS < :FIM)) THEN "
        "    BEGIN CAUSA = %17; EXIT; END "
        "  IF (UTIL IS DISTINCT FROM TRUE OR INICIO < ABERTURA OR FIM > FECHAMENTO "
        "      OR (PAUSA AND FIM > INICIO_PAUSA AND INICIO < FIM_PAUSA)) THEN CAUSA = %18; "
        "END")
                         .arg(int(rrReservada))
                         .arg(LimitadoPsql(QStringLiteral("O.ANTECEDENCIA_HORAS"), LimiteAntecedencia.Minimo,
                                           LimiteAntecedencia.Maximo),
                              LimitadoPsql(QStringLiteral("O.DIAS_A_FRENTE"), LimiteDiasAFrente.Minimo,
                                           LimiteDiasAFrente.Maximo),
                              MargemPsql(QStringLiteral("P.DESLOCAMENTO_VISITAS")), diaDaSemana)
                         .arg(int(rrDesativado))
                         .arg(MargemPsql(QStringLiteral("PREPARACAO_ANTES")), MargemPsql(QStringLiteral("INTERVALO_DEPOIS")))
                         .arg(int(rrServicoIndisponivel))
                         .arg(int(rrDadosInvalidos))
                         .arg(int(rrCedoDemais))
                         .arg(int(rrLongeDemais))
                         .arg(int(Cancelado))
                         .arg(MargemPsql(QStringLiteral("S.INTERVALO_DEPOIS")))
                         .arg(int(taEstabelecimento))
                         .arg(MargemPsql(QStringLiteral("S.PREPARACAO_ANTES")))
                         .arg(int(rrOcupado))
                         .arg(int(rrForaDoExpediente))
                         .arg(PrimeiroProfissional));

    // Books on the page: bounded input, the day's lock, the rule, the
    // page's limits, the client matched by telephone (or added) with the
    // consent given and its line in the record, then the appointment, whose
    // version and change-log row the tables' triggers write as for a desk.
    // The page books for the first professional, in that professional's
    // column: the lock, the conflicts and the row are that column's.
    conexao.Executar(QStringLiteral(
        "CREATE PROCEDURE WEB_RESERVAR (ID_SERVICO INTEGER, DIA DATE, INICIO INTEGER, NOME VARCHAR(100), "
        "TELEFONE VARCHAR(40), CONSENTE BOOLEAN, ORIGEM VARCHAR(64), CHAVE VARCHAR(64)) "
        "RETURNS (RESULTADO SMALLINT, ID_ATENDIMENTO INTEGER) AS "
        "DECLARE FIM INTEGER; DECLARE SERVICO VARCHAR(120); DECLARE DIGITOS VARCHAR(200); "
        "DECLARE ID_CLIENTE INTEGER; DECLARE CLIENTE VARCHAR(100); DECLARE ANTES SMALLINT; DECLARE NOVO SMALLINT; "
        "DECLARE PROFISSIONAL INTEGER = %21; "
        "BEGIN "
        "  ID_ATENDIMENTO = NULL; NOME = TRIM(NOME); DIGITOS = SIST_DIGITOS(TELEFONE); "
        "  IF (NOME IS NULL OR NOME = '' OR CHAR_LENGTH(DIGITOS) NOT BETWEEN 10 AND 13 OR CONSENTE IS NULL "
        "      OR ORIGEM IS NULL OR CHAVE IS NULL OR CHAR_LENGTH(CHAVE) < 32) THEN BEGIN RESULTADO = %1; EXIT; END "
        "  %2 "
        "  EXECUTE PROCEDURE WEB_CONFERIR (:ID_SERVICO, :DIA, :INICIO) RETURNING_VALUES :RESULTADO, :FIM, :SERVICO; "
        "  IF (RESULTADO <> %3) THEN EXIT; "
        "  IF ((SELECT COUNT(*) FROM MOD_RESERVA_ONLINE R JOIN MOD_ATENDIMENTOS A ON A.ID = R.ID_ATENDIMENTO "
        "       WHERE R.CRIADA > DATEADD(-%4 DAY TO CURRENT_TIMESTAMP) AND A.ESTADO = %5 AND A.DIA >= CURRENT_DATE "
        "       AND SIST_DIGITOS(A.TELEFONE) = :DIGITOS) "
        "      >= (SELECT %6 FROM PARAM_AGENDA_ONLINE WHERE ID = 1)) THEN BEGIN RESULTADO = %7; EXIT; END "
        "  IF ((SELECT COUNT(*) FROM MOD_RESERVA_ONLINE WHERE ORIGEM = :ORIGEM "
        "       AND CRIADA > DATEADD(-1 HOUR TO CURRENT_TIMESTAMP)) "
        "      >= (SELECT %8 FROM PARAM_AGENDA_ONLINE WHERE ID = 1)) THEN BEGIN RESULTADO = %9; EXIT; END "
        "  NOVO = IIF(CONSENTE, %10, %11); "
        "  SELECT FIRST 1 ID, NOME, CONSENTIMENTO_LEMBRETE FROM CAD_CLIENTES "
        "  WHERE ID_SITUACAO_CAD <> %12 AND SIST_DIGITOS(TELEFONE) IN (:DIGITOS, '55' || :DIGITOS, '0' || :DIGITOS) "
        "  ORDER BY ID INTO :ID_CLIENTE, :CLIENTE, :ANTES; "
        "  IF (ID_CLIENTE IS NULL) THEN BEGIN "
        "    INSERT INTO CAD_CLIENTES (NOME, TELEFONE, ID_SITUACAO_CAD, CONSENTIMENTO_LEMBRETE) "
        "    VALUES (:NOME, :TELEFONE, %13, :NOVO) RETURNING ID INTO :ID_CLIENTE; "
        "    CLIENTE = NOME; ANTES = %14; "
        "  END ELSE IF (ANTES IS DISTINCT FROM NOVO) THEN "
        "    UPDATE CAD_CLIENTES SET CONSENTIMENTO_LEMBRETE = :NOVO WHERE ID = :ID_CLIENTE; "
        "  IF (ANTES IS DISTINCT FROM NOVO) THEN "
        "    INSERT INTO SIST_REGISTRO_TRATAMENTO (OPERACAO, DESCRICAO) VALUES (%15, 'Cliente ' || :ID_CLIENTE || "
        "    ': consentimento para lembretes alterado de ' || %16 || ' para ' || %17 || ' na página de agendamento.'); "
        "  INSERT INTO MOD_ATENDIMENTOS (CLIENTE, TELEFONE, SERVICO, DIA, INICIO, FIM, ESTADO, TIPO_ATENDIMENTO, "
        "    CONFIRMACAO, ID_CLIENTE, ID_PROFISSIONAL) VALUES (:CLIENTE, :TELEFONE, :SERVICO, :DIA, :INICIO, :FIM, %5, %18, "
        "    (SELECT IIF(CONFIRMACAO BETWEEN %19 AND %20, CONFIRMACAO, %19) FROM PARAM_AGENDA_ONLINE WHERE ID = 1), "
        "    :ID_CLIENTE, :PROFISSIONAL) RETURNING ID INTO :ID_ATENDIMENTO; "
        "  INSERT INTO MOD_RESERVA_ONLINE (ID_ATENDIMENTO, CHAVE, ORIGEM) VALUES (:ID_ATENDIMENTO, :CHAVE, :ORIGEM); "
        "END")
                         .arg(int(rrDadosInvalidos))
                         .arg(TravaDoDiaPsql)
                         .arg(int(rrReservada))
                         .arg(LimiteDiasAFrente.Maximo + 1)
                         .arg(int(Agendado))
                         .arg(LimitadoPsql(QStringLiteral("PENDENTES_POR_TELEFONE"), LimitePendentes.Minimo,
                                           LimitePendentes.Maximo))
                         .arg(int(rrLimiteTelefone))
                         .arg(LimitadoPsql(QStringLiteral("RESERVAS_POR_ORIGEM_HORA"), LimiteOrigemHora.Minimo,
                                           LimiteOrigemHora.Maximo))
                         .arg(int(rrLimiteOrigem))
                         .arg(int(csAceita))
                         .arg(int(csRecusa))
                         .arg(SituacaoExcluido)
                         .arg(SituacaoAtivo)
                         .arg(int(csNaoPerguntado))
                         .arg(int(otConsentimento))
                         .arg(ConsentimentoPsql(QStringLiteral(":ANTES")), ConsentimentoPsql(QStringLiteral(":NOVO")))
                         .arg(int(taEstabelecimento))
                         .arg(int(cfNaoPerguntado))
                         .arg(int(cfRecusado))
                         .arg(PrimeiroProfissional));

    // Cancels by the private key, up to the owner's limit before the start.
    conexao.Executar(QStringLiteral(
        "CREATE PROCEDURE WEB_CANCELAR (CHAVE VARCHAR(64)) RETURNS (RESULTADO SMALLINT) AS "
        "DECLARE ATENDIMENTO INTEGER; DECLARE DIA DATE; DECLARE INICIO INTEGER; DECLARE ESTADO SMALLINT; "
        "DECLARE LIMITE INTEGER; "
        "BEGIN "
        "  SELECT A.ID, A.DIA, A.INICIO, A.ESTADO FROM MOD_RESERVA_ONLINE R JOIN MOD_ATENDIMENTOS A "
        "  ON A.ID = R.ID_ATENDIMENTO WHERE R.CHAVE = :CHAVE INTO :ATENDIMENTO, :DIA, :INICIO, :ESTADO; "
        "  IF (ATENDIMENTO IS NULL) THEN BEGIN RESULTADO = %1; EXIT; END "
        "  IF (ESTADO = %2) THEN BEGIN RESULTADO = %3; EXIT; END "
        "  IF (ESTADO <> %4) THEN BEGIN RESULTADO = %5; EXIT; END "
        "  SELECT %6 FROM PARAM_AGENDA_ONLINE WHERE ID = 1 INTO :LIMITE; "
        "  IF (DATEADD(INICIO MINUTE TO CAST(DIA AS TIMESTAMP)) < DATEADD(LIMITE HOUR TO CURRENT_TIMESTAMP)) THEN "
        "    BEGIN RESULTADO = %7; EXIT; END "
        "  UPDATE MOD_ATENDIMENTOS SET ESTADO = %2, MOTIVO_CANCELAMENTO = '%8' WHERE ID = :ATENDIMENTO AND ESTADO = %4; "
        "  RESULTADO = IIF(ROW_COUNT = 1, %9, %5); "
        "END")
                         .arg(int(rcNaoEncontrada))
                         .arg(int(Cancelado))
                         .arg(int(rcJaCancelada))
                         .arg(int(Agendado))
                         .arg(int(rcEncerrada))
                         .arg(LimitadoPsql(QStringLiteral("LIMITE_CANCELAMENTO_HORAS"), LimiteCancelamento.Minimo,
                                           LimiteCancelamento.Maximo))
                         .arg(int(rcForaDoPrazo))
                         .arg(MotivoCancelamentoOnline)
                         .arg(int(rcCancelada)));

    // What the holder of a key booked: its day, times, service and state,
    // for the page that offers to cancel it. Nothing else of the row.
    conexao.Executar(QStringLiteral(
        "CREATE PROCEDURE WEB_CONSULTAR (CHAVE VARCHAR(64)) RETURNS (DIA DATE, INICIO INTEGER, FIM INTEGER, "
        "SERVICO VARCHAR(120), ESTADO SMALLINT) AS "
        "BEGIN "
        "  SELECT A.DIA, A.INICIO, A.FIM, A.SERVICO, A.ESTADO FROM MOD_RESERVA_ONLINE R JOIN MOD_ATENDIMENTOS A "
        "  ON A.ID = R.ID_ATENDIMENTO WHERE R.CHAVE = :CHAVE INTO :DIA, :INICIO, :FIM, :SERVICO, :ESTADO; "
        "END"));

    // The procedures' own rights: the page's role has none on the tables.
    const struct {
        const char *Direitos, *Tabela, *Procedimentos;
    } direitos[] = {
        {"SELECT", "PARAM_AGENDA_ONLINE", "WEB_CONFERIR, WEB_RESERVAR, WEB_CANCELAR"},
        {"SELECT", "PARAM_OPER_AGENDA", "WEB_CONFERIR"},
        {"SELECT", "CAD_SERVICOS", "WEB_CONFERIR"},
        {"SELECT", "MOD_ATENDIMENTOS", "WEB_CONFERIR, WEB_RESERVAR, WEB_CONSULTAR"},
        {"INSERT", "MOD_ATENDIMENTOS", "WEB_RESERVAR"},
        {"SELECT, UPDATE", "MOD_ATENDIMENTOS", "WEB_CANCELAR"},
        {"SELECT, INSERT, UPDATE", "CAD_CLIENTES", "WEB_RESERVAR"},
        {"SELECT, INSERT", "MOD_RESERVA_ONLINE", "WEB_RESERVAR"},
        {"SELECT", "MOD_RESERVA_ONLINE", "WEB_CANCELAR, WEB_CONSULTAR"},
        {"INSERT", "SIST_REGISTRO_TRATAMENTO", "WEB_RESERVAR"},
        {"SELECT, INSERT, UPDATE", "SIST_TRAVA_PROFISSIONAL", "WEB_RESERVAR"},
    };
    // Each grantee names its kind, or the engine takes it for a user.
    for (const auto &d : direitos)
        for (const QString &procedimento : QString::fromLatin1(d.Procedimentos).split(QStringLiteral(", ")))
            conexao.Executar(QStringLiteral("GRANT %1 ON %2 TO PROCEDURE %3")
                                 .arg(QLatin1String(d.Direitos), QLatin1String(d.Tabela), procedimento));
    TConsulta identidades = conexao.AbrirConsulta(QStringLiteral(
        "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$GENERATOR_NAME IS NOT NULL "
        "AND RDB$RELATION_NAME IN ('CAD_CLIENTES', 'MOD_ATENDIMENTOS', 'SIST_REGISTRO_TRATAMENTO')"));
    QStringList sequencias;
    while (identidades.Proxima())
        sequencias << identidades.Texto(0);
    identidades.Fechar();
    for (const QString &sequencia : std::as_const(sequencias))
        conexao.Executar(QStringLiteral("GRANT USAGE ON SEQUENCE %1 TO PROCEDURE WEB_RESERVAR").arg(sequencia));
    conexao.Executar(QStringLiteral("GRANT EXECUTE ON PROCEDURE WEB_CONFERIR TO PROCEDURE WEB_RESERVAR"));
    conexao.Executar(QStringLiteral("GRANT EXECUTE ON FUNCTION SIST_DIGITOS TO PROCEDURE WEB_RESERVAR"));

    // The views read their tables with rights of their own.
    const struct {
        const char *Tabela, *Visao;
    } leituras[] = {{"PARAM_OPER_AGENDA", "WEB_EXPEDIENTE"}, {"PARAM_AGENDA_ONLINE", "WEB_EXPEDIENTE"},
                    {"CAD_SERVICOS", "WEB_SERVICOS"},       {"CAD_SERVICOS", "WEB_MARGENS"},
                    {"MOD_ATENDIMENTOS", "WEB_OCUPACAO"},   {"CAD_EMPRESA", "WEB_EMPRESA"}};
    for (const auto &l : leituras)
        conexao.Executar(QStringLiteral("GRANT SELECT ON %1 TO VIEW %2").arg(QLatin1String(l.Tabela), QLatin1String(l.Visao)));

    conexao.Executar(QStringLiteral("CREATE ROLE ") + PapelWeb);
    for (const char *visao : {"WEB_EXPEDIENTE", "WEB_SERVICOS", "WEB_MARGENS", "WEB_OCUPACAO", "WEB_EMPRESA",
                              "SIST_VERSAO_BANCO"})
        conexao.Executar(QStringLiteral("GRANT SELECT ON %1 TO %2").arg(QLatin1String(visao), PapelWeb));
    for (const char *procedimento : {"WEB_CONFERIR", "WEB_RESERVAR", "WEB_CANCELAR", "WEB_CONSULTAR"})
        conexao.Executar(QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO %2").arg(QLatin1String(procedimento), PapelWeb));

    // The desks: the owner sets the page; both read it and see which
    // appointments came from it.
    for (const char *tabela : {"PARAM_AGENDA_ONLINE", "MOD_RESERVA_ONLINE"}) {
        conexao.Executar(QStringLiteral("GRANT ALL ON %1 TO %2").arg(QLatin1String(tabela), PapelDono));
        conexao.Executar(QStringLiteral("GRANT SELECT ON %1 TO %2").arg(QLatin1String(tabela), PapelRecepcao));
    }
}

// The booking page (a service of its own beside a server's book): the
// services the owner offers there with their duration, the page's settings,
// and for each appointment booked there its private cancellation key. The
// page's own user holds the third role, QUADRIVO_WEB, which reads only what
// free times need, through views that carry no client's name, telephone,
// note or amount, and books and cancels only through the procedures below:
// they check the booking rule inside the writing transaction, on the day's
// lock row the desks take, so a hand-written call can book nothing a desk
// could not. The procedures have rights of their own (the role has none on
// the tables). A local file gets it all too, unused until it is sent to a
// server.
void CriarAgendamentoOnline(TConexao &conexao)
{
    // The objects are committed with their version row: a version row
    // removed by hand finds them in place and is only written again.
    TConsulta existe = conexao.AbrirConsulta(QStringLiteral(
        "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PARAM_AGENDA_ONLINE'"));
    existe.Proxima();
    const bool jaCriado = existe.Inteiro(0) > 0;
    existe.Fechar();
    if (!jaCriado)
        CriarObjetosAgendamentoOnline(conexao);
    RegistrarVersao(conexao, VersaoAgendamentoOnline, QStringLiteral("Agendamento pela internet"));
}

// Every step of the schema up to version 14, in one transaction.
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
    if (versao < VersaoProfissionais)
        CriarProfissionais(conexao);
    transacao.Confirmar();
}

// Brings an older file to the current version in one transaction: either
// every step is kept or the file stays as it was. The links of version 13
// and the first professional of version 14 follow in a second one, as they
// fill what the first adds; stopped between the two, the file is at its old
// version with the new tables and columns, and the next run completes it.
// The booking page's objects come in a third, after them, so that a version
// recorded there never hides links or a professional still to be made.
void Migrar(TConexao &conexao, int versao)
{
    MigrarEsquema(conexao, versao);
    if (versao < VersaoProfissionais) {
        TTransacaoEscopo transacao(conexao);
        if (versao < 13)
            LigarClientes(conexao);
        CriarPrimeiroProfissional(conexao);
        transacao.Confirmar();
    }
    if (versao < VersaoAgendamentoOnline) {
        TTransacaoEscopo transacao(conexao);
        CriarAgendamentoOnline(conexao);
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
                                                                     QStringLiteral("SIST_REGISTRO_TRATAMENTO"), QStringLiteral("CAD_PROFISSIONAL"),
                                                                     QStringLiteral("CAD_PROF_SERVICO"), QStringLiteral("CAD_PROF_FOLGA"),
                                                                     QStringLiteral("SIST_TRAVA_PROFISSIONAL"),
                                                                     QStringLiteral("PARAM_AGENDA_ONLINE"), QStringLiteral("MOD_RESERVA_ONLINE")};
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
