#pragma once

#include "editing/editor_document.h"

#include <QSignalSpy>
#include <QTest>

// Waits until the document's levelset is counted, when a count runs.
inline void waitForCount(const EditorDocument &document)
{
    QSignalSpy ended(&document, &EditorDocument::countingEnded);
    if (document.isCounting())
        QVERIFY(ended.wait(30000));
}
