#pragma once

#include <QString>
#include <QUrl>

// Addresses of the maker's pages. They are settings of the installation:
// the file Enderecos.ini in the program folder may replace each default
// ([Enderecos] Tutoriais=…, Suporte=…); anything but an http or https
// address keeps the default.
struct TEnderecos {
    QUrl Tutoriais;
    QUrl Suporte;
};

TEnderecos LerEnderecos(const QString &pastaPrograma);
