/*
 * Finds Qt's Russian qtbase catalogue in an ordered folder list and installs the first one that
 * loads, keeping at most one translator.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
const QString kCatalogue = QStringLiteral("qtbase");
const QString kPrefix = QStringLiteral("_");
const QString kBesideProgramFolder = QStringLiteral("/translations");
} // namespace

QStringList qtTranslationFolders()
{
    QStringList folders;
#ifdef Q_OS_WIN
    // The folder beside the program comes first, so a shipped copy wins over Qt's own.
    folders << QCoreApplication::applicationDirPath() + kBesideProgramFolder;
#endif
    folders << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    return folders;
}

bool installQtTranslations()
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QStringList folders = qtTranslationFolders();
    for (const QString &folder : folders) {
        // Parented to the application, which owns the installed translator; one that fails to load
        // or install is deleted below, so at most one remains.
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(russian, kCatalogue, kPrefix, folder)
            && QCoreApplication::installTranslator(translator))
            return true;
        delete translator;
    }
    qWarning().noquote() << QStringLiteral("❌ Русский перевод Qt (qtbase_ru.qm) не найден в: %1")
                                .arg(folders.join(QStringLiteral(", ")));
    return false;
}
