#pragma once
// The block buffer the file writers fill: written out once it holds 64 KiB, and at close.

#include <QByteArray>
#include <QFile>

inline constexpr qsizetype WriteBufferFlushSize = 1 << 16;

// Writes buffer to file and empties it; false when not all of it was written.
inline bool FlushWriteBuffer(QFile &file, QByteArray &buffer)
{
    if (buffer.isEmpty())
        return true;
    const bool written = file.write(buffer) == buffer.size();
    buffer.clear();
    return written;
}

// Empties buffer and creates or truncates fileName in file; false with the reason in error.
inline bool OpenWrittenFile(QFile &file, QByteArray &buffer, const QString &fileName, QString *error)
{
    buffer.clear();
    file.setFileName(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

// Writes out what buffer holds and closes file; false (with the reason in error) when this or
// an earlier write failed.
inline bool CloseWrittenFile(QFile &file, QByteArray &buffer, bool failed, QString *error)
{
    if (!FlushWriteBuffer(file, buffer) || !file.flush())
        failed = true;
    const QString reason = file.errorString();
    file.close();
    if (failed && error)
        *error = reason;
    return !failed;
}
