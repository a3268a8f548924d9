#pragma once

// Tessary run as a shell or a Makefile runs it: in a folder of the test's
// own, with no display, and the programs' own data kept apart from the user's.
#include "file_size_limit.h"
#include "levelset_text.h"
#include "model/tile_kind.h"
#include "program_run.h"
#include "test_files.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

// Whole levels of one kind, as the files the tests write hold them.
namespace TessaryRecords {

inline const QByteArray wall = LevelsetText::uniformRecord('1', '2');
inline const QByteArray bomb = LevelsetText::uniformRecord('3', '4');
inline const QByteArray poison = LevelsetText::uniformRecord('7', '7');

} // namespace TessaryRecords

class TessaryRun {
protected:
    QTemporaryDir m_dir;
    // The programs' own data (the record of backups made), kept apart from the user's.
    QTemporaryDir m_data;

    bool folderIsEmpty() const { return TestFiles::empty(m_dir.path()) && TestFiles::empty(m_data.path()); }

    // Joined by hand: QDir would take a name that begins with a colon for a resource.
    QString pathOf(const QString &name) const { return m_dir.path() + u'/' + name; }

    // Runs tessary in the test's folder, with no display; `merged` takes
    // what it writes to stderr into out, in the order written, as a terminal shows it.
    // With `setUp`, tessary runs behind a shell script of it that ends by
    // running the program given it ("$@"), under `wrapper`'s command.
    Run tessary(const QStringList &arguments, bool merged = false, const QString &standardOutput = QString(),
                const QStringList &wrapper = {}, const QString &setUp = {})
    {
        QProcess process;
        if (merged)
            process.setProcessChannelMode(QProcess::MergedChannels);
        if (!standardOutput.isEmpty())
            process.setStandardOutputFile(standardOutput);
        withoutDisplay(process, m_dir.path(), m_data.path());
        const QString program = QStringLiteral(QUARNIX_PROGRAM_DIR "/tessary");
        if (setUp.isEmpty())
            process.start(program, arguments);
        else
            process.start(wrapper.value(0, "sh"), wrapper.mid(1) + QStringList{"-c", setUp + "\nexec \"$@\"", "sh", program}
                                                      + arguments);
        return finished(process, 30000);
    }

    QStringList filesIn() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};
