/*
 * Builds the SQL texts for listing and exporting templates, and handles the template files behind
 * the rows. The statements only name their parameters; binding the values is left to the caller.
 * For a preview, the stored name is first resolved to a path inside the template folder, then the
 * file is read and turned into text by a small RTF reader or a plain decoder. The functions keep
 * no state between calls. Files are created only where none exists, and a partly written one is
 * removed again.
 */
#include "common/model/templates/IratmintaService.h"

#include "common/model/output/SqlScript.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/files/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSqlError>
#include <QStringDecoder>

namespace {

QString outsideFolder(const QString &storedName)
{
    return QStringLiteral("Az iratminta fájlneve a sablonok mappáján kívülre mutat: '%1'").arg(storedName);
}

// The nearest existing folder or file of path, canonical; empty when none exists.
QString canonicalExistingPart(QString path)
{
    // Climbs one folder per round and stops at the root, whose parent is itself. For "/t/a/b.rtf"
    // with only "/t" present the result is the canonical form of "/t".
    while (!path.isEmpty()) {
        const QFileInfo info(path);
        if (info.exists())
            return info.canonicalFilePath();
        const QString parent = info.absolutePath();
        if (parent == path)
            break;
        path = parent;
    }
    return {};
}

// Text of a template that is no RTF: UTF-8 when it reads as such, else code page 1250.
QString plainText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder does its work when the result is converted to QString, so hasError means
    // something only after this assignment. A lone byte E1 before a plain letter, "á" in code page
    // 1250, is an error in UTF-8 and leads to the fallback.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeCodePage(bytes, CodePage::CP1250);
}

// Destinations whose text is not the document's.
bool isSkippedDestination(const QByteArray &word)
{
    // Compared exactly, since RTF control words are case-sensitive. RtfPlainText asks only for a
    // word standing right after an opening brace.
    static const QList<QByteArray> skipped{"fonttbl",      "colortbl",
                                           "stylesheet",   "info",
                                           "pict",         "object",
                                           "header",       "headerl",
                                           "headerr",      "headerf",
                                           "footer",       "footerl",
                                           "footerr",      "footerf",
                                           "footnote",     "themedata",
                                           "listtable",    "listoverridetable",
                                           "rsidtbl",      "generator",
                                           "latentstyles", "datastore",
                                           "fldinst",      "xmlnstbl",
                                           "pgdsctbl",     "revtbl",
                                           "filetbl",      "colorschememapping",
                                           "mmathPr",      "private"};
    return skipped.contains(word);
}

} // namespace

