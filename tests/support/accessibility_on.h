#pragma once

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

// Turns on what a screen reader would be told, on any platform, so that a
// test hears it through QAccessible::installUpdateHandler: without a reader
// Qt tells nothing.
inline void turnAccessibilityOn()
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}
