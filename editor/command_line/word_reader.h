#pragma once

#include <QString>
#include <QStringList>

// The words of a command line, read in turn, for the parser and the
// commands that take their options' values from it. Each refusal is kept as
// the one problem of a usage error, worded as every command words it.
class WordReader {
public:
    explicit WordReader(QStringList words)
        : m_words(std::move(words))
    {
    }

    bool atEnd() const { return m_at == m_words.size(); }
    QString next() { return m_words[m_at++]; }

    // The value after `option`; false, refused, when there is none.
    bool takeValue(const QString &option, QString &value);
    // A number from `least` to `most` after `option`.
    bool takeNumber(const QString &option, int &value, int least, int most);
    // `option` not given before (it is then noted in `given`): a second is
    // no afterthought to take silently.
    bool once(const QString &option, QStringList &given);
    bool once(const QString &option, bool &given);

    // Refuses the command line; answers false, so that a reader returns it.
    bool refuse(const QString &problem);
    QString problem() const { return m_problem; }

    // A level's number: a whole number from 1.
    static bool levelNumber(const QString &text, qint64 &number);

private:
    QStringList m_words;
    qsizetype m_at = 0;
    QString m_problem;
};
