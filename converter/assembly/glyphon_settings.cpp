#include "assembly/glyphon_settings.h"
#include "printed_name.h"

#include "regular_file.h"

#include <QDir>
#include <QSettings>


namespace {

const QString outputFolderKey = QStringLiteral("outputFolder");
const QString lfLineEndsKey = QStringLiteral("lfLineEnds");
const QString openFolderKey = QStringLiteral("openFolder");
const QString recentInputsKey = QStringLiteral("recentInputs");

// Folders and files are kept whole, and a path written by hand that is not
// is read as one from the folder the program started in. A path with a NUL
// in it names no file at all, and is read as none.
QString absolute(const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return {};
    return QDir::toNativeSeparators(QDir(path).absolutePath());
}

} // namespace

GlyphonSettings::GlyphonSettings(const QString &path)
    : m_path(path)
{
    if (const std::optional<QString> problem = RegularFile::problemAt(path)) {
        m_problem = QStringLiteral("The settings file %1 cannot be read (%2), so your choices are not remembered.")
                        .arg(printedName(path), *problem);
        return;
    }
    m_store = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

GlyphonSettings::~GlyphonSettings() = default;

QVariant GlyphonSettings::value(const QString &key) const
{
    return m_store ? m_store->value(key) : m_unkept.value(key);
}

// Every change is saved at once, so that a failure is told while the user
// still knows what was chosen.
void GlyphonSettings::setValue(const QString &key, const QVariant &value)
{
    if (!m_store) {
        m_unkept.insert(key, value);
        return;
    }
    m_store->setValue(key, value);
    m_store->sync();
    if (m_store->status() != QSettings::NoError && m_problem.isEmpty())
        m_problem = QStringLiteral("The settings file %1 cannot be written, so your choices are not remembered "
                                   "after Glyphon ends.").arg(printedName(m_path));
}

QString GlyphonSettings::outputFolder() const
{
    return absolute(value(outputFolderKey).toString());
}

void GlyphonSettings::setOutputFolder(const QString &folder)
{
    setValue(outputFolderKey, folder);
}

bool GlyphonSettings::lfLineEnds() const
{
    return value(lfLineEndsKey).toBool();
}

void GlyphonSettings::setLfLineEnds(bool on)
{
    setValue(lfLineEndsKey, on);
}

QString GlyphonSettings::openFolder() const
{
    return absolute(value(openFolderKey).toString());
}

void GlyphonSettings::setOpenFolder(const QString &folder)
{
    setValue(openFolderKey, folder);
}

QStringList GlyphonSettings::recentInputs() const
{
    QStringList inputs;
    for (const QString &input : value(recentInputsKey).toStringList().mid(0, recentInputsKept))
        if (const QString whole = absolute(input); !whole.isEmpty())
            inputs << whole;
    return inputs;
}

void GlyphonSettings::addRecentInput(const QString &path)
{
    QStringList inputs = recentInputs();
    inputs.removeAll(path);
    inputs.prepend(path);
    setValue(recentInputsKey, inputs.mid(0, recentInputsKept));
}
