#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// A device that writes to an open file descriptor in blocks, and fails for
// good at the first write the file does not take whole, keeping the reason
// (a full disk said as such). Qt's own file devices may take part of a
// write without an error, or lose the error of a buffer flushed as they
// close, so that a writer that does not look at every count (a PDF writer)
// leaves a file cut short that looks whole; behind this device, whoever
// commits the file first asks finish().
class DescriptorWriter : public QIODevice {
public:
    // The descriptor stays the caller's.
    explicit DescriptorWriter(int descriptor);
    ~DescriptorWriter() override;

    bool isSequential() const override { return true; }

    // Writes what is still held; false, with the reason in failure(), when
    // any write failed.
    bool finish();
    bool failed() const { return !m_failure.isEmpty(); }
    // Why the file did not take what was written, as part of a sentence.
    QString failure() const { return m_failure; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool writeHeld();

    const int m_descriptor;
    QByteArray m_held;
    QString m_failure;
};
