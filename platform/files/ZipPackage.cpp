/*
 * Converts between the bytes of a zip package and a list of named entries, with libzip working on
 * memory sources, and replaces a file by renaming a finished temporary one over it. In both
 * directions a libzip source belongs to the caller until an archive accepts it, which decides who
 * frees it on each error path. Reading stops at the first bad entry, and the list then still holds
 * the entries read before it, so use it only after true.
 */
#include "platform/files/ZipPackage.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <zip.h>

namespace zippackage {

// Discards instead of closing, as a package opened for reading has nothing to write back; every
// early return is covered by it.
struct ZipCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};

} // namespace zippackage


bool readZipEntries(const QByteArray &bytes, QList<ZipEntry> &entries, quint64 maxEntrySize)
{
    using namespace zippackage;
    entries.clear();
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the data. It reads from bytes directly, so bytes must stay
    // unchanged while the archive is open.
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return false;
    }
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    zip_error_fini(&error);
    if (!zip) {
        // Freed here only because opening failed; an opened archive owns its source.
        zip_source_free(source);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // The declared size is compared with the limit before memory is reserved for it.
        if (zip_stat_index(zip.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)
            || !(st.valid & ZIP_STAT_SIZE) || st.size > maxEntrySize)
            return false;
        ZipEntry e;
        e.name = QString::fromUtf8(zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS));
        if (e.name.endsWith(u'/'))
            continue; // a folder
        e.bytes.resize(qsizetype(st.size));
        zip_file_t *file = zip_fopen_index(zip.get(), zip_uint64_t(i), 0);
        if (!file)
            return false;
        zip_int64_t got = 0;
        // zip_fread may deliver less than asked for, so reading goes on until the declared size is
        // reached or nothing more comes.
        while (got < zip_int64_t(st.size)) {
            const zip_int64_t n = zip_fread(file, e.bytes.data() + got, st.size - zip_uint64_t(got));
            if (n <= 0)
                break;
            got += n;
        }
        char extra = 0;
        // Tries one byte beyond the declared size: an entry that holds more is refused, and
        // reaching the end lets libzip compare the checksum.
        const bool more = got == zip_int64_t(st.size) && zip_fread(file, &extra, 1) > 0;
        const bool failed = zip_fclose(file) != 0;
        if (got != zip_int64_t(st.size) || more || failed)
            return false;
        entries << e;
    }
    return true;
}

QByteArray writeZipEntries(const QList<ZipEntry> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *zip = target ? zip_open_from_source(target, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip) {
        if (target)
            zip_source_free(target);
        return {};
    }
    // zip_close gives up the archive's hold on target. This extra reference keeps the finished
    // package readable afterwards and is released by zip_source_free on both ways out.
    zip_source_keep(target);
    bool ok = true;
    for (const ZipEntry &e : entries) {
        // The source only points at the entry's bytes, which libzip reads during zip_close, so
        // entries must stay unchanged until then.
        zip_source_t *src = zip_source_buffer(zip, e.bytes.constData(), zip_uint64_t(e.bytes.size()), 0);
        // When a name occurs twice the later contents replace the earlier. Once added, src belongs
        // to the archive; after a failure it is still ours to free.
        const zip_int64_t index = src
            ? zip_file_add(zip, e.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
            : -1;
        if (index < 0) {
            if (src)
                zip_source_free(src);
            ok = false;
            break;
        }
        // OpenDocument wants "mimetype" uncompressed and first in the package; its place comes
        // from the order of the list.
        zip_set_file_compression(zip, zip_uint64_t(index), e.name == u"mimetype" ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // A failed zip_close leaves the archive allocated, so it has to be discarded in that case too.
    if (!ok || zip_close(zip) != 0) {
        zip_discard(zip);
        zip_source_free(target);
        return {};
    }
    QByteArray out;
    if (zip_source_open(target) == 0) {
        zip_source_seek(target, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        out.resize(qsizetype(std::max<zip_int64_t>(size, 0)));
        zip_int64_t got = 0;
        while (got < size) {
            const zip_int64_t n = zip_source_read(target, out.data() + got, zip_uint64_t(size - got));
            if (n <= 0)
                break;
            got += n;
        }
        zip_source_close(target);
        out.resize(qsizetype(std::max<zip_int64_t>(got, 0)));
    }
    zip_source_free(target);
    return out;
}

bool replaceFileWith(const QString &fileName, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    const QFileInfo info(fileName);
    // The temporary file lies in the target's own folder because a rename replaces a file in one
    // step only within a file system. For "a.xlsx" its name is ".a.xlsx." and six generated
    // characters.
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    // The flush brings out write errors, such as a full disk, before the old file is touched. On
    // failure the QTemporaryFile removes itself.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush() || !file.setPermissions(permissions))
        return false;
    file.close();
    const QString temporary = file.fileName();
    // From here the file must outlive the object, so a failed rename has to remove it by hand.
    file.setAutoRemove(false);
    // On POSIX systems std::rename replaces an existing target, whereas QFile::rename refuses to.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(info.absoluteFilePath()).constData())
        != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}
