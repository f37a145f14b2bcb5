#pragma once

#include <QString>

class QWidget;

// The choice offered by a double click on an appointment of the day grid:
// "Editar" gives mrSim, "Remarcar" mrTentarNovamente, "Concluir" mrOK and
// "Voltar" mrCancelar (Esc closes with mrNenhum). `descricao` heads the dialog.
int PerguntarAcaoGrade(QWidget *dono, const QString &descricao);
