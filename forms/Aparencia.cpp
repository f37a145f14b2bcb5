#include "forms/Aparencia.h"

#include "forms/Contraste.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <memory>

namespace {

// The colours a style is made of; everything else is derived from them.
struct TCores {
    const char *janela;      // window and dialog background
    const char *texto;       // text on the window
    const char *base;        // input fields and lists
    const char *alternada;   // alternate rows
    const char *botao;       // buttons and drop-down lists
    const char *destaque;    // selection
    const char *textoDestaque;
    const char *dica;        // tooltips, and the highlight of the focused field
    const char *textoDica;
    const char *faixa;       // menu bar and headers
    const char *textoFaixa;
    const char *borda;       // tool bar and status bar separators
};

struct TEstilo {
    TAparencia aparencia;
    TCores cores;
};

// Seven light styles and three dark ones (Noite, Quartzo, Turquesa).
const QList<TEstilo> &Estilos()
{
    // The colours are matched to the fields of TCores by position alone: all twelve are plain
    // strings, so a swapped pair compiles and just paints wrongly. The entries must also stay in
    // number order without gaps, because AplicarAparencia uses the number minus one as the index.
    static const QList<TEstilo> estilos = {
        {{1, QStringLiteral("Alfazema"), QStringLiteral("Lavender Classico")},
         {"#eeebf5", "#2b2640", "#ffffff", "#f5f3fa", "#e3def0", "#7b68b5", "#ffffff", "#fff8dc", "#2b2640",
          "#d9d2ec", "#2b2640", "#c4bbdc"}},
        {{2, QStringLiteral("Ametista"), QStringLiteral("Amethyst Kamri")},
         {"#efe9f2", "#2e2236", "#ffffff", "#f7f2f9", "#e0d3e8", "#8e4fa8", "#ffffff", "#fff6d8", "#2e2236",
          "#6c3b84", "#ffffff", "#c9b5d6"}},
        {{3, QStringLiteral("Esmeralda"), QStringLiteral("Emerald Light Slate")},
         {"#e9edef", "#1f2b30", "#ffffff", "#f2f6f4", "#d9e1e5", "#2a7a58", "#ffffff", "#fffbe0", "#1f2b30",
          "#46606b", "#f1f7f4", "#b9c7cd"}},
        {{4, QStringLiteral("Gelo"), QStringLiteral("Iceberg Classico")},
         {"#eef4f8", "#1c2e3b", "#ffffff", "#f4f8fb", "#dce8f1", "#336fa0", "#ffffff", "#fffbe3", "#1c2e3b",
          "#cfe1ee", "#1c2e3b", "#b6cddd"}},
        {{5, QStringLiteral("Lua"), QStringLiteral("Luna")},
         {"#ece9d8", "#1e1e1e", "#ffffff", "#f6f5ee", "#f3f1e6", "#316ac5", "#ffffff", "#ffffe1", "#1e1e1e",
          "#2a5bbf", "#ffffff", "#c7c3ad"}},
        {{6, QStringLiteral("Noite"), QStringLiteral("Cyan Night")},
         {"#1f2a30", "#d8e6ea", "#162025", "#1b272c", "#2a3a42", "#1fb5cc", "#0b1a1e", "#3f3c25", "#f0ead0",
          "#142026", "#7fd8e6", "#33474f"}},
        {{7, QStringLiteral("Prata"), QStringLiteral("Silver")},
         {"#e8e9ec", "#24272b", "#ffffff", "#f3f4f6", "#d8dade", "#5d6b7e", "#ffffff", "#fffbe3", "#24272b",
          "#cdd0d6", "#24272b", "#b5b9c0"}},
        {{8, QStringLiteral("Quartzo"), QStringLiteral("Smokey Quartz Kamri")},
         {"#3a3532", "#ebe3da", "#2c2826", "#332e2b", "#4a433f", "#b58e66", "#1e1812", "#4a4430", "#f3ecd6",
          "#2a2523", "#e0c4a4", "#554d48"}},
        {{9, QStringLiteral("Safira"), QStringLiteral("Sapphire Kamri")},
         {"#e8edf5", "#1a2540", "#ffffff", "#f2f5fa", "#d5deef", "#2453a6", "#ffffff", "#fff9de", "#1a2540",
          "#1f3f7a", "#ffffff", "#b4c2dc"}},
        {{10, QStringLiteral("Turquesa"), QStringLiteral("Turquoise Gray")},
         {"#3d4248", "#e4e9ec", "#31353a", "#373c41", "#4b5157", "#2bb0a4", "#0f1e1d", "#47452f", "#f1ecd5",
          "#2e3237", "#5fd3c8", "#555c63"}},
    };
    return estilos;
}

// Gives a reference so that Aplicar can write the name through it. Until the first style is
// applied it reads NomeEstiloSimples.
QString &Ativo()
{
    static QString ativo = NomeEstiloSimples;
    return ativo;
}

QPalette Paleta(const TCores &cores)
{
    const QColor janela(cores.janela), texto(cores.texto), base(cores.base), botao(cores.botao);
    // This constructor derives the shades not set below, such as those for bevels and shadows,
    // from the button and window colours.
    QPalette paleta(botao, janela);
    paleta.setColor(QPalette::WindowText, texto);
    paleta.setColor(QPalette::Text, texto);
    paleta.setColor(QPalette::ButtonText, texto);
    paleta.setColor(QPalette::Base, base);
    paleta.setColor(QPalette::AlternateBase, QColor(cores.alternada));
    paleta.setColor(QPalette::Highlight, QColor(cores.destaque));
    paleta.setColor(QPalette::HighlightedText, QColor(cores.textoDestaque));
    paleta.setColor(QPalette::ToolTipBase, QColor(cores.dica));
    paleta.setColor(QPalette::ToolTipText, QColor(cores.textoDica));
    paleta.setColor(QPalette::PlaceholderText, CorDaDica(texto, base));
    paleta.setColor(QPalette::Link, QColor(cores.destaque));
    paleta.setColor(QPalette::BrightText, QColor(Qt::white));

    // Disabled text fades towards the background rather than turning grey,
    // which would vanish on the dark styles.
    auto apagado = [&](const QColor &fundo) {
        // The midpoint of text and background, channel by channel, rounded down. In Alfazema, text
        // #2b2640 on window #eeebf5 gives red (43 + 238) / 2 = 140, green 136 and blue 154, which
        // is #8c889a.
        return QColor((texto.red() + fundo.red()) / 2, (texto.green() + fundo.green()) / 2,
                      (texto.blue() + fundo.blue()) / 2);
    };
    // The calls above name no colour group and so set the disabled group too; these overrides have
    // to come after them or they would be overwritten.
    paleta.setColor(QPalette::Disabled, QPalette::WindowText, apagado(janela));
    paleta.setColor(QPalette::Disabled, QPalette::Text, apagado(base));
    paleta.setColor(QPalette::Disabled, QPalette::ButtonText, apagado(botao));
    // A disabled field takes the window's colour, so it no longer stands out as a place to type.
    paleta.setColor(QPalette::Disabled, QPalette::Base, janela);
    return paleta;
}

// Only the window furniture is styled here; buttons, edits and lists are left
// to Fusion and the palette.
QString FolhaDeEstilo(const TCores &cores)
{
    // The markers follow the order of the arguments: %1 and %2 are the band and its text, %3 and
    // %4 the selection and its text, %5 the window, %6 the borders, %7 and %8 the tooltip and its
    // text. A new colour goes at the end, or the numbers in the sheet must shift with it.
    return QStringLiteral(
               "QMenuBar { background: %1; color: %2; }"
               "QMenuBar::item { background: transparent; padding: 4px 10px; }"
               "QMenuBar::item:selected { background: %3; color: %4; }"
               "QToolBar { background: %5; border: none; border-bottom: 1px solid %6; spacing: 2px; }"
               "QStatusBar { background: %5; border-top: 1px solid %6; }"
               "QStatusBar::item { border: none; border-right: 1px solid %6; }"
               "QHeaderView::section { background: %1; color: %2; padding: 3px 6px; border: none;"
               " border-right: 1px solid %6; border-bottom: 1px solid %6; }"
               "QToolTip { background: %7; color: %8; border: 1px solid %6; padding: 2px; }")
        .arg(QLatin1String(cores.faixa), QLatin1String(cores.textoFaixa), QLatin1String(cores.destaque),
             QLatin1String(cores.textoDestaque), QLatin1String(cores.janela), QLatin1String(cores.borda),
             QLatin1String(cores.dica), QLatin1String(cores.textoDica));
}

// Makes a new style object on each call, and the caller must see to its ownership.
QStyle *Fusion()
{
    return QStyleFactory::create(QStringLiteral("Fusion"));
}

void Aplicar(const QString &nome, const QPalette &paleta, const QString &folha)
{
    // QApplication takes ownership of the style. It goes first because changing the style can
    // reset the application's palette, which would discard the one set on the next line.
    QApplication::setStyle(Fusion());
    QApplication::setPalette(paleta);
    // An empty sheet removes the one left by the previous style.
    qApp->setStyleSheet(folha);
    Ativo() = nome;
}

QPalette PaletaSimples()
{
    // This style object is made only to be asked for its palette and is never installed, so it is
    // deleted on return.
    const std::unique_ptr<QStyle> fusion(Fusion());
    return fusion->standardPalette();
}

} // namespace

