#pragma once

#include "core/LeituraEnderecos.h"

#include <QUrl>

class QWidget;

// Opens `endereco` in the browser; when no browser starts, shows the address
// so that the user can open it.
void AbrirEndereco(QWidget *dono, const QUrl &endereco);
