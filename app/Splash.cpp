#include "app/Splash.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

TfSplash::TfSplash(const QString &nome, const QString &versao)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TfSplash"));
    setFixedSize(420, 220);

    auto *moldura = new QFrame(this);
    moldura->setObjectName(QStringLiteral("pnlSplash"));
    moldura->setStyleSheet(QStringLiteral(
        "#pnlSplash { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2f4a6d, stop:1 #1c2d44);"
        " border: 1px solid #14202f; }"
        "QLabel { color: #f2f5f8; background: transparent; }"));

    auto *lblNome = new QLabel(nome, moldura);
    QFont fonteNome = lblNome->font();
    fonteNome.setPointSize(26);
    fonteNome.setBold(true);
    lblNome->setFont(fonteNome);
    lblNome->setAlignment(Qt::AlignCenter);

    auto *lblSubtitulo = new QLabel(QStringLiteral("Controle de Agendamento e Atendimento"), moldura);
    lblSubtitulo->setAlignment(Qt::AlignCenter);

    FVersao = new QLabel(QStringLiteral("Versão ") + versao, moldura);
    FVersao->setAlignment(Qt::AlignCenter);
    // With an empty version the label is hidden explicitly, which is the state VersaoVisivel
    // reads.
    FVersao->setVisible(!versao.isEmpty());

    auto *lblAbrindo = new QLabel(QStringLiteral("Abrindo a agenda…"), moldura);
    lblAbrindo->setAlignment(Qt::AlignCenter);

    auto *layout = new QVBoxLayout(moldura);
    layout->setContentsMargins(24, 28, 24, 20);
    layout->addStretch();
    layout->addWidget(lblNome);
    layout->addWidget(lblSubtitulo);
    layout->addSpacing(12);
    layout->addWidget(FVersao);
    layout->addStretch();
    layout->addWidget(lblAbrindo);

    auto *externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(moldura);
}

void TfSplash::Exibir()
{
    // For a 1920x1040 area at the origin the centres are (959, 519) and (209, 109), so the window
    // goes to (750, 410).
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    show();
    // No event loop is running yet, so the paint is forced; pending window events are then handled
    // while clicks and keys are held back. The timer starts last, so that this work does not count
    // as time on screen.
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FExibido.start();
}

void TfSplash::AguardarTempoMinimo(int minimoMs) const
{
    // With a minimum of 1500 ms and 400 ms elapsed it sleeps 1100 ms. A negative rest must not
    // reach the unsigned cast, where it would become a huge wait.
    const qint64 restante = minimoMs - FExibido.elapsed();
    if (restante > 0)
        QThread::msleep(static_cast<unsigned long>(restante));
}

bool TfSplash::VersaoVisivel() const
{
    // isHidden reports the label's own setting, so the answer is right even before the window is
    // shown; isVisible would be false until then.
    return !FVersao->isHidden();
}

bool SplashSolicitado(const QByteArray &semSplash)
{
    return semSplash != "1";
}
