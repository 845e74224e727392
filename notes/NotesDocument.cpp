/*
 * Refuses every outside resource the notes name, by three routes: a resource provider that gives
 * nothing, an overridden loadResource, and an image handler registered on each layout the document
 * gets. The first refused name is logged once per document.
 */
#include "notes/NotesDocument.h"

#include "notes/RefusedImageHandler.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QTextFormat>

NotesDocument::NotesDocument(QObject *parent)
    : QTextDocument(parent)
{
    // Also consulted when loadResource gives nothing, and by default set
    // program-wide: refused as well.
    setResourceProvider([](const QUrl &) { return QVariant(); });
    // The handler belongs to one layout, so it is registered on the current layout now and again
    // on every replacement layout through documentLayoutChanged.
    refuseImagesInLayout();
    connect(this, &QTextDocument::documentLayoutChanged, this, &NotesDocument::refuseImagesInLayout);
}

void NotesDocument::reportRefusedResource(const QUrl &name)
{
    if (refusalReported)
        return;
    refusalReported = true;
    qWarning().noquote() << "❌ The notes refer to" << name.toString()
                         << "; outside resources of the notes are never loaded";
}

QVariant NotesDocument::loadResource(int, const QUrl &name)
{
    reportRefusedResource(name);
    return {};
}

void NotesDocument::refuseImagesInLayout()
{
    QAbstractTextDocumentLayout *layout = documentLayout();
    layout->registerHandler(QTextFormat::ImageObject, new RefusedImageHandler(layout));
}
