#pragma once

#include <QString>

#include <functional>

class QWidget;

// What one kind of export asks and tells.
struct TExportacao {
    QString Titulo;   // of the file picker: "Exportar para calendário"
    QString Filtro;   // in QFileDialog's form: "Calendário (*.ics)"
    QString Extensao; // added when the name chosen lacks it: ".ics"
    QString Falha;    // "Não foi possível exportar para o calendário."
    QString Salvo;    // followed by the file: "Calendário salvo em:"
};

// A spreadsheet (see Csv.h), as every "Exportar CSV" asks and tells.
const TExportacao &ExportacaoPlanilha();

// Asks where to save through the presenter's file picker, offering
// `nomeSugerido` (without folder) in the documents folder, has `gravar` write
// the file chosen, and tells the user where it went or, when `gravar` throws,
// why it failed. False when the user gave up or it failed.
bool ExportarArquivo(QWidget *dono, const TExportacao &exportacao, const QString &nomeSugerido,
                     const std::function<void(const QString &arquivo)> &gravar);
