#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSettings;

// What Glyphon remembers from one run to the next: the output folder, the
// LF Line Ends option, the folder of the last file opened, and the inputs
// built last. Line Split is not among them: it is checked at every start.
//
// They live in an ini file. A settings file that is not a regular file (a
// named pipe would hold the program up before its window appears) is not
// read: the choices then start from their defaults and last for this run.
class GlyphonSettings {
public:
    static constexpr int recentInputsKept = 8;

    explicit GlyphonSettings(const QString &path);
    ~GlyphonSettings();
    GlyphonSettings(const GlyphonSettings &) = delete;
    GlyphonSettings &operator=(const GlyphonSettings &) = delete;

    // Why the choices are not remembered: the file cannot be read, or the
    // last change could not be saved. Empty while they are.
    QString problem() const { return m_problem; }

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
    QVariant value(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);

    QString m_path;
    std::unique_ptr<QSettings> m_store; // none when the file is not read
    QVariantMap m_unkept;               // the choices of this run, when it is not
    QString m_problem;
};