const QList<TAparencia> &Aparencias()
{
    // Copied from Estilos on the first call, so both lists share one order; the reference given
    // out stays valid until the program ends.
    static const QList<TAparencia> aparencias = [] {
        QList<TAparencia> lista;
        for (const TEstilo &estilo : Estilos())
            lista.append(estilo.aparencia);
        return lista;
    }();
    return aparencias;
}

QStringList EstilosDisponiveis()
{
    // The plain look has no entry in Estilos, so it is added by hand, ahead of the others.
    QStringList nomes{NomeEstiloSimples};
    for (const TAparencia &aparencia : Aparencias())
        nomes.append(aparencia.NomeEstilo);
    return nomes;
}

QString EstiloAtivo()
{
    return Ativo();
}

bool AplicarEstilo(const QString &nome)
{
    // The cast also fails for an application object without widgets, which has no widget style to
    // set.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    if (nome.compare(NomeEstiloSimples, Qt::CaseInsensitive) == 0) {
        AplicarEstiloSimples();
        return true;
    }
    for (const TEstilo &estilo : Estilos())
        if (estilo.aparencia.NomeEstilo.compare(nome, Qt::CaseInsensitive) == 0) {
            // Passes on the name as the table spells it, so after a request for "luna" EstiloAtivo
            // gives "Luna". The caption does not count as a name: "Lua" finds nothing.
            Aplicar(estilo.aparencia.NomeEstilo, Paleta(estilo.cores), FolhaDeEstilo(estilo.cores));
            return true;
        }
    return false;
}

bool AplicarAparencia(int numero)
{
    if (numero < 1 || numero > Aparencias().size())
        return false;
    // Number 6 reads index 5, "Cyan Night". The result can still be false for a valid number when
    // there is no QApplication.
    return AplicarEstilo(Aparencias().at(numero - 1).NomeEstilo);
}

void AplicarEstiloSimples()
{
    // Checked here as well because callers can reach this directly; without a QApplication it does
    // nothing and reports nothing.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        Aplicar(NomeEstiloSimples, PaletaSimples(), QString());
}

void ManterEstiloSimples(QWidget *controle)
{
    // Colours set on the widget itself take precedence over the application's palette, so later
    // style changes leave them in place. The application's style sheet still applies to it.
    // `controle` must not be null.
    controle->setPalette(PaletaSimples());
}
