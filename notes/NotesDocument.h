#pragma once

#include <QTextDocument>
#include <QUrl>
#include <QVariant>

// The document of the notes view. The notes come from a document anyone
// with edit rights can change, so their rich text may name images, style
// sheets and backgrounds anywhere: a local file, a web address, a Windows
// share. This document loads none of them: every resource reads as absent
// and images take no room, while the text keeps its formatting.
class NotesDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit NotesDocument(QObject *parent = nullptr);

    // Logs one "❌" line for the first refused resource of this document.
    void reportRefusedResource(const QUrl &name);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    void refuseImagesInLayout();

    bool refusalReported = false;
};