namespace IratmintaService {

QString ChooserSql(bool everyTemplate, const QStringList &plusColumns)
{
    QStringList lines;
    lines << (everyTemplate
                  ? QStringLiteral(
                      "SELECT IratmintaID, EllatasID, CsoportID, IratmintaNev, IratmintaFileName, ModulID, "
                      "Aktiv")
                  : QStringLiteral("SELECT IratmintaID, EllatasID, CsoportID, IratmintaNev, IratmintaFileName, "
                                   "ModulID"));
    lines << QStringLiteral("FROM Iratminta");
    // A value of 0 makes its bracket true for every row, which switches that filter off. Each
    // filter has two parameter names, and the caller must bind the same value to both.
    QString where = QStringLiteral("WHERE ModulID=:MODULID AND (0=:ELLATASID0 OR EllatasID=:ELLATASID1) AND "
                                   "(0=:CSOPORTID0 OR CsoportID=:CSOPORTID1)");
    // With everyTemplate the statement has no DBTIP0 parameter, so there is nothing to bind under
    // that name.
    if (!everyTemplate)
        where += QStringLiteral(" AND ((DBTipus is null) or ((DBTipus is not null) and (DBTipus = :DBTIP0))) AND "
                                "Aktiv = 1");
    // The column names go into the text as they are, so they must come quoted from PlusColumns.
    // The second one gives " AND (<column> = :PLUS2)", and the values must be bound in the same
    // order.
    for (int i = 0; i < plusColumns.size(); ++i)
        where += QStringLiteral(" AND (%1 = :%2)").arg(plusColumns[i], PlusParam(i + 1));
    lines << where;
    return lines.join(u'\n');
}

QStringList PlusColumns(QSqlDatabase db, const IratmintaPlusWhere &plusWhere)
{
    if (plusWhere.isEmpty())
        return {};
    const Dialect &dialect = Dialect::of(db);
    QList<CatalogColumn> columns;
    QSqlError error;
    if (!dialect.tableColumns(db, QStringLiteral("Iratminta"), &columns, &error))
        throw DatasetError(error.text());
    QStringList out;
    // Only a name found in the catalogue reaches the SQL text, in the catalogue's spelling and
    // quoted. The output keeps the order of plusWhere, so that item i belongs to parameter i + 1.
    for (const IratmintaFeltetel &f : plusWhere) {
        QString found;
        for (const CatalogColumn &c : columns)
            if (c.name.compare(f.column, Qt::CaseInsensitive) == 0)
                found = c.name;
        if (found.isEmpty())
            throw DatasetError(QStringLiteral("Az iratminták között nincs ilyen mező: %1").arg(f.column));
        out << dialect.quoteIdentifier(found);
    }
    return out;
}

QString PlusParam(int n)
{
    // Returned without the colon, which ChooserSql adds: PlusParam(1) is "PLUS1".
    return QStringLiteral("PLUS%1").arg(n);
}

QString FizetesText()
{
    return QStringLiteral("CASE WHEN FolyositasDisplay = 1 THEN '' WHEN Fizetes = 'P' THEN 'Pénzben' WHEN Fizetes = "
                          "'T' THEN 'Természetben' END");
}

QString KindListSql()
{
    // The exception for 4001 and 4002 lifts only the aktiv test; ModulID and DBTipus still have to
    // match.
    return QStringLiteral("SELECT EllformaID, Ellforma, ") + FizetesText()
        + QStringLiteral(" AS Fizetes, FolyositasDisplay\n"
                         "FROM EllForma\n"
                         "WHERE (ModulID=:MODULID) AND (DBTipus in (0,2)) AND ((aktiv = 1) or (EllformaID in "
                         "(4001,4002)))");
}

QString TemplateListSql()
{
    // Inactive templates are listed too, with Aktiv among the columns to tell them apart. The
    // kind's EllformaID is matched against EllatasID.
    return QStringLiteral("SELECT IratmintaID, IratmintaNev, IratmintaFileName, EllatasID, ModulID, Aktiv\n"
                          "FROM Iratminta\n"
                          "WHERE EllatasID=:ELLFORMAID");
}

QString GroupListSql()
{
    return QStringLiteral("SELECT CsoportID, Megnevezes, Aktiv\n"
                          "FROM IktIratmintakat\n"
                          "WHERE Aktiv = 1");
}

QString GroupTemplateListSql()
{
    return QStringLiteral("SELECT IratmintaID, IratmintaNev, IratmintaFileName, EllatasID, CsoportID, ModulID, Aktiv\n"
                          "FROM Iratminta\n"
                          "WHERE ModulID=:MODUL AND CsoportID=:CSOPORTID");
}

QString ExportSql()
{
    // These nine columns are the values carried by the calls in the script, so adding or dropping
    // one changes the argument count of insert_iratminta.
    return QStringLiteral("SELECT IratmintaNev, Iratminta, IratmintaFileName, EllatasID, CsoportID, ModulID, Aktiv, "
                          "OwnerID, DBTipus FROM Iratminta WHERE (ModulID=:MODULID) AND (EllatasID=:ELLFORMAID) "
                          "ORDER BY IratmintaID");
}

IratmintaHely ResolveFile(const QString &folder, const QString &storedName)
{
    IratmintaHely place;
    QString name = storedName.trimmed();
    // Done before any check, so that names with backslashes meet the same tests as those with
    // slashes.
    name.replace(u'\\', u'/');
    if (name.isEmpty())
        return place;
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const bool drive = name.size() > 1 && name.at(1) == u':';
    // Tested on the raw name, because cleanPath would fold ".." away. Whole path parts are
    // compared: "x/../y.rtf" is refused, while "a..b.rtf" passes.
    if (drive || name.startsWith(QStringLiteral("//")) || name.split(u'/').contains(QStringLiteral(".."))) {
        place.error = outsideFolder(storedName);
        return place;
    }
    if (name.startsWith(u'/')) {
        // a full path counts only inside the folder, and is read as relative to it
        const QString full = QDir::cleanPath(name);
        // The added slash keeps a sibling folder out: "/t/sablon2/x.rtf" does not lie in
        // "/t/sablon".
        if (!full.startsWith(root + u'/')) {
            place.error = outsideFolder(storedName);
            return place;
        }
        // The extra 1 drops the slash as well: with root "/t/sablon" (9 characters),
        // "/t/sablon/a/b.rtf" becomes "a/b.rtf".
        name = full.mid(root.size() + 1);
    }
    const QString path = QDir::cleanPath(root + u'/' + name);
    // what exists of the path must stay inside the folder (a link may lead elsewhere)
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString existing = canonicalExistingPart(path);
    // The file itself may be missing; then its nearest existing folder is judged, which can be the
    // root. If the root does not exist yet there is nothing to compare, and the test is passed
    // over.
    if (!canonicalRoot.isEmpty() && !existing.isEmpty() && existing != canonicalRoot
        && !existing.startsWith(canonicalRoot + u'/')) {
        place.error = outsideFolder(storedName);
        return place;
    }
    // The path is given as built, not in its canonical form, and success does not mean that the
    // file exists.
    place.path = path;
    return place;
}

QString OpenRefusal(const QString &path)
{
    const QFileInfo info(path);
    static const QStringList programKinds{
        QStringLiteral("exe"),     QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("scr"),     QStringLiteral("pif"), QStringLiteral("msi"), QStringLiteral("lnk"),
        QStringLiteral("vbs"),     QStringLiteral("vbe"), QStringLiteral("js"),  QStringLiteral("jse"),
        QStringLiteral("wsf"),     QStringLiteral("ps1"), QStringLiteral("sh"),  QStringLiteral("bash"),
        QStringLiteral("py"),      QStringLiteral("pl"),  QStringLiteral("rb"),  QStringLiteral("jar"),
        QStringLiteral("desktop"), QStringLiteral("run"), QStringLiteral("bin"), QStringLiteral("appimage"),
        QStringLiteral("so"),      QStringLiteral("dll"), QStringLiteral("elf"), QStringLiteral("command")};
    // Folders usually carry the executable bit as well, so the bit counts only for files.
    bool refused = info.isFile() && info.isExecutable();
    // Only the last extension counts, in any case: "level.rtf.EXE" is refused. This test works
    // even when the file does not exist.
    refused = refused || programKinds.contains(info.suffix().toLower());
    if (!refused && info.isFile()) {
        // the content decides too: a program or a script under a document's name
        static const QStringList programMimes{
            QStringLiteral("application/x-executable"),     QStringLiteral("application/x-sharedlib"),
            QStringLiteral("application/x-pie-executable"), QStringLiteral("application/x-shellscript"),
            QStringLiteral("application/x-desktop"),        QStringLiteral("application/x-ms-dos-executable"),
            QStringLiteral("application/x-msdownload"),     QStringLiteral("text/x-python"),
            QStringLiteral("application/x-perl"),           QStringLiteral("application/java-archive")};
        // MatchContent ignores the file name, so a renamed program is still recognised. inherits
        // also catches types derived from the listed ones.
        const QMimeType mime = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchContent);
        for (const QString &kind : programMimes)
            refused = refused || mime.inherits(kind);
    }
    return refused ? QStringLiteral("A(z) '%1' nem nyitható meg sablonként.").arg(path) : QString();
}

