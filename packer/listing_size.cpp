/*
 * Counts the bytes that an assembly listing's db, dw and ds directives define by passing it a byte
 * at a time through a state machine. measure reads the device in 1 MiB blocks and feeds each byte
 * to Counter::take until input runs out or an end directive is met, then calls finish to close a
 * last line with no line end. On each line Counter takes the first word, or the word after a
 * label, as a directive, and any other word skips the rest of the line. An operand's bytes are
 * added when it closes at a comma, line end, comment or end of input.
 */
#include "listing_size.h"

#include "constant_expression.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace ListingSize {

namespace {

// A state machine over the bytes, so that no line is ever held whole.
class Counter {
public:
    bool ended() const { return m_state == State::Ended; }
    qint64 bytes() const { return m_bytes; }

    // For "start: db 1,'ab'", start: becomes a label, db opens operands, the comma closes 1 for
    // one byte, and a and b inside the quotes add one each, three in all.
    void take(char byte)
    {
        switch (m_state) {
        case State::LineStart:
        case State::BetweenWords:
            if (byte == '\n') {
                endLine();
                return;
            }
            if (isBlank(byte)) {
                // After any blank the next word is no longer at column zero, so an indented word
                // without a colon is not a label.
                m_atColumnZero = false;
                return;
            }
            if (byte == ';') {
                m_state = State::SkipLine;
                return;
            }
            m_wordLength = 0;
            m_wordEndsLabel = false;
            m_state = State::Word;
            [[fallthrough]];
        case State::Word:
            if (isBlank(byte) || byte == '\n' || byte == ';') {
                endWord();
                // A word that ended the listing takes nothing more; otherwise the line end or
                // comment that closed the word is handled here.
                if (byte == '\n' && m_state != State::Ended)
                    endOperandsAndLine();
                else if (byte == ';' && m_state != State::Ended)
                    endOperandsAndSkip();
                return;
            }
            // Only the word's last byte decides, and the colon is stored with the word, so "db:"
            // is not the db directive.
            m_wordEndsLabel = byte == ':';
            if (m_wordLength < maximumWord)
                m_word[m_wordLength++] = lowered(byte);
            else
                m_wordLength = maximumWord + 1; // longer than any word looked for
            return;
        case State::Operands:
            takeOperandByte(byte);
            return;
        case State::SkipLine:
            if (byte == '\n')
                endLine();
            return;
        case State::Ended:
            return;
        }
    }

    void finish()
    {
        // Closes a listing whose last line has no line end: "ds 4" at the very end still counts 4.
        if (m_state == State::Word)
            endWord();
        if (m_state == State::Operands)
            endOperand();
    }

private:
    enum class State { LineStart, BetweenWords, Word, Operands, SkipLine, Ended };
    // What each operand of a directive makes: a byte (or one per character
    // of a string), a word of two bytes, or as many bytes as its value says.
    enum class Directive { Bytes, Words, Space };
    static constexpr std::size_t maximumWord = 8;
    static constexpr std::size_t maximumOperand = 64;

    static bool isBlank(char byte) { return byte == ' ' || byte == '\t' || byte == '\r'; }
    static char lowered(char byte) { return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : byte; }

    // Words cut at maximumWord never match; a leading dot is dropped, so ".DB", lowered to ".db",
    // matches db.
    bool wordIsOneOf(std::initializer_list<std::string_view> words) const
    {
        if (m_wordLength > maximumWord)
            return false;
        std::string_view word(m_word.data(), m_wordLength);
        if (!word.empty() && word.front() == '.')
            word.remove_prefix(1);
        return std::find(words.begin(), words.end(), word) != words.end();
    }

    void endWord()
    {
        // Directives are tested before the label case, so a column-zero label spelled like a
        // directive is read as that directive; after one label, a second word that is no directive
        // skips the line.
        const bool firstWord = !m_afterLabel;
        if (wordIsOneOf({"db", "defb", "defm"})) {
            startOperands(Directive::Bytes);
        } else if (wordIsOneOf({"dw", "defw"})) {
            startOperands(Directive::Words);
        } else if (wordIsOneOf({"ds", "defs"})) {
            startOperands(Directive::Space);
        } else if (wordIsOneOf({"end"})) {
            m_state = State::Ended;
        } else if (firstWord && (m_wordEndsLabel || m_atColumnZero)) {
            // A label, with its colon or standing at the start of the line: the directive follows it.
            m_afterLabel = true;
            m_state = State::BetweenWords;
        } else {
            m_state = State::SkipLine;
        }
    }

