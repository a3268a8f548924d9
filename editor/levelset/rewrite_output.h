#pragma once

#include <QByteArray>
#include <QString>

class QFile;
class QIODevice;

// The bytes a rewrite writes: ranges of the file that was read, gathered
// into large reads, and new text between them. A final line end is held
// back until more follows, so that a file that had none can end without
// one again.
class RewriteOutput {
public:
    // Only the source's last line may lack its line end.
    RewriteOutput(QIODevice &device, QFile &source, qint64 sourceSize, bool sourceEndsInLineEnd);

    // Bytes [from, to) of the source.
    bool copy(qint64 from, qint64 to);
    bool write(const QByteArray &bytes);
    // Whether what went out so far ends in a line end.
    bool endsInLineEnd() const;
    // The last line end is written, or not when the file it came from had none.
    bool finish(bool finalLineEnd);

    QString error() const { return m_error; }

private:
    bool flushRange();
    bool put(const QByteArray &bytes);
    bool writeAll(const QByteArray &bytes);
    bool fail(const QString &error);

    QIODevice &m_device;
    QFile &m_source;
    const qint64 m_sourceSize;
    const bool m_sourceEndsInLineEnd;
    qint64 m_pendingFrom = -1;
    qint64 m_pendingTo = -1;
    QByteArray m_heldBack;
    char m_lastByte = '\n';
    QString m_error;
};