QString RtfFileName(const QString &typed)
{
    const QString name = typed.trimmed();
    // "level.doc" becomes "level.doc.rtf", because another extension is kept as part of the name,
    // while "LEVEL.RTF" stays as typed.
    if (name.isEmpty() || name.right(4).toUpper() == QStringLiteral(".RTF"))
        return name;
    return name + QStringLiteral(".rtf");
}

QString PreviewText(const QString &folder, const QString &storedName)
{
    if (storedName.trimmed().isEmpty())
        return {};
    const IratmintaHely place = ResolveFile(folder, storedName);
    const QString error = QStringLiteral("Hiba.\n\n");
    if (!place.ok())
        return error + place.error;
    QFile file(place.path);
    // The isFile test turns away folders: the stored name "." resolves to the template folder
    // itself.
    if (!QFileInfo(place.path).isFile() || !file.open(QIODevice::ReadOnly))
        return error + QStringLiteral("A \"%1\" fájl nem található!").arg(storedName);
    const QByteArray bytes = file.readAll();
    // The first bytes decide, not the extension, so plain text saved under an ".rtf" name is still
    // shown as text.
    if (bytes.startsWith("{\\rtf"))
        return RtfPlainText(bytes);
    return plainText(bytes);
}

QString RtfPlainText(const QByteArray &rtf)
{
    struct State {
        bool skip = false;
        int uc = 1;
    };
    QList<State> stack;
    State st;
    QString out;
    QByteArray pending; // code-page bytes not yet decoded
    int skipChars = 0; // the stand-ins of a \u character still to pass over
    // Code-page bytes are gathered and decoded in one go. They must be flushed before anything
    // else is appended to out, or the order of the text would change.
    const auto flush = [&] {
        if (!pending.isEmpty()) {
            out += decodeCodePage(pending, CodePage::CP1250);
            pending.clear();
        }
    };
    const auto text = [&](const QString &s) {
        if (st.skip)
            return;
        flush();
        out += s;
    };
    const qsizetype n = rtf.size();
    qsizetype i = 0;
    bool groupStart = false;
    while (i < n) {
        const char c = rtf.at(i);
        if (c == '{') {
            flush();
            // The inner group starts with a copy of the outer state, so a group nested in a
            // skipped one is skipped as well.
            stack.append(st);
            skipChars = 0;
            groupStart = true;
            ++i;
            continue;
        }
        if (c == '}') {
            flush();
            // A closing brace without a partner leaves the state as it is, so damaged input does
            // not take from an empty stack.
            if (!stack.isEmpty())
                st = stack.takeLast();
            skipChars = 0;
            groupStart = false;
            ++i;
            continue;
        }
        // True only for the item directly after an opening brace, the one place where a word or \*
        // can name a destination.
        const bool atGroupStart = groupStart;
        groupStart = false;
        // Bare line breaks in the source only wrap the RTF code; text breaks come from control
        // words such as \par.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            if (skipChars > 0)
                --skipChars;
            else if (!st.skip)
                pending += c;
            ++i;
            continue;
        }
        // a control symbol or word
        ++i;
        if (i >= n)
            break;
        const char d = rtf.at(i);
        if (d == '\\' || d == '{' || d == '}') {
            if (skipChars > 0)
                --skipChars;
            else
                text(QString(QLatin1Char(d)));
            ++i;
            continue;
        }
        if (d == '\'') {
            bool ok = false;
            const int byte = QByteArray(rtf.mid(i + 1, 2)).toInt(&ok, 16);
            i += 3;
            if (skipChars > 0)
                --skipChars;
            else if (ok && !st.skip)
                pending += char(byte);
            continue;
        }
        if (d == '*') {
            // \* marks a destination that a reader may ignore if it does not know it, so the whole
            // group is left out.
            if (atGroupStart)
                st.skip = true;
            ++i;
            continue;
        }
        // A backslash before a line break means the same as \par.
        if (d == '\r' || d == '\n') {
            text(QStringLiteral("\n"));
            ++i;
            continue;
        }
        if (d == '~') {
            text(QString(QChar(0xA0)));
            ++i;
            continue;
        }
        if (d == '_') {
            text(QStringLiteral("-"));
            ++i;
            continue;
        }
        // Other control symbols, such as the optional hyphen "\-", give no text; only the symbol
        // itself is passed over.
        if (!((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z'))) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && ((rtf.at(j) >= 'a' && rtf.at(j) <= 'z') || (rtf.at(j) >= 'A' && rtf.at(j) <= 'Z')))
            ++j;
        const QByteArray word = rtf.mid(i, j - i);
        bool hasParam = false;
        int param = 0;
        qsizetype k = j;
        if (k < n && (rtf.at(k) == '-' || (rtf.at(k) >= '0' && rtf.at(k) <= '9'))) {
            ++k;
            while (k < n && rtf.at(k) >= '0' && rtf.at(k) <= '9')
                ++k;
            // toInt sets hasParam, so a lone "-" or a number too large for int counts as no
            // parameter.
            param = rtf.mid(j, k - j).toInt(&hasParam);
        }
        // One space ends a control word and belongs to it; a second one is text. "\tab  x" gives a
        // tab, a space and "x".
        if (k < n && rtf.at(k) == ' ')
            ++k;
        i = k;
        // The skip flag lasts until the group's closing brace brings back the saved state.
        if (atGroupStart && isSkippedDestination(word)) {
            st.skip = true;
            continue;
        }
        if (word == "par" || word == "line" || word == "row" || word == "page" || word == "sect") {
            text(QStringLiteral("\n"));
        } else if (word == "tab" || word == "cell") {
            text(QStringLiteral("\t"));
        } else if (word == "uc" && hasParam) {
            st.uc = param;
        } else if (word == "u" && hasParam) {
            // RTF writes the number as a signed 16-bit value, so codes above 32767 come as
            // negatives: -4051 becomes 61485.
            text(QString(QChar(char16_t(param < 0 ? param + 65536 : param))));
            skipChars = st.uc;
        } else if (word == "emdash") {
            text(QString(QChar(0x2014)));
        } else if (word == "endash") {
            text(QString(QChar(0x2013)));
        } else if (word == "bullet") {
            text(QString(QChar(0x2022)));
        } else if (word == "lquote") {
            text(QString(QChar(0x2018)));
        } else if (word == "rquote") {
            text(QString(QChar(0x2019)));
        } else if (word == "ldblquote") {
            text(QString(QChar(0x201C)));
        } else if (word == "rdblquote") {
            text(QString(QChar(0x201D)));
        }
    }
    // Bytes can still be waiting here if the input ends without its closing brace.
    flush();
    return out;
}

QByteArray EmptyRtf()
{
    // The page size is in twips, 1440 to the inch: 11906 by 16838 is 210 by 297 mm. All of it is
    // ASCII, so the bytes need no conversion before they are written.
    return QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1038"
                             "{\\fonttbl{\\f0\\froman\\fcharset238 Times New Roman;}}\r\n"
                             "\\paperw11906\\paperh16838\\margl760\\margr1880\\margt760\\margb760\r\n"
                             "\\pard\\plain\\lang1038\\f0\\fs24\\par\r\n"
                             "}\r\n");
}

bool WriteEmptyRtf(const QString &path, QString *error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("A mappa nem hozható létre: %1").arg(folder);
        return false;
    }
    QFile file(path);
    const QByteArray bytes = EmptyRtf();
    // NewOnly makes the test for an existing file and the creation one step. If the file is
    // already there, open fails, isOpen is false and the removal below cannot touch it; only a
    // file created here and cut short is removed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size()) {
        if (error)
            *error = QStringLiteral("A dokumentum nem hozható létre: %1").arg(path);
        if (file.isOpen()) {
            file.close();
            file.remove();
        }
        return false;
    }
    file.close();
    return true;
}

