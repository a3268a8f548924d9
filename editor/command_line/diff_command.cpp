/*
 * Compares two levelsets and tells each change on out, a line each, and may draw the changes into
 * a picture or into PDF pages. Both files are read whole, and the picture's path is checked,
 * before any line is printed, so that trouble leaves no half answer. The exit code follows diff:
 * done when LevelsetDiff gives no lines, differ when it gives any, and trouble through fail.
 */
#include "command_line/diff_command.h"

#include "levelset/levelset_diff.h"
#include "levelset/levelset_parts.h"
#include "picture/diff_sheet.h"
#include "picture/picture_file.h"
#include "picture/picture_format.h"

#include "printed_name.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

// Returns trouble whatever refuse returns, so every failure here exits 2, as diff does.
int fail(QTextStream &err, const QString &reason)
{
    CommandLine::refuse(err, u"tessary", reason);
    return CommandLine::trouble;
}

} // namespace

QString DiffCommand::optionHelp() const
{
    return QStringLiteral(
        "  --diff OLD NEW       Tell each change from levelset OLD to NEW, a line each: levels deleted,\n"
        "                       added, moved or copied, cells changed, header counts. Exit 0 when\n"
        "                       the levels are the same, 1 when they differ, 2 on trouble.\n"
        "                       With OUT.png (or .pdf), draw NEW's changed, added, copied and\n"
        "                       moved levels too, each changed cell framed with its old kind\n"
        "                       in its lower right half, and the deleted levels crossed out;\n"
        "                       a .pdf takes pages for any number of them.\n"
        "  --notes              With --diff: tell the note lines that changed too.\n");
}

TessaryCommand::Took DiffCommand::takeOption(const QString &option, WordReader &words)
{
    return flag(option, u"--notes", notes, words);
}

std::optional<QString> DiffCommand::takePositionals(const QStringList &words)
{
    // One word or four are refused with the message returned.
    if (words.size() != 2 && words.size() != 3)
        return QStringLiteral("--diff takes two levelsets, OLD and NEW, and may draw the changes into a picture OUT.png "
                              "or OUT.pdf.");
    older = words[0];
    newer = words[1];
    // value(2) is empty when only two words came, and run reads an empty picture as none drawn.
    picture = words.value(2);
    return std::nullopt;
}

int DiffCommand::run(const CommandContext &, QTextStream &out, QTextStream &err)
{
    const LevelsetParts was = LevelsetParts::readFile(older);
    if (!was.error.isEmpty())
        return fail(err, was.error);
    const LevelsetParts now = LevelsetParts::readFile(newer);
    if (!now.error.isEmpty())
        return fail(err, now.error);
    // A picture that cannot be written is refused before anything is told.
    if (!picture.isEmpty())
        if (const std::optional<QString> problem = PictureFile::problem(picture))
            return fail(err, *problem);
    const QStringList lines = LevelsetDiff::lines(was, now, notes);
    for (const QString &line : lines)
        out << line << '\n';
    if (!picture.isEmpty()) {
        LevelSheet::Layout layout;
        layout.title = QStringLiteral("%1 -> %2").arg(QFileInfo(older).fileName(), QFileInfo(newer).fileName());
        // PDF pages have no limit on the number of levels, so the changes are found once and laid
        // out page by page.
        if (PictureFormat::isPdfName(picture)) {
            // Pages are drawn one at a time: any number of changes.
            const std::vector<DiffSheet::Change> changes = DiffSheet::changes(was, now);
            if (const std::optional<QString> unwritten =
                    PictureFile::writePages(DiffSheet::pagesOf(changes, layout.title), picture))
                return fail(err, *unwritten);
            out << "Wrote " << printedName(picture) << '\n';
            // The exit code rests on the told lines alone, not on whether anything was drawn.
            return lines.isEmpty() ? CommandLine::done : CommandLine::differ;
        }
        const DiffSheet::Sheet sheet = DiffSheet::draw(was, now, layout);
        // A sheet holds at most mostLevels levels. Any more are refused after the lines were
        // already told, and no file is written.
        if (sheet.levels > LevelSheet::mostLevels)
            return fail(err, QStringLiteral("%1 changed levels are more than a sheet shows (%2), so %3 was not drawn.")
                                 .arg(sheet.levels).arg(LevelSheet::mostLevels).arg(printedName(picture)));
        if (const std::optional<QString> unwritten = PictureFile::writeImage(sheet.image, picture, layout.title))
            return fail(err, *unwritten);
        out << "Wrote " << printedName(picture) << '\n';
    }
    return lines.isEmpty() ? CommandLine::done : CommandLine::differ;
}
