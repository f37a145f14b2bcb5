#pragma once

#include "app/Relator.h"

#include <QObject>

// The record of data processing: its window from the Administrativo menu,
// over the record read once as it opens.
class TControladorPrivacidade : public QObject {
    Q_OBJECT

public:
    explicit TControladorPrivacidade(TRelator relator, QObject *dono = nullptr);

    void AbrirRegistroTratamento();

private:
    TRelator FRelator;
};
