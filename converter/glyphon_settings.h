#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// What Glyphon remembers from one run to the next: the output folder, the
// LF Line Ends option, the folder of the last file opened, and the inputs
// built last. Line Split is not among them: it is checked at every start.
class GlyphonSettings {
public:
    static constexpr int recentInputsKept = 8;

    explicit GlyphonSettings(QSettings &store);

    QString outputFolder() const;
    void setOutputFolder(const QString &folder);

    bool lfLineEnds() const;
    void setLfLineEnds(bool on);

    QString openFolder() const;
    void setOpenFolder(const QString &folder);

    // The inputs built last, the latest first.
    QStringList recentInputs() const;
    void addRecentInput(const QString &path);

private:
    QSettings &m_store;
};