    void startOperands(Directive directive)
    {
        m_state = State::Operands;
        m_directive = directive;
        m_operandIndex = 0;
        m_operandStarted = false;
        m_operandIsString = false;
        m_operandLength = 0;
        m_quote = 0;
    }

    void takeOperandByte(char byte)
    {
        if (m_quote != 0) {
            if (byte == m_quote)
                m_quote = 0;
            else if (byte == '\n')
                endOperandsAndLine();
            else if (m_directive == Directive::Bytes)
                ++m_bytes;
            return;
        }
        if (byte == '\n') {
            endOperandsAndLine();
        } else if (byte == ';') {
            endOperandsAndSkip();
        } else if (byte == ',') {
            endOperand();
        } else if ((byte == '"' || byte == '\'') && !m_operandStarted) {
            m_quote = byte;
            m_operandIsString = true;
            m_operandStarted = true;
        } else if (!isBlank(byte)) {
            m_operandStarted = true;
            keepOperandByte(byte);
        } else if (m_operandStarted) {
            keepOperandByte(byte);
        }
    }

    void keepOperandByte(char byte)
    {
        if (m_operandLength < maximumOperand)
            m_operand[m_operandLength] = byte;
        // The length keeps counting past the buffer, so spaceOfOperand can tell that an operand
        // was cut short.
        ++m_operandLength;
    }

    void endOperand()
    {
        if (m_operandStarted) {
            switch (m_directive) {
            case Directive::Bytes:
                if (!m_operandIsString)
                    ++m_bytes;
                break;
            case Directive::Words:
                m_bytes += 2;
                break;
            case Directive::Space:
                // Only the first ds operand is a size: "ds 10,$FF" adds 10, while "dw 1,2,3" adds
                // 6 by the case above. Empty operands add nothing but still advance the index.
                if (m_operandIndex == 0)
                    m_bytes += spaceOfOperand();
                break;
            }
        }
        ++m_operandIndex;
        m_operandStarted = false;
        m_operandIsString = false;
        m_operandLength = 0;
    }

    // A size the listing spells out is counted even where the assembler would
    // wrap it at 64 KiB; a size given by a symbol cannot be known here.
    qint64 spaceOfOperand() const
    {
        if (m_operandLength > maximumOperand || m_operandIsString)
            return 0;
        const std::optional<qint64> value = constantExpressionValue(std::string_view(m_operand.data(), m_operandLength));
        // Zero, negative and unreadable sizes count nothing: "ds 4*256" adds 1024, "ds SIZE" adds
        // 0.
        return value && *value > 0 ? *value : 0;
    }

    void endOperandsAndLine()
    {
        // Also reached from the word state after a label or a word that is no directive, where
        // there is no operand to close.
        if (m_state == State::Operands)
            endOperand();
        endLine();
    }

    void endOperandsAndSkip()
    {
        if (m_state == State::Operands)
            endOperand();
        m_state = State::SkipLine;
    }

    void endLine()
    {
        m_state = State::LineStart;
        m_quote = 0;
        m_operandStarted = false;
        m_operandIsString = false;
        m_operandLength = 0;
        m_afterLabel = false;
        m_atColumnZero = true;
    }

    State m_state = State::LineStart;
    std::array<char, maximumWord> m_word{};
    std::size_t m_wordLength = 0;
    bool m_wordEndsLabel = false;
    bool m_afterLabel = false;
    bool m_atColumnZero = true;
    Directive m_directive = Directive::Bytes;
    int m_operandIndex = 0;
    std::array<char, maximumOperand> m_operand{};
    std::size_t m_operandLength = 0;
    char m_quote = 0;
    bool m_operandStarted = false;
    bool m_operandIsString = false;
    qint64 m_bytes = 0;
};

} // namespace

Measured measure(QIODevice &listing)
{
    constexpr qint64 blockSize = 1 << 20;
    const auto block = std::make_unique_for_overwrite<char[]>(blockSize);
    Counter counter;
    while (!counter.ended()) {
        const qint64 got = listing.read(block.get(), blockSize);
        // A read error gives back the bytes counted so far together with the device's error text.
        if (got < 0)
            return {counter.bytes(), listing.errorString()};
        if (got == 0)
            break;
        for (qint64 at = 0; at < got && !counter.ended(); ++at)
            counter.take(block[at]);
    }
    counter.finish();
    return {counter.bytes(), {}};
}

} // namespace ListingSize
