#pragma once

class QCoreApplication;

// Qt's own texts (the print preview and print dialogs, the standard context
// menus) in Brazilian Portuguese, from Qt's translations beside the program
// or in the Qt installation. Without them those texts stay in English.
void InstalarTraducaoQt(QCoreApplication &aplicacao);
