/*
 * Writes transfer lines as bytes in the chosen code page and remembers whether a write has failed.
 * A file is used in the order open, writeLine, close; open resets the state, and one failed write
 * makes each later writeLine and the close return false.
 */
#include "payments/model/runs/PugyTransferFile.h"

#include "common/model/base/DataModuleOn.h"
#include "payments/model/settings/PenzugyPSService.h"
#include "platform/files/CodePage.h"

bool PugyTransferFile::kodTabla852(const QSqlDatabase &db)
{
    return PenzugyPS::KodTabla(GetStrDBParamOn(db, PenzugyPS::KodTablaParam, PenzugyPS::KodTabla852))
        == PenzugyPS::KodTabla852;
}

QString PugyTransferFile::openError(const QString &path)
{
    return QStringLiteral("Hiba történt a következő állomány létrehozásakor: %1").arg(path);
}

bool PugyTransferFile::open(const QString &path, bool cp852)
{
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(path);
    m_cp852 = cp852;
    m_ok = true;
    m_replaced = 0;
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool PugyTransferFile::writeLine(const QString &text)
{
    // Text goes to code page 1250 first, because the 852 conversion works on 1250 bytes.
    QByteArray bytes = encodeCp1250Unaccented(text, &m_replaced);
    if (m_cp852)
        bytes = Win1250toDOS852(bytes);
    bytes += "\r\n";
    if (m_file.write(bytes) != bytes.size())
        m_ok = false;
    return m_ok;
}

bool PugyTransferFile::close()
{
    if (!m_file.isOpen())
        return m_ok;
    if (!m_file.flush())
        m_ok = false;
    m_file.close();
    return m_ok && m_file.error() == QFileDevice::NoError;
}
