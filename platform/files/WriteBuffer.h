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
