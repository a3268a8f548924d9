#pragma once

#include <QByteArray>
#include <QIODevice>

// A device that gives `bytes`, then fails every read as a failing disk or a
// dropped network share does: part way, not at once.
class FailingReader : public QIODevice {
public:
    explicit FailingReader(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    // Always more to come, as a device that has not reached its end.
    bool atEnd() const override { return false; }

protected:
    qint64 readData(char *data, qint64 maximum) override
    {
        if (m_at == m_bytes.size()) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 part = std::min<qint64>(maximum, m_bytes.size() - m_at);
        std::copy_n(m_bytes.constData() + m_at, part, data);
        m_at += part;
        return part;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};
