/*
 * Runs small lists through the CSV, DBF, XLSX, XML and SQL exports and compares the files with
 * stored bytes, expected texts or what another program reads from them. Most tests take their list
 * from fixture(); those that try several formats reach them through exportRoutines(), which puts
 * the routines behind one call with a bool result. The failure tests throw from the dataset's
 * afterScroll hook or take a lookup table away, then look at the boxes and log held by
 * ErrorReports, which must therefore exist before the export runs. The database tests at the end
 * check how many rows the lists keep in memory.
 */
#include "common/model/base/ErrorLog.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/output/ExportM.h"
#include "common/ui/output/Exportdbf.h"
#include "common/ui/output/ExportFieldUtils.h"
#include "common/ui/output/SQLExport.h"
#include "common/ui/output/SaveXLS.h"
#include "platform/data/Dialect.h"
#include "platform/files/CsvWriter.h"
#include "platform/files/XmlWriter.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestWait.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The fixture list: Hungarian letters, a quote, a separator, a line break, NULLs, an integer,
// money, a date, a date-time and a boolean.
std::unique_ptr<Dataset> fixture()
{
    // The order of the fields is the column order the tests expect, and the stored files were made
    // from these very values, so a change here means new stored files and new expected texts.
    auto d = std::make_unique<Dataset>();
    d->addField(QStringLiteral("Nev"), FieldKind::String, 30).setDisplayLabel(QStringLiteral("Név"));
    d->addField(QStringLiteral("Megj"), FieldKind::String, 40).setDisplayLabel(QStringLiteral("Megjegyzés"));
    d->addField(QStringLiteral("Szam"), FieldKind::Integer).setDisplayLabel(QStringLiteral("Szám"));
    d->addField(QStringLiteral("Osszeg"), FieldKind::Currency).setDisplayLabel(QStringLiteral("Összeg"));
    d->addField(QStringLiteral("Datum"), FieldKind::Date).setDisplayLabel(QStringLiteral("Dátum"));
    // This format stops at the minutes while the value below has 30 seconds. The xlsx tests expect
    // 10:20:30, so that export must not take its value from the display text.
    d->addField(QStringLiteral("Ido"), FieldKind::DateTime)
        .setDisplayLabel(QStringLiteral("Időpont"))
        .setDisplayFormat(QStringLiteral("yyyy.mm.dd hh:nn"));
    d->addField(QStringLiteral("Aktiv"), FieldKind::Boolean).setDisplayLabel(QStringLiteral("Aktív"));
    // Tag -1 keeps a field out of the CSV files and unlisted in the first dialog below; its value
    // "rejtett" is searched for to prove that.
    d->addField(QStringLiteral("Titok"), FieldKind::String, 10).setTag(-1);
    d->createDataSet();
    d->append();
    d->fieldByName(QStringLiteral("Nev"))->setAsString(QStringLiteral("Árvíztűrő tükörfúrógép"));
    d->fieldByName(QStringLiteral("Megj"))->setAsString(QStringLiteral("idéz \"x\"; és, sor\nvég"));
    d->fieldByName(QStringLiteral("Szam"))->setAsInteger(42);
    // The raw value counts ten-thousandths: 12345000 is 1234.5, which the exports show as
    // "1234,5".
    d->fieldByName(QStringLiteral("Osszeg"))->setAsCurrency(Currency::fromRaw(12345000));
    d->fieldByName(QStringLiteral("Datum"))->setAsDate(QDate(2024, 1, 5));
    d->fieldByName(QStringLiteral("Ido"))->setAsDateTime(QDateTime(QDate(2024, 2, 29), QTime(10, 20, 30)));
    d->fieldByName(QStringLiteral("Aktiv"))->setAsBoolean(true);
    d->fieldByName(QStringLiteral("Titok"))->setAsString(QStringLiteral("rejtett"));
    d->post();
    // Only two fields are set here, so the rest of this record stays NULL. "TrueColor" is there to
    // catch a translation of boolean words that reaches into text fields.
    d->append();
    d->fieldByName(QStringLiteral("Nev"))->setAsString(QStringLiteral("O'Brien TrueColor"));
    d->fieldByName(QStringLiteral("Aktiv"))->setAsBoolean(false);
    d->post();
    // Tests count on starting at record 0: some check that an export returns there, others use
    // recNo() 1 to recognise the second record.
    d->first();
    return d;
}

QByteArray golden(const char *name)
{
    // The folder is joined to the literal at compile time, so the macro must expand to a string
    // literal itself.
    return readAll(QStringLiteral(KALVORA_TEST_DATA_DIR "/fixtures/") + QLatin1String(name));
}

