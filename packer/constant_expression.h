#pragma once

#include <QtGlobal>

#include <optional>
#include <string_view>

// The value of an assembler expression made of numbers alone: decimal, hex
// ($FF, #FF, 0xFF, 0FFh), binary (%101, 101b), + - * / and parentheses.
// Nothing for anything else (a symbol, $ for the current address, a value
// past 2^40), so that a caller can tell a value from a guess.
std::optional<qint64> constantExpressionValue(std::string_view text);
