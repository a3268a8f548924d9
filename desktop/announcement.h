#pragma once

#include <QString>

class QWidget;

// Tells a screen reader a sentence at once, as news of the window it is
// said in: what a command changed, a choice, a refusal, a count. Nothing is
// shown. Debian's screen reader speaks a notification when it is shown, and
// speaks it without the word "notification" when it stands in a status bar:
// so each window gets an invisible status bar holding an invisible
// notification, which shows each sentence in turn.
namespace Announcement {

// Says `sentence` in `window` (a top-level window or dialog).
void say(QWidget *window, const QString &sentence);

// The accessible name of the notification that says it, for tests to find.
inline constexpr const char *objectName = "announcement";

} // namespace Announcement
