/*
 * Each reader takes or checks a word and, on failure, stores its message through refuse and
 * answers false, so a caller can return the call's result directly.
 */
#include "command_line/word_reader.h"

#include "printed_name.h"

bool WordReader::takeValue(const QString &option, QString &value)
{
    if (atEnd())
        return refuse(QStringLiteral("%1 needs a value.").arg(option));
    value = next();
    return true;
}

bool WordReader::takeNumber(const QString &option, int &value, int least, int most)
{
    QString text;
    if (!takeValue(option, text))
        return false;
    bool ok = false;
    value = text.toInt(&ok);
    // toInt alone would accept a leading +, so it is refused here, as is anything outside least to
    // most; both bounds are inclusive.
    if (!ok || value < least || value > most || text.startsWith(u'+'))
        return refuse(QStringLiteral("%1 takes a number from %2 to %3, not %4.").arg(option).arg(least).arg(most).arg(printedName(text)));
    return true;
}

bool WordReader::once(const QString &option, QStringList &given)
{
    if (given.contains(option))
        return refuse(QStringLiteral("%1 is given twice.").arg(option));
    given << option;
    return true;
}

bool WordReader::once(const QString &option, bool &given)
{
    if (given)
        return refuse(QStringLiteral("%1 is given twice.").arg(option));
    given = true;
    return true;
}

bool WordReader::refuse(const QString &problem)
{
    m_problem = problem;
    return false;
}

bool WordReader::levelNumber(const QString &text, qint64 &number)
{
    bool ok = false;
    number = text.toLongLong(&ok);
    // The same rule as takeNumber with no upper bound: 0, negatives and +3 are refused, and
    // `number` is set even when false is returned.
    return ok && number >= 1 && !text.startsWith(u'+');
}
