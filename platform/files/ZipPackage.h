#pragma once
// A zip package (xlsx, docx, odt) held in memory as its entries, read and written with libzip,
// nothing extracted to disk; and a file replaced at once by new contents.

#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QString>

struct ZipEntry {
    QString name;
    QByteArray bytes;
};

// The files of the package in their order (folders left out). False for a damaged package or
// an entry larger than maxEntrySize.
bool readZipEntries(const QByteArray &bytes, QList<ZipEntry> &entries,
                    quint64 maxEntrySize = quint64(1) << 30);
// The package of the entries: "mimetype" stored, every other entry deflated. Empty when it
// could not be made.
QByteArray writeZipEntries(const QList<ZipEntry> &entries);
// Writes bytes through a temporary file in the folder of fileName with the permissions, then
// renames it over fileName: a reader sees the old file or the new one. False when it could
// not be written (nothing of it is left then).
bool replaceFileWith(const QString &fileName, const QByteArray &bytes, QFileDevice::Permissions permissions);
