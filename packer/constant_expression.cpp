/*
 * Evaluates a constant assembler expression by recursive descent: sum handles + and -, product
 * handles * and /, factor handles unary signs and parentheses, and number reads one literal. Each
 * level advances the shared position m_at past what it took, and any failure comes back up as
 * nullopt. whole succeeds only when nothing but blanks follows the expression.
 */
#include "constant_expression.h"

#include <cctype>

namespace {

// Far above any size that matters, low enough that no product overflows.
constexpr qint64 largest = qint64(1) << 40;

class Parser {
public:
    explicit Parser(std::string_view text)
        : m_text(text)
    {
    }

    std::optional<qint64> whole()
    {
        const std::optional<qint64> value = sum(0);
        skipBlanks();
        if (!value || m_at != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    // Caps the nesting of parentheses and unary signs, the only places depth grows, so a run of
    // "((((" cannot recurse without limit.
    static constexpr int deepest = 32;

    void skipBlanks()
    {
        // A line end is not a blank, so text holding a newline is never accepted whole.
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\r'))
            ++m_at;
    }

    bool take(char character)
    {
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == character) {
            ++m_at;
            return true;
        }
        return false;
    }

    static std::optional<qint64> bounded(qint64 value)
    {
        if (value > largest || value < -largest)
            return std::nullopt;
        return value;
    }

    // Left-associative: "10-3-2" takes 10-3 first and then 7-2, giving 5.
    std::optional<qint64> sum(int depth)
    {
        std::optional<qint64> value = product(depth);
        while (value) {
            if (take('+')) {
                const std::optional<qint64> right = product(depth);
                value = right ? bounded(*value + *right) : std::nullopt;
            } else if (take('-')) {
                const std::optional<qint64> right = product(depth);
                value = right ? bounded(*value - *right) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }

    std::optional<qint64> product(int depth)
    {
        std::optional<qint64> value = factor(depth);
        while (value) {
            if (take('*')) {
                const std::optional<qint64> right = factor(depth);
                value = right ? bounded(*value * *right) : std::nullopt;
            } else if (take('/')) {
                const std::optional<qint64> right = factor(depth);
                // C++ division truncates toward zero: "7/2" gives 3 and "-7/2" gives -3; a zero
                // divisor gives nothing.
                value = right && *right != 0 ? std::optional<qint64>(*value / *right) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }

    std::optional<qint64> factor(int depth)
    {
        if (depth > deepest)
            return std::nullopt;
        // A sign here is unary and may repeat: "--5" goes through two levels and gives 5.
        if (take('-')) {
            const std::optional<qint64> value = factor(depth + 1);
            return value ? std::optional<qint64>(-*value) : std::nullopt;
        }
        if (take('+'))
            return factor(depth + 1);
        if (take('(')) {
            const std::optional<qint64> value = sum(depth + 1);
            return value && take(')') ? value : std::nullopt;
        }
        return number();
    }

    std::optional<qint64> number()
    {
        skipBlanks();
        const std::size_t start = m_at;
        // $, # and % are taken into the word so that a prefix stays with its digits; a lone "$"
        // leaves no digits and gives nothing.
        while (m_at < m_text.size() && (std::isalnum(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '$'
                                         || m_text[m_at] == '#' || m_text[m_at] == '%'))
            ++m_at;
        std::string_view word = m_text.substr(start, m_at - start);
        if (word.empty())
            return std::nullopt;
        int base = 10;
        if (word.front() == '$' || word.front() == '#') {
            base = 16;
            word.remove_prefix(1);
        } else if (word.front() == '%') {
            base = 2;
            word.remove_prefix(1);
        } else if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
            base = 16;
            word.remove_prefix(2);
        } else if (!std::isdigit(static_cast<unsigned char>(word.front()))) {
            return std::nullopt; // a symbol
        } else if (word.back() == 'h' || word.back() == 'H') {
            base = 16;
            word.remove_suffix(1);
        } else if ((word.back() == 'b' || word.back() == 'B') && word.size() > 1) {
            base = 2;
            word.remove_suffix(1);
        }
        return digits(word, base);
    }

    static std::optional<qint64> digits(std::string_view word, int base)
    {
        if (word.empty())
            return std::nullopt;
        qint64 value = 0;
        for (const char character : word) {
            // A character that is no hex digit maps to base, so it always fails the check below;
            // "%101" builds 1, then 2, then 5.
            const int digit = std::isdigit(static_cast<unsigned char>(character)) ? character - '0'
                            : std::isxdigit(static_cast<unsigned char>(character))
                                ? std::tolower(static_cast<unsigned char>(character)) - 'a' + 10
                                : base;
            if (digit >= base)
                return std::nullopt;
            value = value * base + digit;
            // Checked after every digit, so value never exceeds largest times 16 plus 15 before it
            // is refused.
            if (value > largest)
                return std::nullopt;
        }
        return value;
    }

    // Viewed, not owned: the text must outlive the parser, which constantExpressionValue uses
    // within one call.
    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace

std::optional<qint64> constantExpressionValue(std::string_view text)
{
    return Parser(text).whole();
}
