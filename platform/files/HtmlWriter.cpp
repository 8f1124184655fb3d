/*
 * Streams a table into an HTML page: open() writes everything up to the table tag, the row methods
 * share writeCells(), and close() adds the closing tags. Text passes through put(), which collects
 * UTF-8 bytes and flushes them when the block is full. A failed flush stays in m_failed and shows
 * as the result of close().
 */
#include "platform/files/HtmlWriter.h"
#include "platform/files/WriteBuffer.h"

HtmlWriter::~HtmlWriter()
{
    close();
}

QString HtmlWriter::escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

bool HtmlWriter::open(const QString &fileName, const QString &title, QString *error)
{
    close();
    m_failed = false;
    if (!OpenWrittenFile(m_file, m_buffer, fileName, error))
        return false;
    put(QStringLiteral("<html><head><title>") + escaped(title)
        + QStringLiteral(
            "</title>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
            "<style type=text/css>\n"
            "table { border-collapse: collapse; } td, th { border: 1px solid #808080; padding: 2px 4px; }\n"
            "</style>\n</head><body>\n<table>\n"));
    return true;
}

void HtmlWriter::put(const QString &text)
{
    m_buffer += text.toUtf8();
    if (m_buffer.size() >= WriteBufferFlushSize && !FlushWriteBuffer(m_file, m_buffer))
        m_failed = true;
}

void HtmlWriter::writeCells(const QStringList &values, const char *cell)
{
    // Without an open file a row is dropped, so the buffer does not collect text that has nowhere
    // to go.
    if (!m_file.isOpen())
        return;
    const QString open = QStringLiteral("<%1>").arg(QLatin1String(cell));
    const QString close = QStringLiteral("</%1>").arg(QLatin1String(cell));
    QString line = QStringLiteral("<tr>");
    // The values are escaped here; cell goes in as it is and must be a bare tag name.
    for (const QString &v : values)
        line += open + escaped(v) + close;
    line += QStringLiteral("</tr>\n");
    put(line);
}

void HtmlWriter::writeHeader(const QStringList &captions)
{
    writeCells(captions, "th");
}

void HtmlWriter::writeRow(const QStringList &values)
{
    writeCells(values, "td");
}

bool HtmlWriter::close(QString *error)
{
    if (!m_file.isOpen())
        return !m_failed;
    // Must come before CloseWrittenFile(), which is handed the buffer.
    put(QStringLiteral("</table>\n</body></html>\n"));
    m_failed = !CloseWrittenFile(m_file, m_buffer, m_failed, error);
    return !m_failed;
}
