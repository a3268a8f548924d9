#pragma once

#include <QSignalSpy>

// Starts continuing a levelset through `start` and waits for the end of its
// count: whether `continuing` (the document or the open levelset) took it.
template <typename Continuing, typename Start>
bool continueAndWait(Continuing &continuing, Start start)
{
    QSignalSpy ended(&continuing, &Continuing::continueEnded);
    if (!start())
        return false;
    if (ended.isEmpty() && !ended.wait(30000))
        return false;
    return ended.first().first().toBool();
}
