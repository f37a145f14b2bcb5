#pragma once

#include "core/AgendaRegras.h"
#include "core/Profissional.h"
#include "core/RegraRepeticao.h"

#include <QString>

#include <functional>

class QWidget;

// The company's address, the place of appointments at the premises, from
// whoever keeps the company data. Asked for only once the file is chosen; it
// may throw when the data cannot be read.
using TEnderecoEmpresa = std::function<QString()>;

// The stored series; may throw ErroAgenda when they cannot be read.
using TSeriesDaAgenda = std::function<QList<TSerie>()>;

// "Exportar para calendário (.ics)": asks where to save through the
// presenter's file picker, writes the appointments as a calendar file and
// tells the user where it went or why it failed. `nomeSugerido` is the file
// name offered (without folder); without `enderecoEmpresa` appointments at
// the premises go without a place. The appointments of a series in `series`
// go as one repeating event, and must then include every occurrence of it
// (TOpcoesCalendario::Series); those of a series in `seriesDasOcorrencias`
// go as occurrences of it. With more than one active professional among
// `profissionais` each event names who serves it. False when the user gave
// up or it failed.
bool ExportarCalendario(QWidget *dono, const TVisitas &visitas, const QString &nomeSugerido,
                        const TEnderecoEmpresa &enderecoEmpresa, const QList<TSerie> &series = {},
                        const QList<TSerie> &seriesDasOcorrencias = {}, const TProfissionais &profissionais = {});

// One appointment alone, from its block or its service record: an occurrence
// goes as that occurrence of its series (read from `series` only then), which
// a calendar already holding the series updates instead of showing a second
// event. Series that cannot be read are told, and it goes as an event of its own.
bool ExportarAtendimento(QWidget *dono, const TVisita &visita, const TEnderecoEmpresa &enderecoEmpresa,
                         const TSeriesDaAgenda &series, const TProfissionais &profissionais = {});

// The file name offered for one appointment: "atendimento-2026-12-07-0900.ics".
QString NomeCalendario(const TVisita &visita);
