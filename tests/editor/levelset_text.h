#pragma once

#include <QByteArray>

// The exact bytes a levelset receives, spelled out for comparison.
namespace LevelsetText {

inline QByteArray startUpHeader(const QByteArray &count)
{
    return ";Created in Quarnix Level Editor v1.0\r\n"
           ";by the Tessary and Glyphon developers.\r\n"
           ";bugs/comments to the Tessary issue tracker\r\n"
           "\r\n"
           "\r\n"
           "\r\n"
           ".db \"QRXLVL\",0\r\n"
           ".db " + count + "\r\n";
}

// A start-up header whose count line is written by hand as `countLine`.
inline QByteArray headerWithCountLine(const QByteArray &countLine)
{
    QByteArray header = startUpHeader("");
    return header.replace(".db \r\n", countLine + "\r\n");
}

inline QByteArray fileNewHeader(const QByteArray &count)
{
    return startUpHeader(count) + "\r\n;Start of Level Data...\r\n\r\n";
}

inline const QByteArray zeroLine = ".db 0,0,0,0,0,0,0,0,0,0,0,0\r\n";

// A record whose every cell holds one kind: its code in each block.
inline QByteArray uniformRecord(char firstCode, char secondCode)
{
    const auto row = [](char code) {
        QByteArray line = ".db ";
        for (int column = 0; column < 12; ++column)
            line += column ? QByteArray(",") + code : QByteArray(1, code);
        return line + "\r\n";
    };
    return row(firstCode).repeated(7) + zeroLine + row(secondCode).repeated(7) + zeroLine;
}

} // namespace LevelsetText
