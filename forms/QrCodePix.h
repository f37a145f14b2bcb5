#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The QR image of `texto` (error correction M, the text as bytes) with
// `pixelsPorModulo` pixels to a module and the quiet zone of four modules
// around it that readers need. A null image when the text fits no QR code.
QImage ImagemQrCode(const QString &texto, int pixelsPorModulo);

// The PIX payment of a service record: the code's QR image, its amount and
// "Copiar código PIX", which puts the code on the clipboard for the user to
// paste in a message.
class TfQrPix : public QWidget {
    Q_OBJECT

public:
    explicit TfQrPix(QWidget *dono);

    // Shows `codigo` (see BrCodePix) for `valor`, in the unit of prices.
    void Mostrar(const QString &codigo, qint64 valor);

private:
    QString FCodigo;
    QLabel *imgQrCode;
    QLabel *lblValor;
    QPushButton *btnCopiar;
};
