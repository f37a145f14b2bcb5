#include "forms/QrCodePix.h"

#include "core/BrCodePix.h"
#include "core/Preco.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include <qrencode.h>

namespace {

constexpr int ZonaDeSilencio = 4; // modules
constexpr int PixelsPorModulo = 4;

} // namespace

QImage ImagemQrCode(const QString &texto, int pixelsPorModulo)
{
    const QByteArray bytes = texto.toUtf8();
    // Version 0 lets the library choose the smallest symbol that holds the text. The pointer frees
    // the result on every return.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(
        QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!qr)
        return {};
    // The quiet zone counts on both sides: a symbol of 21 modules at 4 pixels gives (21 + 8) * 4 =
    // 116 pixels.
    const int lado = (qr->width + 2 * ZonaDeSilencio) * pixelsPorModulo;
    QImage imagem(lado, lado, QImage::Format_Grayscale8);
    // A new QImage has undefined pixels. White serves as both quiet zone and light modules, so the
    // loop paints only the dark ones.
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x)
            // The lowest bit of each module's byte is its colour: 1 is dark.
            if (qr->data[y * qr->width + x] & 1)
                pintor.fillRect((ZonaDeSilencio + x) * pixelsPorModulo, (ZonaDeSilencio + y) * pixelsPorModulo,
                                pixelsPorModulo, pixelsPorModulo, Qt::black);
    return imagem;
}

TfQrPix::TfQrPix(QWidget *dono) : QWidget(dono)
{
    setObjectName(QStringLiteral("TfQrPix"));
    imgQrCode = new QLabel(this);
    imgQrCode->setObjectName(QStringLiteral("imgQrCode"));
    imgQrCode->setAlignment(Qt::AlignCenter);
    lblValor = new QLabel(this);
    lblValor->setObjectName(QStringLiteral("lblValor"));
    lblValor->setAlignment(Qt::AlignCenter);
    lblValor->setWordWrap(true);
    btnCopiar = new QPushButton(QStringLiteral("Copiar código PIX"), this);
    btnCopiar->setObjectName(QStringLiteral("btnCopiarPix"));
    btnCopiar->setAutoDefault(false);
    btnCopiar->setCursor(Qt::PointingHandCursor);

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(imgQrCode);
    coluna->addWidget(lblValor);
    coluna->addWidget(btnCopiar, 0, Qt::AlignHCenter);
    coluna->addStretch(); // kept together at the top of whatever room the owner gives

    connect(btnCopiar, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(FCodigo); });
}

void TfQrPix::Mostrar(const QString &codigo, qint64 valor)
{
    FCodigo = codigo;
    imgQrCode->setPixmap(QPixmap::fromImage(ImagemQrCode(codigo, PixelsPorModulo)));
    lblValor->setText(CodigoPixComValor(valor) ? QStringLiteral("Valor: R$ %1").arg(TextoPrecoGrade(valor))
                                               : QStringLiteral("Valor: a combinar no aplicativo do banco"));
}
