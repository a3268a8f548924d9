#pragma once

#include <QByteArray>

// The exact lines of an assembly listing, spelled out for comparison.
namespace ListingText {

inline const QByteArray header = ".db \"text\"\r\n .db $FF\r\n";
inline const QByteArray trailer = " .db \"EOF\"\r\n .db 0,0,$FF\r\n.end";
inline const QByteArray padLine = " .db \" \"\r\n";

inline QByteArray character(int value)
{
    return " .db  " + QByteArray::number(value) + " \r\n";
}

inline QByteArray characters(const QByteArray &text)
{
    QByteArray lines;
    for (char byte : text)
        lines += character(static_cast<unsigned char>(byte));
    return lines;
}

inline QByteArray pads(qint64 count)
{
    return padLine.repeated(count);
}

} // namespace ListingText
