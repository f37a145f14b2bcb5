#pragma once

class QCoreApplication;

// Qt's own texts (the print preview and print dialogs, the file and folder
// pickers, the standard context menus) in Brazilian Portuguese, from Qt's
// translations beside the program or in the Qt installation; without them
// those texts stay in English. The default locale becomes Brazilian
// Portuguese too, whatever the machine's, so the date pickers' calendars name
// the months and weekdays in Portuguese and start the week on Sunday, like
// the month grid. Called before any widget exists: a widget takes the
// default locale when it is made.
void InstalarTraducaoQt(QCoreApplication &aplicacao);