QStringList InstallSamples(const QString &sourceFolder, const QString &folder)
{
    QStringList failed;
    const QDir source(sourceFolder);
    const QStringList names = source.entryList(QDir::Files, QDir::Name);
    // Leaves before mkpath, so a missing or empty source does not create an empty target folder.
    if (names.isEmpty())
        return failed;
    if (!QDir().mkpath(folder))
        return {QStringLiteral("A mappa nem hozható létre: %1").arg(folder)};
    const QDir target(folder);
    for (const QString &name : names) {
        const QString path = target.filePath(name);
        if (QFileInfo::exists(path))
            continue;
        QFile in(source.filePath(name));
        QFile out(path);
        const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
            | QFileDevice::ReadOther;
        // An empty sample is reported just like an unreadable one, since both give no bytes. flush
        // is part of the test because buffered data may fail only when it reaches the disk.
        if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly, mode)
            || out.write(bytes) != bytes.size() || !out.flush()) {
            if (out.isOpen()) {
                out.close();
                // A partial file must not stay: the next run would find it, take it for the
                // office's own copy and never replace it.
                out.remove();
            }
            failed << QStringLiteral("A dokumentum nem hozható létre: %1").arg(path);
            // One failure does not stop the rest; the remaining samples are still copied.
            continue;
        }
        out.close();
    }
    return failed;
}

void WriteSqlScript(Dataset &exportQuery, const QString &fileName)
{
    // The script object works on the caller's query through a pointer and lives only for this
    // call. Everything is set before SaveToSQLFile, which does the writing.
    TSQLExported script;
    script.SetDataSet(&exportQuery);
    script.HasAutoInc = true;
    script.WriteGo = true;
    script.SetTableName(QStringLiteral("Iratminta"));
    script.Whereandor = QStringLiteral("and");
    script.SetExportFormat(efValue);
    // %s is the place of a row's values, so each row becomes one call of the procedure.
    script.FormatText = QStringLiteral("exec insert_iratminta %s");
    script.FileName = fileName;
    script.SaveToSQLFile(true);
}

} // namespace IratmintaService
