/*
 * Pads, filters and splits text, and tests whether a path belongs to a removable device.
 * ExtractWhereLines gets the first word of a line from ExtractWord, which relies on WordPosition
 * for where the word starts. The short form of IsRemovableDrive passes the system paths to the
 * long one, which picks a device from the mount table and then looks it up in the block device
 * tree. There, a file that cannot be opened or a device that is not found gives false.
 */
#include "common/model/lib/FixedText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString LPAD(const QString &text, int width, QChar fill)
{
    // LPAD also keeps the beginning of a longer text. The qMax turns a negative width into an
    // empty result, because left() returns the whole text for a negative count.
    if (width <= text.size())
        return text.left(qMax(width, 0));
    return QString(width - text.size(), fill) + text;
}

QString RPAD(const QString &text, int width, QChar fill)
{
    if (width <= text.size())
        return text.left(qMax(width, 0));
    return text + QString(width - text.size(), fill);
}

QString DigitsOnly(const QString &text)
{
    QString out;
    // The explicit range drops digits of other scripts, which QChar::isDigit would accept.
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

QString AddLeadingDot(const QString &text)
{
    if (text.startsWith(QLatin1Char('.')))
        return text;
    return QLatin1Char('.') + text;
}

QString DoubleQuote(const QString &text)
{
    QString inner = text;
    inner.remove(QLatin1Char('"'));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

int WordPosition(int n, const QString &text, const QString &delimiters)
{
    int count = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // Skipping the whole run of delimiters means that adjacent ones make no empty word: in "
        // ab cd" with a blank as delimiter, word 2 is at position 6. An n below 1 matches no count
        // and gives 0.
        while (i < text.size() && delimiters.contains(text.at(i)))
            ++i;
        if (i < text.size()) {
            if (++count == n)
                return int(i) + 1;
            while (i < text.size() && !delimiters.contains(text.at(i)))
                ++i;
        }
    }
    return 0;
}

QString ExtractWord(int n, const QString &text, const QString &delimiters)
{
    const int pos = WordPosition(n, text, delimiters);
    if (pos == 0)
        return {};
    // Back from the 1-based position to an index.
    qsizetype end = pos - 1;
    while (end < text.size() && !delimiters.contains(text.at(end)))
        ++end;
    return text.mid(pos - 1, end - (pos - 1));
}

QStringList ExtractWhereLines(const QStringList &lines)
{
    QStringList out;
    // Carried from line to line, so the lines after a WHERE line are kept until GROUP or ORDER
    // clears it.
    bool inWhere = false;
    for (const QString &line : lines) {
        const QString first = ExtractWord(1, line, QStringLiteral(" ")).toUpper();
        if (first == QLatin1String("WHERE"))
            inWhere = true;
        else if (first == QLatin1String("GROUP") || first == QLatin1String("ORDER"))
            inWhere = false;
        if (inWhere)
            out << line;
    }
    return out;
}

namespace {

// The mount table's octal escapes ("\040" for a blank) undone.
QString unescapeMount(const QString &field)
{
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field.at(i) == QLatin1Char('\\') && i + 3 < field.size()) {
            bool ok = false;
            // "040" read in base 8 is 32, the blank. If the three characters are no octal number,
            // the backslash is copied as it stands.
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field.at(i);
    }
    return out;
}

bool readsOne(const QString &file)
{
    QFile f(file);
    // The trim removes the line end that follows the digit in such files.
    return f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == "1";
}

} // namespace

bool IsRemovableDrive(const QString &path)
{
    return IsRemovableDrive(path, QStringLiteral("/proc/self/mounts"), QStringLiteral("/sys/class/block"));
}

bool IsRemovableDrive(const QString &path, const QString &mountTable, const QString &blockDevices)
{
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QFile f(mountTable);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QString device;
    qsizetype best = -1;
    while (!f.atEnd()) {
        const QStringList fields = QString::fromUtf8(f.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 2)
            continue;
        // Unescaped only after the split, since an escaped blank must not divide the field.
        const QString point = QDir::cleanPath(unescapeMount(fields.at(1)));
        // The added "/" keeps "/media/usb" from claiming "/media/usb2". The root needs its own
        // test, as "//" would begin no cleaned path.
        const bool holds = target == point || point == QLatin1String("/")
            || target.startsWith(point + QLatin1Char('/'));
        if (holds && point.size() > best) {
            best = point.size();
            device = unescapeMount(fields.at(0));
        }
    }
    // Also ends the search when no mount point matched and device is still empty.
    if (!device.startsWith(QLatin1String("/dev/")))
        return false;
    const QString name = QFileInfo(device).fileName();
    const QFileInfo node(QDir(blockDevices).filePath(name));
    if (!node.exists())
        return false;
    // A partition's own folder holds "partition"; its disk is the folder above it.
    const QString real = node.canonicalFilePath().isEmpty() ? node.absoluteFilePath() : node.canonicalFilePath();
    // The entries in /sys/class/block are links, so the parent folder is the disk only on the
    // resolved path: ".../sdb/sdb1" leads to ".../sdb".
    const QString disk = QFile::exists(QDir(real).filePath(QStringLiteral("partition"))) ? QFileInfo(real).path()
                                                                                         : real;
    // USB hard disks often report 0 in "removable", so the bus name in the resolved path counts as
    // well.
    return readsOne(QDir(disk).filePath(QStringLiteral("removable"))) || real.contains(QLatin1String("/usb"));
}
