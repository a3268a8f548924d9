#include "listing_size.h"

#include <QIODevice>

#include <array>
#include <memory>
#include <string_view>

namespace ListingSize {

namespace {

// A state machine over the bytes, so that no line is ever held whole.
class Counter {
public:
    bool ended() const { return m_state == State::Ended; }
    qint64 bytes() const { return m_bytes; }

    void take(char byte)
    {
        switch (m_state) {
        case State::LineStart:
            if (isBlank(byte) || byte == '\n')
                return;
            m_wordLength = 0;
            m_state = State::Word;
            [[fallthrough]];
        case State::Word:
            if (isBlank(byte) || byte == '\n' || byte == ';') {
                endWord();
                if (byte == '\n' && m_state != State::Ended)
                    endLine();
                else if (byte == ';' && m_state != State::Ended)
                    m_state = State::SkipLine;
            } else if (m_wordLength < maximumWord) {
                m_word[m_wordLength++] = lowered(byte);
            } else {
                m_wordLength = maximumWord + 1; // longer than any word looked for
            }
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
        if (m_state == State::Word)
            endWord();
        if (m_state == State::Operands)
            endOperand();
    }

private:
    enum class State { LineStart, Word, Operands, SkipLine, Ended };
    static constexpr std::size_t maximumWord = 8;

    static bool isBlank(char byte) { return byte == ' ' || byte == '\t' || byte == '\r'; }
    static char lowered(char byte) { return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : byte; }

    bool wordIs(std::string_view word) const
    {
        return m_wordLength <= maximumWord && std::string_view(m_word.data(), m_wordLength) == word;
    }

    void endWord()
    {
        if (wordIs("db") || wordIs(".db")) {
            m_state = State::Operands;
            m_operandStarted = false;
            m_quote = 0;
        } else if (wordIs("end") || wordIs(".end")) {
            m_state = State::Ended;
        } else {
            m_state = State::SkipLine;
        }
    }

    void takeOperandByte(char byte)
    {
        if (m_quote != 0) {
            if (byte == m_quote)
                m_quote = 0;
            else if (byte == '\n')
                endLine();
            else
                ++m_bytes;
            return;
        }
        if (byte == '\n') {
            endOperand();
            endLine();
        } else if (byte == ';') {
            endOperand();
            m_state = State::SkipLine;
        } else if (byte == ',') {
            endOperand();
        } else if ((byte == '"' || byte == '\'') && !m_operandStarted) {
            m_quote = byte;
            m_operandIsString = true;
            m_operandStarted = true;
        } else if (!isBlank(byte)) {
            m_operandStarted = true;
        }
    }

    void endOperand()
    {
        if (m_operandStarted && !m_operandIsString)
            ++m_bytes;
        m_operandStarted = false;
        m_operandIsString = false;
    }

    void endLine()
    {
        m_state = State::LineStart;
        m_quote = 0;
        m_operandStarted = false;
        m_operandIsString = false;
    }

    State m_state = State::LineStart;
    std::array<char, maximumWord> m_word{};
    std::size_t m_wordLength = 0;
    char m_quote = 0;
    bool m_operandStarted = false;
    bool m_operandIsString = false;
    qint64 m_bytes = 0;
};

} // namespace

Measured measure(QIODevice &listing)
{
    constexpr qint64 blockSize = 1 << 20;
    const auto block = std::make_unique<char[]>(blockSize);
    Counter counter;
    while (!counter.ended()) {
        const qint64 got = listing.read(block.get(), blockSize);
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
