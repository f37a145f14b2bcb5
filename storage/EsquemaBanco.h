#pragma once

#include <QString>
#include <QStringList>

struct TAlvoConexao;

// The version that brought several professionals into one book.
inline constexpr int VersaoProfissionais = 14;
// The version of the booking page's objects (the third role, its views and
// procedures, the services offered online and the page's settings).
inline constexpr int VersaoAgendamentoOnline = 15;
// The schema version this program writes and opens; older ones it migrates.
inline constexpr int VersaoDoEsquema = VersaoAgendamentoOnline;
// The reason an appointment cancelled on the booking page keeps.
inline const QString MotivoCancelamentoOnline = QStringLiteral("Cancelado pelo cliente na página de agendamento.");

// Opening the database: file and library checks, the embedded-only check, the
// schema version and its migrations, and the one-time example-date script.

// Opens and migrates the database at `arquivo` with the client library at
// `biblioteca`; on success BancoAberto() is true. Throws ErroAgenda.
void AbrirBanco(const QString &arquivo, const QString &biblioteca);
// The same for the program's run: the database stays open in this process
// until the end (TfDM_Base::ManterAberto), from the attachment that read its
// version on, so a normal start never closes the file it opened.
void AbrirBancoDoPrograma(const QString &arquivo, const QString &biblioteca);

// Opens the database `alvo` names on a server, through the client library at
// `biblioteca`, and migrates it in place; on success BancoAberto() and
// BancoNoServidor() are true. The user attaches with the program's role held
// there, if any. Throws ErroAgenda with the server's refusal, or when the
// user holds no role, or when only the owner could migrate the database.
void AbrirBancoServidor(const TAlvoConexao &alvo, const QString &biblioteca);
// Attaches to `alvo` and checks it holds a database this version can open,
// changing nothing (neither the database nor where the program works).
// Throws ErroAgenda.
void TestarServidor(const TAlvoConexao &alvo, const QString &biblioteca);
bool BancoNoServidor();
// Every table of the current schema.
const QStringList &TabelasDoEsquema();
// Attached to a server with the reception's role: appointments and registers
// only, no settings, parameters, company data or backup.
bool AcessoDeRecepcao();
// Whether the user may have the server make a backup: its services manager
// lets only the database's owner and the server's administrator (SYSDBA),
// whom the program's roles never make anyone. True for the local file.
bool BackupNoServidorPermitido();

// Moves the delivered example appointments to today while their marker rows exist.
void AplicarCargaInicial();

bool BancoAberto();
// The database file, or the server's connection string.
QString CaminhoBanco();
QString CaminhoGbak();
// Where a new version of the local file `arquivo` is prepared (a migration,
// a rewrite): beside it, so the final rename stays on one file system. One
// left by a run that stopped is removed at the next open.
QString CopiaDeMigracao(const QString &arquivo);
