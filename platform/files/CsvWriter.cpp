/*
 * Turns rows of text into code-page bytes that gather in m_buffer and go to the file in blocks. A
 * failed flush is remembered in m_failed and comes out as the result of close(), so writeRow()
 * itself reports nothing. open() finishes a file still being written before it resets the
 * counters, and a row written while no file is open is dropped.
 */
#include "platform/files/CsvWriter.h"
#include "platform/files/WriteBuffer.h"

CsvWriter::~CsvWriter()
{
    close();
}

bool CsvWriter::open(const QString &fileName, QChar separator, CodePage codePage, QString *error)
{
    close();
    m_separator = separator;
    m_codePage = codePage;
    m_failed = false;
    m_rows = 0;
    m_loss = CodePageLoss();
    return OpenWrittenFile(m_file, m_buffer, fileName, error);
}

QString CsvWriter::quoted(const QString &value, QChar separator)
{
    bool quote = false;
    for (const QChar c : value) {
        if (c == separator || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            quote = true;
            break;
        }
    }
    if (!quote)
        return value;
    QString out = value;
    // With ; as the separator, a;"b" becomes "a;""b""".
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

void CsvWriter::writeRow(const QStringList &values)
{
    if (!m_file.isOpen())
        return;
    QString line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += m_separator;
        line += quoted(values.at(i), m_separator);
    }
    line += QLatin1String("\r\n");
    int replaced = 0;
    m_buffer += encodeCodePage(line, m_codePage, &replaced);
    // The count is raised first, so the first row is noted as row 1.
    m_loss.note(replaced, ++m_rows);
    if (m_buffer.size() >= WriteBufferFlushSize)
        flush();
}

void CsvWriter::flush()
{
    if (!FlushWriteBuffer(m_file, m_buffer))
        m_failed = true;
}

bool CsvWriter::close(QString *error)
{
    if (!m_file.isOpen())
        return !m_failed;
    m_failed = !CloseWrittenFile(m_file, m_buffer, m_failed, error);
    return !m_failed;
}
