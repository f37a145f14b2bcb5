#pragma once

#include "core/AgendaRegras.h"
#include "core/SugestoesHorario.h"
#include "storage/AgendaBanco.h"
#include "web/FormularioReserva.h"

#include <QDate>
#include <QList>
#include <QString>

// The booking page's HTML, in Portuguese, rendered here whole: no script,
// one column that fits a 360-pixel phone, every text escaped. A page shows
// the company, the services and free times, and what the client typed;
// nothing of any other client.

struct TDiaComHorarios {
    QDate Dia;
    int Livres = 0;
};

// What a booking's pages show of it.
struct TResumoReserva {
    QString Servico;
    QDate Dia;
    qint32 Inicio = 0;
    qint32 Fim = 0;
};

QString PaginaServicos(const TDadosEmpresaAgenda &empresa, const TServicos &servicos);
QString PaginaDias(const TDadosEmpresaAgenda &empresa, const TServico &servico, const QList<TDiaComHorarios> &dias);
// `aviso` heads the list (a time taken meanwhile); empty otherwise.
QString PaginaHorarios(const TDadosEmpresaAgenda &empresa, const TServico &servico, const QDate &dia,
                       const THorariosLivres &livres, const QString &aviso = {});
QString PaginaDados(const TDadosEmpresaAgenda &empresa, const TServico &servico, const QDate &dia, qint32 inicio,
                    const TFormularioReserva &formulario, const TValidacaoReserva *erros, const QString &token);
QString PaginaConfirmacao(const TDadosEmpresaAgenda &empresa, const TResumoReserva &reserva,
                          const QString &enderecoCancelamento);
// The page a cancellation link opens: the booking and its button, or `mensagem` when there is nothing to do.
QString PaginaReserva(const TDadosEmpresaAgenda &empresa, const TResumoReserva &reserva, bool cancelavel,
                      const QString &chave, const QString &token, const QString &mensagem);
QString PaginaMensagem(const TDadosEmpresaAgenda &empresa, const QString &titulo, const QString &texto);

// "segunda-feira, 11 de janeiro de 2027"
QString DiaPorExtenso(const QDate &dia);
