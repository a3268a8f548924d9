#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Tessary's arguments:
//   tessary [LEVELSET]
//   tessary --rewrite LEVELSET COMMAND... [--output FILE | --output - | --in-place]
//   tessary --check [--allow-fewer] LEVELSET
//   tessary --picture LEVELSET OUT.png [N | --columns N --scale N]
//   tessary --picture LEVELSET OUT.pdf
//   tessary --stats LEVELSET
//   tessary --diff [--notes] OLD NEW [OUT.png | OUT.pdf]
//   tessary --text LEVELSET
//   tessary --merge BASE OURS THEIRS [PATH]
//   tessary --git-setup
//   tessary --help | --version
namespace TessaryCommandLine {

// One command of --rewrite, levels numbered across the file.
struct RewriteStep {
    enum class Kind { Replace, Delete, Move, Duplicate, SetCount, Join };
    Kind kind = Kind::Delete;
    qint64 level = 0;
    qint64 to = 0;         // --move N:M
    QString otherLevelset; // --replace N=OTHER:M
    qint64 otherLevel = 0;
};

struct Request {
    enum class Action { Edit, Rewrite, Check, Picture, Stats, Diff, Text, Merge, GitSetup, Help, Version, UsageError };
    Action action = Action::Edit;
    QString levelset;  // to edit (continued, or started when missing; empty to ask), rewrite, check or draw
    std::vector<RewriteStep> steps;
    QString output;    // --output FILE ("-": the standard output), or the picture
    bool inPlace = false;
    bool allowFewer = false; // --check passes a header that declares more levels than follow
    qint64 level = 0;  // the level --picture draws; 0 for all
    int columns = 0;   // levels side by side on a picture sheet; 0 for the usual
    int scale = 0;     // pixels per cell on a picture sheet; 0 for the usual
    QStringList versions; // --diff's OLD and NEW (and a picture), --merge's BASE, OURS, THEIRS (and PATH)
    bool notes = false;   // --diff tells the note lines that changed too
    QString problem;   // what is wrong, for a usage error
};

// Reads the arguments that follow the program's name. Touches no file.
Request parse(const QStringList &arguments);

QString helpText();
QString versionText();

} // namespace TessaryCommandLine
