#pragma once

#include "levelset/levelset_parts.h"

#include <QByteArray>

// A levelset as a person reads it, for a diff of text: a legend first,
// then the notes and headers as they stand and each level as a heading
// and 7 lines of 12 letters, one letter for each kind. A painted cell is
// one changed letter; a moved level a moved block; an inserted level one
// block added (the headings carry no number, so none is renumbered). Lines
// end in LF.
namespace LevelsetText {

QByteArray of(const LevelsetParts &levelset);

} // namespace LevelsetText
