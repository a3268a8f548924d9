/*
 * Each remembered value is read from and written straight to the QSettings store passed in, under
 * one fixed key per value, with nothing cached here, so a getter always reflects the latest setter
 * on that store.
 */
#include "glyphon_settings.h"

#include <QSettings>

namespace {

const QString outputFolderKey = QStringLiteral("outputFolder");
const QString lfLineEndsKey = QStringLiteral("lfLineEnds");
const QString openFolderKey = QStringLiteral("openFolder");
const QString recentInputsKey = QStringLiteral("recentInputs");

} // namespace

GlyphonSettings::GlyphonSettings(QSettings &store)
    : m_store(store)
{
}

QString GlyphonSettings::outputFolder() const
{
    return m_store.value(outputFolderKey).toString();
}

void GlyphonSettings::setOutputFolder(const QString &folder)
{
    m_store.setValue(outputFolderKey, folder);
}

bool GlyphonSettings::lfLineEnds() const
{
    // A store that never held the option answers false, so LF Line Ends starts off.
    return m_store.value(lfLineEndsKey, false).toBool();
}

void GlyphonSettings::setLfLineEnds(bool on)
{
    m_store.setValue(lfLineEndsKey, on);
}

QString GlyphonSettings::openFolder() const
{
    return m_store.value(openFolderKey).toString();
}

void GlyphonSettings::setOpenFolder(const QString &folder)
{
    m_store.setValue(openFolderKey, folder);
}

QStringList GlyphonSettings::recentInputs() const
{
    // A longer stored list is cut to the first recentInputsKept entries.
    return m_store.value(recentInputsKey).toStringList().mid(0, recentInputsKept);
}

void GlyphonSettings::addRecentInput(const QString &path)
{
    QStringList inputs = recentInputs();
    // Removing the path before prepending keeps each path once: re-adding the third of five
    // entries moves it first and the list stays at five.
    inputs.removeAll(path);
    inputs.prepend(path);
    m_store.setValue(recentInputsKey, inputs.mid(0, recentInputsKept));
}
