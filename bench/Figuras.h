#pragma once

#include <QString>

// Each figure of quadrivo_bench prints its own line(s); main prints the
// machine's load before each.
void MedirBuscarConflito();
void MedirListarSugestoes();
void MedirListarSugestoesMargens();
void MedirListarSugestoesQualquer();
void MedirPintarGrade(); // needs a QApplication (fonts)
void MedirAtualizarDia(); // needs a QApplication (fonts)
void MedirBanco(); // needs an open database (AbrirBanco) with the delivered contents
void MedirCadastros(); // needs a QApplication and an open database; adds 10,000 clients
void MedirResumoMes();
void MedirSerie();
void MedirPainel();
void MedirFiltrarHistorico(); // needs a QApplication
void MedirBackup(); // needs an open database; fills it up to 50,000 appointments
void MedirRelatorioPdf(); // needs a QApplication
void MedirExportarCliente(); // needs a QApplication and an open database; fills it up to 50,000 appointments
void MedirInicioPrograma(); // starts the real program; needs scripts/install.sh
void MedirCorridaReservas(); // needs the private server scripts/bench.sh starts
void MedirWebHorarios(); // the same; the booking page's free starts of a day on a book of 50,000
void MedirWebReservaCorrida(); // the same; 200 clients of the booking page at once for 10 free starts
void MedirPropagacao(); // the same; about ten minutes, most of it waiting for the clock's checks
void MedirPropagacaoAposReinicio(); // the same (for where the server program is); restarts a server of its own 20 times
void MedirTravamentoLinkCortado(); // the same; a main window on a server of its own, its network cut for about 25 s
// A desk reaching the private server scripts/bench.sh starts through a relay
// that delays each direction and counts the round trips; a book of its own of
// 50,000 appointments each.
void MedirInicioServidor();
void MedirInicioServidorCompressao(); // runs this program twice, with the client's wire compression and without
void MedirAbrirEditorServidor();
void MedirGravarAtendimentoServidor();
void MedirTrocarDiaServidor();
void MedirAbrirHistoricoServidor();
void MedirConcluirServidor();
// The child run that fills a program folder's database with `quantidade`
// appointments, dealt in turn to `profissionais` professionals, the register
// grown to that many.
int FilhoPreencher(const QString &pasta, int quantidade, int profissionais);
