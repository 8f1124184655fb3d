/*
 * Streams a table into an RTF file through a block buffer. open builds the row definition once,
 * writeRow repeats it before the escaped cells of each row, and close adds the brace that ends the
 * RTF group. A failed write in between is only remembered in m_failed, so the outcome is known
 * when close returns.
 */
#include "platform/files/RtfWriter.h"
#include "platform/files/WriteBuffer.h"

#include <algorithm>

namespace {

// The character must survive the round trip: a substitute put in for one the page lacks can be a
// single byte too, but decodes to something else.
bool heldBy(QChar c, CodePage codePage)
{
    const QByteArray b = encodeCodePage(QString(c), codePage);
    return b.size() == 1 && codePageChar(uchar(b.at(0)), codePage) == c.unicode();
}

} // namespace

RtfWriter::~RtfWriter()
{
    close();
}

QString RtfWriter::escaped(const QString &text, std::optional<CodePage> keep)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\line ");
        else if (c == QLatin1Char('\r'))
            continue;
        else if (c.unicode() > 127 && keep && heldBy(c, *keep))
            out += c;
        else if (c.unicode() > 127)
            out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(c.unicode()));
        else
            out += c;
    }
    return out;
}

bool RtfWriter::open(const QString &fileName, int columnCount, QString *error)
{
    close();
    m_failed = false;
    if (!OpenWrittenFile(m_file, m_buffer, fileName, error))
        return false;
    // Three columns get right edges at 3000, 6000 and 9000; twenty would get 450 each, so the
    // floor of 600 applies.
    const int width = std::max(600, 9000 / std::max(1, columnCount));
    m_rowDef = QStringLiteral("\\trowd\\trgaph60");
    for (int i = 0; i < columnCount; ++i)
        m_rowDef += QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx%1")
                        .arg((i + 1) * width);
    m_rowDef += QLatin1Char('\n');
    put(QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs18\n"));
    return true;
}

void RtfWriter::put(const QString &text)
{
    // Latin-1 loses nothing here, since writeRow escapes its values to ASCII first.
    m_buffer += text.toLatin1();
    if (m_buffer.size() >= WriteBufferFlushSize && !FlushWriteBuffer(m_file, m_buffer))
        m_failed = true;
}

void RtfWriter::writeRow(const QStringList &values, bool bold)
{
    if (!m_file.isOpen())
        return;
    QString line = m_rowDef;
    for (const QString &v : values)
        line += bold ? QStringLiteral("\\intbl\\b ") + escaped(v) + QStringLiteral("\\b0\\cell ")
                     : QStringLiteral("\\intbl ") + escaped(v) + QStringLiteral("\\cell ");
    line += QStringLiteral("\\row\n");
    put(line);
}

bool RtfWriter::close(QString *error)
{
    if (!m_file.isOpen())
        return !m_failed;
    put(QStringLiteral("}\n"));
    m_failed = !CloseWrittenFile(m_file, m_buffer, m_failed, error);
    return !m_failed;
}
