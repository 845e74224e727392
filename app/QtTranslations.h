#pragma once

#include <QStringList>

// Qt's own texts (standard dialog buttons, the context menu of a line edit,
// network error messages) come in English unless Qt's Russian catalogue is
// loaded. The program's interface is Russian whatever the system language,
// so the catalogue is loaded for Russian always.

// Folders searched for the catalogue, in order: on Windows first the
// "translations" folder beside the program, where the installer puts it;
// then the folder of the Qt installation (the Debian package
// qt6-translations-l10n on Linux).
QStringList qtTranslationFolders();

// Loads Qt's Russian catalogue "qtbase_ru.qm" from the first folder that has
// it and installs it on the application, which must exist. Returns false and
// writes one "❌" debug line when no folder has a loadable catalogue; Qt's
// texts then stay English and the message boxes name their buttons by hand.
bool installQtTranslations();
