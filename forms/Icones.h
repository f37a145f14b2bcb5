#pragma once

#include <QIcon>
#include <QString>

// Images of the program, drawn in code: the tool bar's image list (indexes
// as the actions use them), the glyphs of dialog buttons named like
// resources, and the small icon of the videos menu item.

enum TImagemAcao {
    imNovo = 0,
    imEditar = 1,
    imConcluir = 2,
    imCancelar = 3,
    imRemarcar = 4,
    imSair = 5,
    imHistorico = 6,
    imListagem = 7,
    imConfiguracao = 8,
    imDicas = 10,
    imFalta = 11,
};

// 24 × 24 image of the tool bar's list; an index without an image gives a null icon.
QIcon ImagemAcao(int indice);

// Glyph of a dialog button: "VAREK_CONCLUIR", "VAREK_SALVAR",
// "VAREK_VOLTAR_ATENDIMENTO", "VAREK_FECHAR_CADASTRO"; other names give a null icon.
QIcon ImagemRecurso(const QString &nome);

// 16 × 16: a red rounded rectangle with a white "play" triangle.
QIcon IconeVideos();