// The error log in a folder of the test's own, and the message boxes answered and recorded.
class ErrorReports {
public:
    // The old value is saved before the body overwrites it. The variable belongs to the whole
    // process, so objects of this class must not overlap unless they end in reverse order.
    ErrorReports()
        : m_savedData(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
    }
    ~ErrorReports()
    {
        // A null value means the variable was not set before; it is then removed, since setting it
        // to an empty string would be a different state.
        if (m_savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedData);
    }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    static QString log()
    {
        // Read anew at each call. A log that cannot be opened gives an empty string, so the
        // caller's check for an entry fails there with its own message.
        QFile f(ErrorLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The texts of the error boxes shown.
    QStringList errors() const
    {
        // Only boxes with the caption "Hiba" count, in the order shown; a warning captioned
        // "Figyelmeztetés" is left out.
        QStringList out;
        for (const MessageBoxRequest &r : boxes.shown())
            if (r.caption == QStringLiteral("Hiba"))
                out << r.text;
        return out;
    }

    ScriptedMessageBoxes boxes;

private:
    QTemporaryDir m_dir;
    QByteArray m_savedData;
};

// The export routines, each writing the list to a file of its kind. True when the routine
// reports the file written.
struct ExportRoutine {
    const char *name;
    std::function<bool(Dataset &, const QString &file)> run;
};

// The list is built once and returned by reference. Callers take begin() and end() from separate
// calls, which works only because both refer to the same static vector.
const std::vector<ExportRoutine> &exportRoutines()
{
    static const std::vector<ExportRoutine> routines{
        {"csv",
         [](Dataset &d, const QString &f) {
             return Exportdbf::Export_csv(nullptr, d, f, QLatin1Char(';')) == EXPORT_OK;
         }},
        {"dbf", [](Dataset &d, const QString &f) { return Exportdbf::Export_dbf(nullptr, d, f) == EXPORT_OK; }},
        {"xlsx",
         [](Dataset &d, const QString &f) {
             return Exportdbf::Export_Excel(nullptr, d, f, QStringLiteral("x")) == EXPORT_OK;
         }},
        {"xlsx-m",
         [](Dataset &d, const QString &f) {
             return ExportM::Export_Excel(nullptr, d, f, QStringLiteral("x")) == EXPORT_OK;
         }},
        {"xml", [](Dataset &d, const QString &f) { return WriteXMLDataSet(d, f); }},
        {"sql",
         [](Dataset &d, const QString &f) {
             // No result is read from SaveToSQLFile, so this entry gives true whenever the call
             // returns; a failure such as EConvertError leaves it as an exception.
             TSQLExported sql;
             sql.SetDataSet(&d);
             sql.SetTableName(QStringLiteral("Ugyfel"));
             sql.FileName = f;
             sql.SaveToSQLFile(true);
             return true;
         }},
    };
    return routines;
}

} // namespace

TEST(ExportGolden, CsvXmlDbfAndSqlGiveTheExpectedBytes)
{
    QTemporaryDir dir;
    auto d = fixture();
    const QString csv = dir.filePath(QStringLiteral("a.csv"));
    ASSERT_EQ(Exportdbf::Export_csv(nullptr, *d, csv, QLatin1Char(';')), EXPORT_OK);
    EXPECT_EQ(readAll(csv), golden("fixture.csv"));

    const QString xml = dir.filePath(QStringLiteral("a.xml"));
    ASSERT_TRUE(WriteXMLDataSet(*d, xml));
    EXPECT_EQ(readAll(xml), golden("fixture.xml"));

    const QString dbf = dir.filePath(QStringLiteral("a.dbf"));
    ASSERT_EQ(Exportdbf::Export_dbf(nullptr, *d, dbf), EXPORT_OK);
    QByteArray bytes = readAll(dbf);
    // The size is checked first because bytes 1 to 3 are overwritten next. They change with the
    // day of the run, so the stored file has zeros there.
    ASSERT_GT(bytes.size(), 4);
    bytes[1] = bytes[2] = bytes[3] = 0; // the date of writing
    EXPECT_EQ(bytes, golden("fixture.dbf"));

    TSQLExported sql;
    sql.SetDataSet(d.get());
    sql.SetTableName(QStringLiteral("Ugyfel"));
    // Fields is not assigned before this point, so its names come from the dataset; the removal
    // therefore has to follow SetDataSet.
    sql.Fields.removeAll(QStringLiteral("Titok"));
    sql.FileName = dir.filePath(QStringLiteral("a.sql"));
    sql.SaveToSQLFile(true);
    // The second half of the same file: Megj and Osszeg are the fields written, Nev and Szam those
    // that pick the record. Saving with false appends, so the stored file holds the output of both
    // calls.
    sql.SetExportFormat(efUpdate);
    sql.Fields = QStringList{QStringLiteral("Megj"), QStringLiteral("Osszeg")};
    sql.Wherefields = QStringList{QStringLiteral("Nev"), QStringLiteral("Szam")};
    sql.Whereandor = QStringLiteral(" and ");
    sql.WriteGo = false;
    sql.SaveToSQLFile(false);
    EXPECT_EQ(readAll(sql.FileName), golden("fixture.sql"));
    // The exports walk the list to its end, yet each has to give the position back, here the first
    // record.
    EXPECT_EQ(d->recNo(), 0);
}

TEST(ExportCsv, QuotingAndBooleansOnlyInBooleanFields)
{
    // A value is quoted when it holds the separator, a quote or a line break, and quotes inside
    // are doubled: say "hi" becomes "say ""hi""" with its outer quotes. A comma alone changes
    // nothing while the separator is ";".
    struct Case {
        const char *value;
        const char *expected;
    } cases[] = {
        {"plain", "plain"},
        {"a;b", "\"a;b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"a,b", "a,b"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CsvWriter::quoted(QString::fromUtf8(c.value), QLatin1Char(';')), QString::fromUtf8(c.expected))
            << c.value;
    QTemporaryDir dir;
    auto d = fixture();
    const QString csv = dir.filePath(QStringLiteral("t.csv"));
    ASSERT_EQ(Exportdbf::Export_csv(nullptr, *d, csv, QLatin1Char('\t')), EXPORT_OK);
    const QString text = decodeCodePage(readAll(csv), CodePage::CP1250);
    EXPECT_TRUE(text.contains(QStringLiteral("O'Brien TrueColor\t"))); // text keeps "True"
    // Aktiv is the last column because Titok is hidden, so the file ends with the second record's
    // false value, written as "Hamis".
    EXPECT_TRUE(text.endsWith(QStringLiteral("\tHamis\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("rejtett")));
}

TEST(ExportFamilies, FieldMarksDifferBetweenFamilies)
{
    QTemporaryDir dir;
    auto d = fixture();
    // Tag -1 hides a field in both families, but -2 hides it only in ExportM and -3 only in
    // Exportdbf. So the first header lacks "Szám" and the second lacks "Összeg".
    d->fieldByName(QStringLiteral("Szam"))->setTag(-2);
    d->fieldByName(QStringLiteral("Osszeg"))->setTag(-3);
    const QString a = dir.filePath(QStringLiteral("m.csv")), b = dir.filePath(QStringLiteral("d.csv"));
    ASSERT_EQ(ExportM::Export_csv(nullptr, *d, a, QLatin1Char(';')), EXPORT_OK);
    ASSERT_EQ(Exportdbf::Export_csv(nullptr, *d, b, QLatin1Char(';')), EXPORT_OK);
    // Section 0 is the text before the first CRLF, that is, the header line alone.
    const QString m = decodeCodePage(readAll(a), CodePage::CP1250).section(QStringLiteral("\r\n"), 0, 0);
    const QString x = decodeCodePage(readAll(b), CodePage::CP1250).section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_EQ(m, QStringLiteral("Név;Megjegyzés;Összeg;Dátum;Időpont;Aktív"));
    EXPECT_EQ(x, QStringLiteral("Név;Megjegyzés;Szám;Dátum;Időpont;Aktív"));
}

TEST(ExportCodePage, CharactersTheCodePageLacksAreCountedAndNamedAfterTheExport)
{
    // Record 2 (row 3 of the file, below the header) holds the first of three; XML writes
    // them as character references and xlsx as they are, so those lose nothing.
    const struct {
        // A null message means that the routine must show no box at all.
        const char *routine;
        const char *message;
    } cases[] = {
        {"csv",
         "Az exportálás elkészült, de 3 karakter nem ábrázolható a választott kódlapon "
         "(első előfordulás: 3. sor); helyettük \"?\" áll."},
        {"dbf",
         "Az exportálás elkészült, de 3 karakter nem ábrázolható a választott kódlapon "
         "(első előfordulás: 3. sor); helyettük \"?\" áll."},
        {"xml", nullptr},
        {"xlsx", nullptr},
    };
    for (const auto &c : cases) {
        Dataset d;
        d.addField(QStringLiteral("Nev"), FieldKind::String, 30).setDisplayLabel(QStringLiteral("Név"));
        d.createDataSet();
        // The first name fits code page 1250 entirely, the second loses one Ω and the third two,
        // which makes 3. The first loss is in record 2, and the header takes row 1, hence row 3 in
        // the message.
        for (const char *name : {"ő/ű €", "Teszt Ω", "ΩΩ"}) {
            d.append();
            d.fieldByName(QStringLiteral("Nev"))->setAsString(QString::fromUtf8(name));
            d.post();
        }
        d.first();
        // The names are compared with qstrcmp because == on two char pointers would compare
        // addresses and not the text.
        const auto routine = std::find_if(exportRoutines().begin(), exportRoutines().end(),
                                          [&](const ExportRoutine &r) { return qstrcmp(r.name, c.routine) == 0; });
        // A name missing from the table must stop the test here, as the iterator is dereferenced
        // below.
        ASSERT_NE(routine, exportRoutines().end());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("a.") + QLatin1String(c.routine));
        // Created anew for each routine and before it runs, so the list of boxes holds this
        // export's own and can be compared as a whole.
        ScriptedMessageBoxes boxes;
        ASSERT_TRUE(routine->run(d, file)) << c.routine;
        QStringList shown;
        for (const MessageBoxRequest &r : boxes.shown())
            shown << r.caption + QStringLiteral(": ") + r.text;
        if (c.message)
            EXPECT_EQ(shown, QStringList{QStringLiteral("Figyelmeztetés: ") + QString::fromUtf8(c.message)})
                << c.routine;
        else
            EXPECT_TRUE(shown.isEmpty()) << c.routine << ": " << shown.join(QLatin1Char('|')).toStdString();
    }

    // The SQL script counts them for its dialog: record 2's statement starts on line 5 (two
    // lines of INSERT, "GO" and an empty line per record).
    Dataset d;
    d.addField(QStringLiteral("Nev"), FieldKind::String, 30);
    d.createDataSet();
    for (const char *name : {"ő", "Ω", "ΩΩ"}) {
        d.append();
        d.fieldByName(QStringLiteral("Nev"))->setAsString(QString::fromUtf8(name));
        d.post();
    }
    QTemporaryDir dir;
    TSQLExported sql;
    sql.SetDataSet(&d);
    sql.SetTableName(QStringLiteral("Ugyfel"));
    sql.FileName = dir.filePath(QStringLiteral("a.sql"));
    sql.SaveToSQLFile(true);
    EXPECT_EQ(sql.Loss.count, 3);
    EXPECT_EQ(sql.Loss.firstRow, 5);
    // Loss starts over with each save; a first row kept from the call before would still say 5.
    // The appended record 2 starts at 12 + 5 = 17.
    sql.SaveToSQLFile(false);
    EXPECT_EQ(sql.Loss.firstRow, 17) << "appended after the 12 lines already in the file";
}

TEST(ExportErrors, UnwritableFileGivesTheResultCode)
{
    auto d = fixture();
    // The folder does not exist, so the file cannot be created. The routines have to report this
    // through their return value and not by an exception.
    const QString bad = QStringLiteral("/nonexistent-folder/x");
    EXPECT_EQ(Exportdbf::Export_csv(nullptr, *d, bad + QStringLiteral(".csv"), QLatin1Char(';')), EXPORT_FILE_ERROR);
    EXPECT_EQ(Exportdbf::Export_dbf(nullptr, *d, bad + QStringLiteral(".dbf")), EXPORT_FILE_ERROR);
    EXPECT_FALSE(WriteXMLDataSet(*d, bad + QStringLiteral(".xml")));
}

TEST(ExportXlsx, CellsComeBackThroughAnIndependentReader)
{
    // Debian's interpreter, where python3-openpyxl installs.
    QString python = QStringLiteral("/usr/bin/python3");
    // The search gives an empty string when no interpreter is found, which the condition below
    // treats like a failed import.
    if (!QFile::exists(python))
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    // The wait returns false when the program did not start or took too long, and a failed import
    // gives a nonzero exit code. Each of these skips the test, since a missing reader says nothing
    // about the export.
    if (python.isEmpty() || !probe.waitForFinished(testwait::ProgramTimeoutMs) || probe.exitCode() != 0)
        GTEST_SKIP() << "python3-openpyxl is not installed";
    QTemporaryDir dir;
    auto d = fixture();
    const QString name = dir.filePath(QStringLiteral("a.xls"));
    // The fields named here come first, in this order, and the others follow in the dataset's
    // order: Szam and Nev change places compared with the CSV files.
    ASSERT_EQ(Exportdbf::Export_Excel(nullptr, *d, name, QStringLiteral("Adat Exportálás Excelbe"),
                                      {QStringLiteral("Szam"), QStringLiteral("Nev")}),
              EXPORT_OK);
    // The name asked for ends in ".xls", but the file is written as ".xlsx"; the reader below is
    // therefore given the name with an "x" added.
    EXPECT_FALSE(QFile::exists(name));
    // Each row is printed with repr, which shows a text cell in quotes and an empty one as None,
    // and writes a line break as the two characters \n, so one row stays on one line of output. A
    // missing sheet "Adatok" ends the script with an error code.
    const QString script = QStringLiteral(
        "import openpyxl,sys\n"
        "wb=openpyxl.load_workbook(sys.argv[1])\n"
        "ws=wb['Adatok']\n"
        "for r in ws.iter_rows(values_only=True): print(repr(r))\n"
        "print(ws['E2'].number_format, ws['F2'].number_format, ws['A2'].number_format)\n");
    QProcess p;
    p.start(python, {QStringLiteral("-c"), script, name + QLatin1Char('x')});
    ASSERT_TRUE(p.waitForFinished(testwait::ProgramTimeoutMs));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList lines = out.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4) << out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("('Szám', 'Név', 'Megjegyzés', 'Összeg', 'Dátum', 'Időpont', 'Aktív')"));
    // Integer, money and boolean cells are text, so 42 comes back as '42'. The two date columns
    // are real dates, which is why they are read as datetime objects.
    EXPECT_EQ(
        lines[1],
        QStringLiteral("('42', 'Árvíztűrő tükörfúrógép', 'idéz \"x\"; és, sor\\nvég', '1234,5', "
                       "datetime.datetime(2024, 1, 5, 0, 0), datetime.datetime(2024, 2, 29, 10, 20, 30), 'True')"));
    // NULL fields give empty cells and not empty texts. The name is in double quotes only because
    // repr changes the quote sign for a text with an apostrophe.
    EXPECT_EQ(lines[2], QStringLiteral("(None, \"O'Brien TrueColor\", None, None, None, None, 'False')"));
    // The formats of E2, F2 and A2 in the order printed: Dátum, Időpont and Szám, the last with
    // the text format "@".
    EXPECT_EQ(lines[3], QStringLiteral("yyyy.mm.dd. yyyy.mm.dd. hh:mm:ss @"));
}

TEST(ExportXlsx, LibreOfficeOpensTheFileAndGivesTheSameCells)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    auto d = fixture();
    const QString name = dir.filePath(QStringLiteral("lista.xlsx"));
    ASSERT_EQ(Exportdbf::Export_Excel(nullptr, *d, name, QStringLiteral("Adat Exportálás Excelbe"),
                                      {QStringLiteral("Szam"), QStringLiteral("Nev")}),
              EXPORT_OK);
    // Headless, with a profile of its own; the cells as shown, ";"-separated, UTF-8.
    QProcess p;
    // The separate profile keeps the run independent of the user's settings and of an office
    // already open. In the filter options 59 and 34 are the character codes of the separator ";"
    // and the quote sign.
    p.start(soffice,
            {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"),
             QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1"), QStringLiteral("--outdir"),
             dir.filePath(QStringLiteral("out")), name});
    ASSERT_TRUE(p.waitForFinished(testwait::OfficeTimeoutMs));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The converter names its result after the input, so lista.xlsx becomes lista.csv in the
    // output folder. Opening it is a check of its own, because an exit code of 0 does not prove
    // that a file was written.
    QFile csv(dir.filePath(QStringLiteral("out/lista.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << p.readAllStandardOutput().toStdString();
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3);
    // Text cells come back quoted, dates and date-times as dates in their formats.
    EXPECT_EQ(lines[0].trimmed(),
              QStringLiteral("\"Szám\";\"Név\";\"Megjegyzés\";\"Összeg\";\"Dátum\";\"Időpont\";\"Aktív\""));
    EXPECT_EQ(lines[1], QStringLiteral("\"42\";\"Árvíztűrő tükörfúrógép\";\"idéz \"\"x\"\"; és, sor"));
    EXPECT_EQ(lines[2].trimmed(), QStringLiteral("vég\";\"1234,5\";2024.01.05.;2024.02.29. 10:20:30;\"True\""));
    EXPECT_EQ(lines.value(3).trimmed(), QStringLiteral(";\"O'Brien TrueColor\";;;;;\"False\""));
}

TEST(SQLExported, FormatsLiteralsAndFailures)
{
    // Arguments are put in as they are, with no quoting or escaping: 1,'a' stays the same. A
    // caller must pass finished SQL literals.
    EXPECT_EQ(FormatSQLText(QStringLiteral("exec insert_iratminta %s"), {QStringLiteral("1,'a'")}),
              QStringLiteral("exec insert_iratminta 1,'a'"));
    // A doubled percent sign gives one, and an argument left over is ignored, while too few
    // arguments or a text for %d throws.
    EXPECT_EQ(FormatSQLText(QStringLiteral("100%% %s"), {QStringLiteral("x"), QStringLiteral("extra")}),
              QStringLiteral("100% x"));
    EXPECT_THROW(FormatSQLText(QStringLiteral("%s %s"), {QStringLiteral("x")}), EConvertError);
    EXPECT_THROW(FormatSQLText(QStringLiteral("%d"), {QStringLiteral("x")}), EConvertError);

    QTemporaryDir dir;
    auto d = fixture();
    // Moves to record 1 before saving, so the position check after the failure can tell a restored
    // position from a plain return to the start.
    d->next();
    TSQLExported sql;
    sql.SetDataSet(d.get());
    sql.SetExportFormat(efValue);
    // Set after SetExportFormat, which replaces the text with the default of its form. The two
    // placeholders ask for more than this form supplies, so the save throws.
    sql.FormatText = QStringLiteral("%s %s");
    sql.FileName = dir.filePath(QStringLiteral("bad.sql"));
    EXPECT_THROW(sql.SaveToSQLFile(true), EConvertError);
    EXPECT_EQ(d->recNo(), 1); // position kept after the failure
    // Display updates must be switched on again on the way out by exception too, or the grids
    // bound to the list would stay frozen.
    EXPECT_FALSE(d->controlsDisabled());
    sql.SetExportFormat(efInsert); // another form brings its default text
    EXPECT_EQ(sql.FormatText, TSQLExported::DefaultFormatText(efInsert));
}

TEST(SaveXLSDialog, ChoiceSetsTagsAndTheyAreGivenBack)
{
    QTemporaryDir dir;
    auto d = fixture();
    const QString csv = dir.filePath(QStringLiteral("dlg.csv"));
    auto *form = CreateForm<TfrmSaveEXCEL>(nullptr, 1, d.get(), csv, false, QStringLiteral("csv"), true);
    ASSERT_EQ(form->chlbField->count(), 7); // "Titok" (Tag -1) is not listed
    EXPECT_TRUE(form->plcsvtabulator->isVisibleTo(form));
    tickLine(form->chlbField, 1, false);
    form->ComboBoxvalaszt->setEditText(QStringLiteral(","));
    // ShowModal blocks until the form closes, so the press of the button is queued first and runs
    // inside the modal loop. With the form as context, the timer is dropped if the form goes away
    // earlier.
    QTimer::singleShot(0, form, [form] { form->Actok->trigger(); });
    EXPECT_EQ(form->ShowModal(), 1);
    // Read before Free, after which the form must not be used.
    EXPECT_EQ(form->LastResult(), EXPORT_OK);
    form->Free();
    // The choice is passed to the export through the tags of the fields, which belong to the
    // caller's list. Megj must have its 0 again, and Titok the -1 it had before the dialog.
    EXPECT_EQ(d->fieldByName(QStringLiteral("Megj"))->tag(), 0);
    EXPECT_EQ(d->fieldByName(QStringLiteral("Titok"))->tag(), -1);
    const QString text = decodeCodePage(readAll(csv), CodePage::CP1250);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Név,Szám,Összeg,Dátum,Időpont,Aktív\r\n"))) << text.toStdString();
    // With a comma as the separator, the decimal comma in 1234,5 makes the value need quotes.
    EXPECT_TRUE(text.contains(QStringLiteral("\"1234,5\""))) << text.toStdString();

    auto *txt = CreateForm<TfrmSaveEXCEL>(nullptr, 1, d.get(), dir.filePath(QStringLiteral("x.txt")), true,
                                          QStringLiteral("txt"), true);
    // This form is created with true where the first had false, and it lists the hidden Titok as
    // well, as the eighth line and without a tick.
    EXPECT_EQ(txt->chlbField->count(), 8);
    EXPECT_EQ(txt->chlbField->item(7)->checkState(), Qt::Unchecked);
    // Triggered directly, with no modal loop running; the result is -1 and no file is made.
    txt->Actok->trigger();
    EXPECT_EQ(txt->LastResult(), -1);
    txt->Free();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.txt"))));
}

// A list that cannot go back to its record after an export (a detail that fails to follow
// it): the file is written, and the error logged and shown.
TEST(ExportErrors, ReturnToTheRecordThatFailsIsLoggedAndShown)
{
    const QString message = QStringLiteral("A részletező lista nem nyitható meg.");
    for (const ExportRoutine &r : exportRoutines()) {
        SCOPED_TRACE(r.name);
        ErrorReports reports;
        auto d = fixture();
        // Makes the hook fail only on the way back. The walk reaches record 1 and sets the flag,
        // and the next move to record 0 throws. Without the flag, a move to record 0 at the start
        // would already throw and the walk would not take place.
        bool walked = false;
        d->afterScroll = [&](Dataset &ds) {
            if (ds.recNo() == 1)
                walked = true;
            else if (walked)
                throw DatasetError(message);
        };
        // The records are already in the file when the return fails, so the routine still reports
        // success and the trouble shows only in the box and the log.
        EXPECT_TRUE(r.run(*d, reports.file(QStringLiteral("lista.") + QLatin1String(r.name))));
        EXPECT_TRUE(walked);
        EXPECT_EQ(reports.errors(), QStringList{message});
        EXPECT_TRUE(reports.log().contains(QStringLiteral("Hiba: '") + message + u'\'')) << reports.log().toStdString();
        EXPECT_FALSE(d->controlsDisabled());
    }
}

// A database error in the middle of the walk stops the export: it is logged, and shown by the
// routine or handed to its caller.
TEST(ExportErrors, ErrorDuringTheWalkIsLoggedAndShownOrHandedOn)
{
    const QString message = QStringLiteral("A kapcsolat megszakadt.");
    // This routine puts its own text before the reason, while the log check below only looks for
    // the reason itself.
    const QString xlsxBox = QStringLiteral("Hiba történt az excel exportálása során.\r\nRészletek:") + message;
    const struct {
        const char *routine;
        QStringList shown;
    } cases[] = {
        {"csv", {message}}, {"dbf", {message}}, {"xlsx", {xlsxBox}}, {"xlsx-m", {message}}, {"xml", {}},
    };
    // Each row lists exactly the boxes expected. For xml that is none, although the error must be
    // in the log there as well.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.routine);
        const auto r = std::find_if(exportRoutines().begin(), exportRoutines().end(),
                                    [&](const ExportRoutine &e) { return qstrcmp(e.name, c.routine) == 0; });
        ASSERT_NE(r, exportRoutines().end());
        ErrorReports reports;
        auto d = fixture();
        d->afterScroll = [&](Dataset &ds) {
            // Thrown on arrival at the second record, after the first was read. Here the walk
            // itself is incomplete, so the result must be false, unlike when only the return
            // fails.
            if (ds.recNo() == 1)
                throw DatasetError(message);
        };
        EXPECT_FALSE(r->run(*d, reports.file(QStringLiteral("lista.") + QLatin1String(c.routine))));
        EXPECT_EQ(reports.errors(), c.shown);
        EXPECT_TRUE(reports.log().contains(message)) << reports.log().toStdString();
        EXPECT_FALSE(d->controlsDisabled());
    }
    // The XML routine hands the reason to its caller.
    ErrorReports reports;
    auto d = fixture();
    d->afterScroll = [&](Dataset &ds) {
        if (ds.recNo() == 1)
            throw DatasetError(message);
    };
    QString error;
    // The optional last argument receives the text of the exception unchanged, with nothing put
    // before it.
    EXPECT_FALSE(WriteXMLDataSet(*d, reports.file(QStringLiteral("b.xml")), &error));
    EXPECT_EQ(error, message);
}

// A list read from the database is exported through a forward-only twin: the list itself
// keeps only the rows it had read.
class ExportDb : public DbTest { };

TEST_P(ExportDb, LongListIsReadForwardOnly)
{
    ASSERT_TRUE(db->open(QStringLiteral("exp")));
    QSqlDatabase c = QSqlDatabase::database(QStringLiteral("exp"));
    QSqlQuery q(c);
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE ExpT (ID INTEGER, Nev VARCHAR(20))")));
    // One transaction around all the inserts, as a commit for each of the 5000 rows would make the
    // test slow.
    c.transaction();
    q.prepare(QStringLiteral("INSERT INTO ExpT (ID, Nev) VALUES (?, ?)"));
    for (int i = 1; i <= 5000; ++i) {
        q.bindValue(0, i);
        q.bindValue(1, QStringLiteral("Név %1").arg(i));
        ASSERT_TRUE(q.exec());
    }
    c.commit();
    Dataset ds;
    ds.setConnectionName(QStringLiteral("exp"));
    // The parameter leaves out ID 1, so 4999 rows are expected. The twin must take over its value
    // as well as the SQL text, or the number of lines would differ.
    ds.setSql(QStringLiteral("SELECT ID, Nev FROM ExpT WHERE ID >= :MIN ORDER BY ID"));
    ds.setParam(QStringLiteral("MIN"), 2);
    ds.setFetchChunk(100);
    ds.open();
    // The label is set on the list after it was opened and still has to appear in the header, so
    // the export must use the list's own fields for it.
    ds.fieldByName(QStringLiteral("Nev"))->setDisplayLabel(QStringLiteral("Név"));
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("long.csv"));
    ASSERT_EQ(Exportdbf::Export_csv(nullptr, ds, csv, QLatin1Char(';')), EXPORT_OK);
    // Still the first chunk only: had the export walked the list itself, all 4999 rows would now
    // be in memory.
    EXPECT_EQ(ds.fetchedRowCount(), 100);
    const QList<QByteArray> lines = readAll(csv).split('\n');
    ASSERT_EQ(lines.size(), 5001); // header, 4999 rows, the empty rest
    // Splitting at the line feed leaves the carriage return at the end of each line, so it is part
    // of the expected text.
    EXPECT_EQ(lines[0], encodeCodePage(QStringLiteral("ID;Név\r"), CodePage::CP1250));
    EXPECT_EQ(lines[4999], encodeCodePage(QStringLiteral("5000;Név 5000\r"), CodePage::CP1250));

    // The forward-only dataset itself drops what it has passed.
    Dataset fw;
    fw.setConnectionName(QStringLiteral("exp"));
    fw.setSql(QStringLiteral("SELECT ID FROM ExpT ORDER BY ID"));
    fw.setUnidirectional(true);
    fw.setFetchChunk(50);
    fw.open();
    int n = 0;
    for (; !fw.eof(); fw.next())
        ++n;
    EXPECT_EQ(n, 5000);
    // With chunks of 50, no more than two chunks may be held after 5000 rows have gone by.
    EXPECT_LE(fw.fetchedRowCount(), 100);
    // The last record stays current at the end, so its fields can still be read after the loop.
    EXPECT_EQ(fw.fieldByName(QStringLiteral("ID"))->asInteger(), 5000);
    // The rows passed are gone, so going back has to fail with an error; closing and opening again
    // runs the query anew and starts at ID 1.
    EXPECT_THROW(fw.first(), DatasetError);
    fw.close();
    fw.open();
    EXPECT_EQ(fw.fieldByName(QStringLiteral("ID"))->asInteger(), 1);
}

// A lookup list whose reading breaks off (its table went away meanwhile): the exports leave
// the value out and report the error once, however many records needed it.
TEST_P(ExportDb, LookupListThatCannotBeReadIsReportedOnce)
{
    ASSERT_TRUE(db->open(QStringLiteral("exp")));
    QSqlDatabase c = QSqlDatabase::database(QStringLiteral("exp"));
    runTestSql(c, QStringLiteral("CREATE TABLE Tipus (ID INTEGER, Nev VARCHAR(20))"));
    for (int i = 1; i <= 3; ++i)
        runTestSql(c, QStringLiteral("INSERT INTO Tipus (ID, Nev) VALUES (?, ?)"),
                   {i, QStringLiteral("Típus %1").arg(i)});
    const char *routines[] = {"csv", "dbf", "xlsx-m"};
    for (const char *name : routines) {
        SCOPED_TRACE(name);
        const auto r = std::find_if(exportRoutines().begin(), exportRoutines().end(),
                                    [&](const ExportRoutine &e) { return qstrcmp(e.name, name) == 0; });
        ASSERT_NE(r, exportRoutines().end());
        ErrorReports reports;
        Dataset tipusok;
        tipusok.setConnectionName(QStringLiteral("exp"));
        tipusok.setSql(QStringLiteral("SELECT ID, Nev FROM Tipus ORDER BY ID"));
        // One row at a time: after open() only the first of the three types is in memory and the
        // others still have to be read. The assertion below makes sure of that, since a complete
        // list would never meet the renamed table.
        tipusok.setFetchChunk(1);
        tipusok.open();
        ASSERT_FALSE(tipusok.isAllFetched());
        Dataset list;
        list.addField(QStringLiteral("Nev"), FieldKind::String, 20).setDisplayLabel(QStringLiteral("Név"));
        // Hidden from the export by its tag, but still the key by which the lookup field finds its
        // type.
        list.addField(QStringLiteral("TipusID"), FieldKind::Integer).setTag(-1);
        list.addLookupField(QStringLiteral("Tipus"), FieldKind::String, &tipusok, QStringLiteral("TipusID"),
                            QStringLiteral("ID"), QStringLiteral("Nev"), 20);
        list.createDataSet();
        for (int i = 1; i <= 3; ++i) {
            list.append();
            list.fieldByName(QStringLiteral("Nev"))->setValue(QStringLiteral("Ügyfél %1").arg(i));
            list.fieldByName(QStringLiteral("TipusID"))->setValue(i);
            list.post();
        }
        list.first();
        // The order matters: the reads still open on this connection are suspended first, then the
        // table is renamed, so the rest of the types is asked for under a name that no longer
        // exists.
        suspendPendingReads(QStringLiteral("exp"));
        runTestSql(c, QStringLiteral("ALTER TABLE Tipus RENAME TO TipusRegi"));

        // The export itself succeeds, as a lookup value that cannot be read is left out and the
        // record is still written.
        EXPECT_TRUE(r->run(list, reports.file(QStringLiteral("lista.") + QLatin1String(name))));
        ASSERT_EQ(reports.errors().size(), 1);
        const QString shown = reports.errors().constFirst();
        // The wording comes from the database, so only the table's name is looked for, in upper or
        // lower case.
        EXPECT_TRUE(shown.contains(QStringLiteral("tipus"), Qt::CaseInsensitive)) << shown.toStdString();
        // Records 2 and 3 both need a type that was not read, yet there may be only one entry,
        // matching the single box.
        EXPECT_EQ(reports.log().count(QStringLiteral("Hiba: ")), 1) << reports.log().toStdString();
        EXPECT_TRUE(reports.log().contains(ErrorLogQuoted(shown))) << reports.log().toStdString();
        // The table is made once before the loop, so it must have its old name again for the next
        // routine.
        runTestSql(c, QStringLiteral("ALTER TABLE TipusRegi RENAME TO Tipus"));
    }
}

// Tests written with TEST_P run only when their suite is instantiated, so without this line
// neither database test would be run.
KALVORA_DB_TEST_SUITE(ExportDb);
