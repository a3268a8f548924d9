#pragma once

#include <QtGlobal>

#include <functional>

// Told how far a long reading or writing is, in bytes of the whole; it
// answers false to cancel. It may be called on any thread.
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;
