#pragma once

#include "command_line/tessary_command.h"

// --picture LEVELSET OUT.png [N | --columns N --scale N] and
// --picture LEVELSET OUT.pdf: a level or a sheet of all levels as a
// picture, or the levelset's printable pages as a PDF file.
class PictureCommand : public TessaryCommand {
public:
    QString levelset;
    QString output;
    qint64 level = 0; // 0 for all
    int columns = 0;  // levels side by side on a sheet; 0 for the usual
    int scale = 0;    // pixels per cell on a sheet; 0 for the usual

    QString word() const override { return QStringLiteral("--picture"); }
    QStringList usage() const override;
    QString optionHelp() const override;
    Needs needs() const override { return Needs::Fonts; }
    Took takeOption(const QString &option, WordReader &words) override;
    std::optional<QString> takePositionals(const QStringList &words) override;
    int run(const CommandContext &context, QTextStream &out, QTextStream &err) override;

private:
    QStringList m_sheetOptions; // --columns and --scale as given
};
