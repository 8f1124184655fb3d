/*
 * Runs whole imports against a real database and compares three outcomes: the rows left in
 * ImpUgyfel, the lines of the log and the message boxes shown. Most cases go through the window: a
 * source is written to a temporary folder, its columns are linked to the target list's fields, and
 * the import action is triggered. Two cases drive TImportRunner directly with rows held in memory,
 * to reach transactions and bulk writing. The last two need no database and test how TImportLog
 * holds, releases and drops lines.
 */
#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/CommFunc.h"
#include "common/ui/output/Import.h"
#include "common/model/output/ImportRun.h"
#include "platform/files/CodePage.h"
#include "platform/settings/SettingsKey.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestText.h"

#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

// Gives each test its own customer table, connected data module and settings folder. GoogleTest
// builds a new fixture object for every test, so m_dir is a fresh folder each time and disappears
// with the object, after TearDown has run.
class ImportDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base set-up ends only that function, so it has to be
        // asked for here. Without this return the lines below would go on without a usable
        // database.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_savedIdentity = programIdentity();
        // The order matters from here on: the settings folder and the program identity must be in
        // place before writeProgramConnection() stores the connection string, and Connect() comes
        // last because it is handed no connection of its own. Pointing the folder into m_dir keeps
        // the test away from the settings of the machine it runs on.
        qputenv(SettingsFolderVariable, m_dir.filePath(QStringLiteral("settings")).toUtf8());
        programIdentity() = ProgramIdentity();
        programIdentity().ProgramType = 14;
        programIdentity().RegistryKeyName = QStringLiteral("Teszt Import");
        writeProgramConnection(db->connectionString());
        dm = std::make_unique<TDataModule1>();
        ASSERT_NO_THROW(dm->Connect());
        const Dialect &d = Dialect::of(dm->adbOmnira());
        // The constraints are what the tests lean on: Nev may not be null, and the unique TAJ
        // gives the database itself a reason to refuse a row that passed the checks made before
        // saving. Column types come from the dialect so that the same statement suits each
        // database the suite runs on.
        exec(QStringLiteral("CREATE TABLE ImpUgyfel (ID %1, Nev %2 NOT NULL, TAJ %3 UNIQUE, SzulIdo %4, Osszeg %5, "
                            "kozosID %5, Cim %2)")
                 .arg(d.autoIncrementKey(), d.columnType(FieldKind::String, 50), d.columnType(FieldKind::String, 20),
                      d.columnType(FieldKind::Date), d.columnType(FieldKind::Integer)));
    }
    void TearDown() override
    {
        // No event loop runs between tests, so objects queued with deleteLater() would still be
        // waiting. They are deleted now, while the data module they may use is still there; the
        // reset on the next line would otherwise come first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dm.reset();
        // A skipped set-up returned before it changed the environment or saved the identity, so
        // there is nothing to put back; restoring then would overwrite the identity with an empty
        // one.
        if (!IsSkipped()) {
            qunsetenv(SettingsFolderVariable);
            programIdentity() = m_savedIdentity;
        }
        DbTest::TearDown();
    }
    void exec(const QString &sql)
    {
        QSqlQuery q(dm->adbOmnira());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    // Gives one text per row, in order of insertion, with NULL written as "-" and each value cut
    // to ten characters. The cut leaves only the day of a date that comes back with a time, as in
    // "1980-05-17", but it also shortens long names, so a test about full texts has to query the
    // column itself. Cim is not part of the result.
    QStringList rows()
    {
        QSqlQuery q(dm->adbOmnira());
        q.exec(QStringLiteral("SELECT Nev, TAJ, SzulIdo, Osszeg, kozosID FROM ImpUgyfel ORDER BY ID"));
        QStringList out;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < 5; ++i)
                r << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString().left(10));
            out << r.join(QLatin1Char('|'));
        }
        return out;
    }
    // The list the window imports into: display labels as a list window declares them.
    std::unique_ptr<Dataset> target(bool address = false)
    {
        // The tags decide what the window offers: -16 hides a field from the import, while -8 on
        // Cim turns it into an address whose value is looked up and stored as kozosID. With
        // address false, four fields remain to be linked: Nev, TAJ, SzulIdo and Osszeg.
        auto ds = std::make_unique<Dataset>();
        ds->setConnectionName(TDataModule1::adbOmniraName);
        ds->setSql(QStringLiteral("SELECT * FROM ImpUgyfel ORDER BY ID"));
        ds->setUpdateTable(QStringLiteral("ImpUgyfel"), {QStringLiteral("ID")});
        ds->addField(QStringLiteral("ID")).setTag(-16);
        ds->addField(QStringLiteral("Nev")).setDisplayLabel(str("Név")).setRequired(true);
        ds->addField(QStringLiteral("TAJ")).setDisplayLabel(str("TAJ szám"));
        ds->addField(QStringLiteral("SzulIdo"), FieldKind::Date).setDisplayLabel(str("Születési idő"));
        ds->addField(QStringLiteral("Osszeg")).setDisplayLabel(str("Összeg"));
        ds->addField(QStringLiteral("kozosID")).setTag(-16);
        ds->addField(QStringLiteral("Cim")).setDisplayLabel(str("Cím")).setTag(address ? -8 : -16);
        ds->open();
        return ds;
    }
    // The bytes are written as given, so the caller chooses the encoding. The QFile closes when
    // the function returns, which flushes the data before anyone opens the returned path.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // The window works on the caller's dataset through a pointer. Tests therefore declare the
    // dataset before the form, so that the form is destroyed first.
    static FormPtr<TfrmImportExcel> form(Dataset &ds, const QString &fileName, const QString &kind)
    {
        return FormPtr<TfrmImportExcel>(CreateForm<TfrmImportExcel>(nullptr, 1, &ds, fileName, false, kind));
    }
    // Links one field to one source column the way a user does: select an entry in both lists,
    // then trigger the action. The action is checked first because triggering a disabled QAction
    // does nothing and the missing link would only show up much later. A failed ASSERT leaves this
    // helper but not the test that called it.
    static void link(TfrmImportExcel &f, const QString &field, const QString &column)
    {
        const auto data = f.ListBox_datmezo->findItems(field, Qt::MatchExactly);
        const auto source = f.ListBox_excelmezo->findItems(column, Qt::MatchExactly);
        ASSERT_EQ(data.size(), 1) << field.toStdString();
        ASSERT_EQ(source.size(), 1) << column.toStdString();
        f.ListBox_datmezo->setCurrentItem(data.first());
        f.ListBox_excelmezo->setCurrentItem(source.first());
        ASSERT_TRUE(f.Actosszekapcsol->isEnabled());
        f.Actosszekapcsol->trigger();
    }

    std::unique_ptr<TDataModule1> dm;
    QTemporaryDir m_dir;
    ProgramIdentity m_savedIdentity;
};

namespace {

// Rows given in the test; after them the source fails when failAtEnd is set (a file broken off).
class ListReader : public TableReader {
public:
    ListReader(QStringList columns, QList<QVariantList> rows, bool failAtEnd)
        : m_columns(std::move(columns)),
          m_rows(std::move(rows)),
          m_failAtEnd(failAtEnd)
    {
    }
    QStringList columnNames() const override { return m_columns; }
    qint64 rowCount() override { return m_rows.size(); }
    // Returns false both at the end of the rows and at the simulated break; only the error set
    // beforehand tells them apart. The rows given are always handed out first, so a run meets the
    // break after it has already worked on good rows.
    bool next(QVariantList &row) override
    {
        if (m_next < m_rows.size()) {
            row = m_rows.at(m_next++);
            return true;
        }
        if (m_failAtEnd)
            setError(QStringLiteral("a fájl megszakadt"));
        return false;
    }
    // Clears the error as well as the position, so a second pass yields the same rows and, with
    // failAtEnd set, ends in the same failure again.
    bool rewind() override
    {
        m_next = 0;
        clearError();
        return true;
    }

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
    bool m_failAtEnd = false;
    int m_next = 0;
};

const QString kHeader = str("Név;TAJ szám;Születési idő;Összeg\r\n");

} // namespace

TEST_P(ImportDb, CsvRowsAreAppendedWithTheLog)
{
    // Declared before the window is created, because opening a source can already show a box; that
    // order is kept in the other window tests too.
    ScriptedMessageBoxes boxes;
    auto ds = target();
    const QString path = file(
        QStringLiteral("be.csv"),
        encodeCodePage(kHeader + str("Nagy Ádám;111;1980.05.17;1200\r\nKovács Éva;222;;3400\r\n"), CodePage::CP1250));
    auto f = form(*ds, path, QStringLiteral("csv"));
    // ID and kozosID are hidden from the import; Cim too (flag 16).
    EXPECT_EQ(f->ListBox_datmezo->count(), 4);
    EXPECT_EQ(f->ListBox_excelmezo->count(), 4);
    // Nothing in this file links itself, so the import can't be started until a link has been made
    // by hand.
    EXPECT_FALSE(f->Actok->isEnabled());
    link(*f, str("Név"), str("Név"));
    link(*f, str("TAJ szám"), str("TAJ szám"));
    link(*f, str("Összeg"), str("Összeg"));
    EXPECT_TRUE(f->Actok->isEnabled());
    EXPECT_EQ(f->chlbField->item(0)->text(), str("Név <- Név"));
    f->Actok->trigger();

    // The first row's date, 1980.05.17, is in the file but its column was not linked, so SzulIdo
    // stays NULL and reads "-". Only linked columns reach the table or the log.
    EXPECT_EQ(rows(), (QStringList{str("Nagy Ádám|111|-|1200|-"), str("Kovács Éva|222|-|3400|-")}));
    EXPECT_EQ(f->LogLines(),
              (QStringList{
                  str("1 EXCEL sort kell beimportálni."),
                  str("Név nevű mező értéke Nagy Ádám ."),
                  str("Név nevű mezőbe Nagy Ádám érték került."),
                  str("TAJ szám nevű mező értéke 111 ."),
                  str("TAJ szám nevű mezőbe 111 érték került."),
                  str("Összeg nevű mező értéke 1200 ."),
                  str("Összeg nevű mezőbe 1200 érték került."),
                  str("1. Excel sor beimportálódott."),
                  str("Név nevű mező értéke Kovács Éva ."),
                  str("Név nevű mezőbe Kovács Éva érték került."),
                  str("TAJ szám nevű mező értéke 222 ."),
                  str("TAJ szám nevű mezőbe 222 érték került."),
                  str("Összeg nevű mező értéke 3400 ."),
                  str("Összeg nevű mezőbe 3400 érték került."),
                  str("2. Excel sor beimportálódott."),
                  str("Adatok importálás befejeződött !"),
              }));
    // Two imported rows lead to one box, shown at the end; progress on single rows goes to the log
    // alone.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().text, str("Adatok importálás befejeződött !"));
    // The saved log holds the same lines.
    const QString saved = m_dir.filePath(QStringLiteral("import.log"));
    ASSERT_TRUE(f->SaveLog(saved));
    QFile in(saved);
    in.open(QIODevice::ReadOnly);
    // Each saved line ends in a line feed, the last one included, and the file is UTF-8 although
    // the source was in code page 1250.
    EXPECT_EQ(QString::fromUtf8(in.readAll()), f->LogLines().join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

// Sends the same two customers through three other source kinds and expects the same table and log
// wording. The list source has no dates or amounts linked, so its rows end in "-|-|-".
TEST_P(ImportDb, XlsxDbfAndLstSourcesAppendTheirRows)
{
    struct Case {
        const char *kind;
        std::function<QString()> make;
        QList<std::pair<QString, QString>> links; // field display label <- source column
        QStringList expected;
    };
    const QStringList both = {str("Nagy Ádám|111222333|1980-05-17|1200|-"),
                              str("Kovács Éva|444555666|1975-01-02|3400|-")};
    const Case cases[] = {
        {"XLS",
         [] { return QStringLiteral(KALVORA_TEST_DATA_DIR "/import.xlsx"); },
         {{str("Név"), str("Név")},
          {str("TAJ szám"), str("TAJ szám")},
          {str("Születési idő"), str("Születési idő")},
          {str("Összeg"), str("Összeg")}},
         both},
        {"DBF",
         [this] {
             // Columns named like the fields link themselves; texts in code page 852.
             QByteArray out(32, '\0');
             out[0] = 0x03;
             out[4] = 2;
             // The header is 32 bytes, four descriptors of 32 and one closing byte: 161. A record
             // is one flag byte and the four field widths: 1 + 20 + 9 + 8 + 6 = 44. Both fit in
             // the low byte of their two-byte numbers, so the high bytes stay zero. Changing a
             // field's width means changing the sum, the table of fields and the records below
             // together.
             out[8] = char(32 + 4 * 32 + 1);
             out[10] = char(1 + 20 + 9 + 8 + 6);
             const std::tuple<const char *, char, int> fields[] = {{"NEV", 'C', 20},
                                                                   {"TAJ", 'C', 9},
                                                                   {"SZULIDO", 'D', 8},
                                                                   {"OSSZEG", 'N', 6}};
             for (const auto &[name, type, length] : fields) {
                 // Each descriptor is 32 bytes with the name at the start, the type at 11 and the
                 // length at 16. The replacement swaps as many bytes as the name has, so the block
                 // keeps its size and the rest of the name stays zero.
                 QByteArray d(32, '\0');
                 d.replace(0, int(qstrlen(name)), name);
                 d[11] = type;
                 d[16] = char(length);
                 out += d;
             }
             out += '\x0D';
             // The leading blank marks the record as not deleted. The name is encoded before it is
             // padded, so the 20 is counted in bytes of code page 852, and the amount is filled
             // from the left to its six places. A record of any other length would shift all that
             // follow.
             out += " " + encodeCodePage(str("Nagy Ádám"), CodePage::CP852).leftJustified(20, ' ') + "111222333"
                 + "19800517" + "  1200";
             out += " " + encodeCodePage(str("Kovács Éva"), CodePage::CP852).leftJustified(20, ' ') + "444555666"
                 + "19750102" + "  3400";
             out += '\x1A';
             return file(QStringLiteral("be.dbf"), out);
         },
         {},
         both},
        {"LST",
         [this] {
             // The second line of the file serves as the page marker: each "--- lap ---" begins a
             // new record, and the title above the first one belongs to none.
             return file(QStringLiteral("be.lst"),
                         encodeCodePage(str("Ügyfelek listája\r\n--- lap ---\r\nNév:Nagy Ádám\r\nTAJ szám:111222333\r\n"
                                            "--- lap ---\r\nNév:Kovács Éva\r\nTAJ szám:444555666\r\n"),
                                        CodePage::CP852));
         },
         {{str("Név"), QStringLiteral("Ugyfelneve")}, {str("TAJ szám"), QStringLiteral("TAJ")}},
         {str("Nagy Ádám|111222333|-|-|-"), str("Kovács Éva|444555666|-|-|-")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // The cases bring the same TAJ numbers, so rows left from the one before would make the
        // unique column refuse them.
        exec(QStringLiteral("DELETE FROM ImpUgyfel"));
        ScriptedMessageBoxes boxes;
        auto ds = target();
        auto f = form(*ds, c.make(), QString::fromLatin1(c.kind));
        for (const auto &[field, column] : c.links)
            link(*f, field, column);
        // For the DBF case, whose list of links is empty, this is also the proof that the window
        // made the links by itself.
        EXPECT_TRUE(f->Actok->isEnabled());
        f->Actok->trigger();
        EXPECT_EQ(rows(), c.expected);
        const QStringList log = f->LogLines();
        EXPECT_EQ(log.value(0), str("1 EXCEL sort kell beimportálni."));
        EXPECT_TRUE(log.contains(str("Név nevű mezőbe Kovács Éva érték került.")));
        EXPECT_TRUE(log.contains(str("2. Excel sor beimportálódott.")));
        EXPECT_EQ(log.value(log.size() - 1), str("Adatok importálás befejeződött !"));
        ASSERT_FALSE(boxes.shown().isEmpty());
        EXPECT_EQ(boxes.shown().last().text, str("Adatok importálás befejeződött !"));
    }
}

// One link is enough to enable the import, so the check for required fields has to happen when it
// starts. It ends with a single box, the settings page in front and an empty log, which shows that
// no row was begun.
TEST_P(ImportDb, UnlinkedRequiredFieldStopsBeforeAnyRow)
{
    ScriptedMessageBoxes boxes;
    auto ds = target();
    const QString path = file(QStringLiteral("be.csv"),
                              encodeCodePage(kHeader + str("Nagy Ádám;111;;1\r\n"), CodePage::CP1250));
    auto f = form(*ds, path, QStringLiteral("CSV"));
    link(*f, str("TAJ szám"), str("TAJ szám"));
    f->Actok->trigger();
    EXPECT_TRUE(rows().isEmpty());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().text, str("Név nevű mező értéke kötelező !"));
    EXPECT_EQ(f->PageControl1->currentWidget(), f->tsBeallitasok);
    EXPECT_TRUE(f->LogLines().isEmpty());
}

TEST_P(ImportDb, FailingRowsAreSkippedAndTheOthersKept)
{
    ScriptedMessageBoxes boxes;
    auto ds = target();
    // B repeats A's TAJ (the database refuses it), D's amount is no number.
    const QString path = file(
        QStringLiteral("be.csv"),
        encodeCodePage(kHeader + str("A;111;;1\r\nB;111;;2\r\nC;333;;3\r\nD;444;;abc\r\nE;555;;5\r\n"),
                       CodePage::CP1250));
    auto f = form(*ds, path, QStringLiteral("CSV"));
    link(*f, str("Név"), str("Név"));
    link(*f, str("TAJ szám"), str("TAJ szám"));
    link(*f, str("Összeg"), str("Összeg"));
    f->Actok->trigger();
    // B is refused while being saved and D while its amount is converted, yet C and E after them
    // are stored: a bad row costs only itself.
    EXPECT_EQ(rows(), (QStringList{"A|111|-|1|-", "C|333|-|3|-", "E|555|-|5|-"}));
    const QStringList log = f->LogLines();
    // The database's refusal is put on the field it names.
    EXPECT_TRUE(log.contains(str("Az EXCEL 2. sorban a TAJ szám mező 111 értékét nem tudtam beimportálni !")));
    // The numbers in the log are a running count. B's refusal is reported under 2 and C becomes 3;
    // D, the fourth data row, fails on its amount under 3 without raising the count, so E closes
    // as 4 and no line with 5 appears.
    EXPECT_TRUE(log.contains(str("Az EXCEL 3. sorban a Összeg mező abc értékét nem tudtam beimportálni !")));
    EXPECT_TRUE(log.contains(str("4. Excel sor beimportálódott.")));
    EXPECT_FALSE(log.contains(str("5. Excel sor beimportálódott.")));
    EXPECT_EQ(log.last(), str("Adatok importálás befejeződött !"));

    // A second run appends again; every row now fails on its TAJ and nothing changes.
    f->Actok->trigger();
    // A and B both meet the stored 111, C meets 333 and E meets 555, while D still fails on "abc".
    // The number of rows alone therefore shows that nothing was added.
    EXPECT_EQ(rows().size(), 3);
}

TEST_P(ImportDb, AddressFieldLooksUpTheCommonKeyByBoundText)
{
    ScriptedMessageBoxes boxes;
    // The registry's parties view names clients by their id and name.
    exec(str("INSERT INTO SzeUgyfel (UgyfelID, UgyfelNev) VALUES (7, 'Budapest, Fő utca 1.')"));
    auto ds = target(true);
    const QString path = file(
        QStringLiteral("cim.csv"),
        encodeCodePage(str("Név;Cím\r\nA;budapest, fő\r\nB;Szeged\r\nC;x' OR '1'='1\r\n"), CodePage::CP1250));
    auto f = form(*ds, path, QStringLiteral("CSV"));
    link(*f, str("Név"), str("Név"));
    link(*f, str("Cím"), str("Cím"));
    f->Actok->trigger();
    // "budapest, fő" finds "Budapest, Fő utca 1." without regard to case and from only part of the
    // name, and the id 7 lands in kozosID. Szeged matches nothing, so its row is cancelled. The
    // value with quotes is treated the same way: as bound text it is just an unknown address,
    // whereas pasted into the statement its OR would have been true for every client.
    EXPECT_EQ(rows(), QStringList{"A|-|-|-|7"});
    const QStringList log = f->LogLines();
    EXPECT_TRUE(log.contains(str("Cím nevű mező értékét Szeged nem tudom átforgatni.")));
    EXPECT_TRUE(log.contains(str("Cím nevű mező értékét x' OR '1'='1 nem tudom átforgatni.")));
    // The cancelled rows still get their line.
    EXPECT_TRUE(log.contains(str("2. Excel sor beimportálódott.")));
    EXPECT_TRUE(log.contains(str("3. Excel sor beimportálódott.")));
}

TEST_P(ImportDb, WildcardsInAnAddressAreLettersOfIt)
{
    ScriptedMessageBoxes boxes;
    // The registry's parties view names clients by their id and name.
    exec(str("INSERT INTO SzeUgyfel (UgyfelID, UgyfelNev) VALUES (7, 'Budapest, Fő utca 1.')"));
    // This name holds both "%" and "_", so a value can match it literally while others would match
    // it only if those characters acted as wildcards.
    exec(str("INSERT INTO SzeUgyfel (UgyfelID, UgyfelNev) VALUES (8, '100% utca_2')"));
    auto ds = target(true);
    // "%", "_" and "\" match only themselves; a value that holds them still finds its own address.
    const QString path = file(QStringLiteral("cim.csv"),
                              encodeCodePage(str("Név;Cím\r\nA;%\r\nB;_udapest\r\nC;Budapest%utca\r\nD;\\\r\n"
                                                 "E;100% utca_\r\nF;100%_utca\r\n"),
                                             CodePage::CP1250));
    auto f = form(*ds, path, QStringLiteral("CSV"));
    link(*f, str("Név"), str("Név"));
    link(*f, str("Cím"), str("Cím"));
    f->Actok->trigger();
    // As wildcards, "%" would find both names, "_udapest" and "Budapest%utca" the first, and
    // "100%_utca" the second, whose blank the "_" would cover. Taken literally, only "100% utca_"
    // is the beginning of a stored name. A lone "%" is not found although name 8 contains one, so
    // a value has to match from the start of the name.
    EXPECT_EQ(rows(), QStringList{"E|-|-|-|8"});
    const QStringList log = f->LogLines();
    for (const char *value : {"%", "_udapest", "Budapest%utca", "\\", "100%_utca"})
        EXPECT_TRUE(log.contains(str("Cím nevű mező értékét %1 nem tudom átforgatni.").arg(str(value)))) << value;
}

TEST_P(ImportDb, CsvTextIsReadAsWrittenAndItsFaultsNameLineAndField)
{
    // UTF-8 without a byte-order mark; a TAJ number longer than its column (20) and a name
    // of exactly 50 letters, one of them outside the basic plane.
    const QString fifty = QString(49, QChar(u'Ő')) + str("😀");
    {
        ScriptedMessageBoxes boxes;
        auto ds = target();
        const QString path = file(QStringLiteral("utf8.csv"),
                                  (kHeader + str("Árvíztűrő tükörfúrógép;111;;1\r\nB;123456789012345678901;;2\r\n")
                                   + fifty + str(";333;;3\r\n"))
                                      .toUtf8());
        auto f = form(*ds, path, QStringLiteral("CSV"));
        // Four columns with the right first name show that the text was recognised as UTF-8 from
        // its content alone.
        ASSERT_EQ(f->ListBox_excelmezo->count(), 4);
        EXPECT_EQ(f->ListBox_excelmezo->item(0)->text(), str("Név"));
        link(*f, str("Név"), str("Név"));
        link(*f, str("TAJ szám"), str("TAJ szám"));
        link(*f, str("Összeg"), str("Összeg"));
        f->Actok->trigger();
        // Both texts are cut to ten characters by rows(); the query below reads the full names.
        // The third name has 49 letters plus one that takes two QChars, so its size() is 51, and
        // it is accepted only if the limit of 50 counts letters and not QChars.
        EXPECT_EQ(rows(), (QStringList{str("Árvíztűrő |111|-|1|-"), fifty.left(10) + str("|333|-|3|-")}));
        QSqlQuery q(dm->adbOmnira());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT Nev FROM ImpUgyfel ORDER BY ID")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), str("Árvíztűrő tükörfúrógép"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), fifty);
        const QStringList log = f->LogLines();
        EXPECT_TRUE(log.contains(str("TAJ szám nevű mező értéke hosszabb 20 karakternél.")));
        // The number has 21 digits against a column of 20, so the row is left out before it is
        // saved. It is reported under 1, the count reached after the first row, and only in the
        // log: the single box is the closing one.
        EXPECT_TRUE(log.contains(
            str("Az EXCEL 1. sorban a TAJ szám mező 123456789012345678901 értékét nem tudtam beimportálni !")));
        EXPECT_EQ(log.last(), str("Adatok importálás befejeződött !"));
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().text, str("Adatok importálás befejeződött !"));
    }
    exec(QStringLiteral("DELETE FROM ImpUgyfel"));

    // A quote left open swallows no rows: the run stops and keeps nothing.
    {
        ScriptedMessageBoxes boxes;
        auto ds = target();
        const QString path = file(QStringLiteral("idezojel.csv"),
                                  encodeCodePage(kHeader + str("A;111;;1\r\n\"B;222;;2\r\nC;333;;3\r\n"),
                                                 CodePage::CP1250));
        auto f = form(*ds, path, QStringLiteral("CSV"));
        link(*f, str("Név"), str("Név"));
        f->Actok->trigger();
        EXPECT_TRUE(rows().isEmpty());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().text,
                  str("Az importálás megszakadt, egyetlen sor sem került be.\n"
                      "A fájl 3. sorában kezdődő idézőjeles érték nincs lezárva."));
    }

    // A file that is neither UTF-8 nor code page 1250 is not opened.
    {
        ScriptedMessageBoxes boxes;
        auto ds = target();
        const QString path = file(QStringLiteral("rossz.csv"),
                                  encodeCodePage(kHeader + str("A;111;;1\r\n"), CodePage::CP1250) + "B\x98;2;;2\r\n");
        auto f = form(*ds, path, QStringLiteral("CSV"));
        // The box appears while the window is being created, before any action, and with no source
        // columns listed there is nothing to link or run.
        EXPECT_EQ(f->ListBox_excelmezo->count(), 0);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().text,
                  str("A fájl nem olvasható: %1\nA fájl 3. sora sem UTF-8, sem 1250-es kódlapú szövegként nem "
                      "olvasható.")
                      .arg(path));
        EXPECT_TRUE(rows().isEmpty());
    }
}


TEST_P(ImportDb, InsideACallersTransactionTheRunKeepsOrUndoesOnlyItsOwnRows)
{
    ScriptedMessageBoxes boxes;
    auto ds = target();
    QSqlDatabase conn = dm->adbOmnira();
    const Dialect &d = Dialect::of(conn);
    // Without a window the links are given directly: field, its label, source column, and a number
    // that follows the column's place in the list below.
    const QList<TImportLink> links{{QStringLiteral("Nev"), str("Név"), str("Név"), 0},
                                   {QStringLiteral("TAJ"), str("TAJ szám"), str("TAJ szám"), 1}};
    const QStringList columns{str("Név"), str("TAJ szám")};
    const QList<QVariantList> source{{QStringLiteral("B"), QStringLiteral("222")},
                                     {QStringLiteral("C"), QStringLiteral("333")}};
    struct Case {
        const char *what;
        bool broken;
        QStringList kept;
    };
    for (const Case &c : {Case{"a whole file", false, {"A|111|-|-|-", "B|222|-|-|-", "C|333|-|-|-"}},
                          Case{"a file broken off", true, {"A|111|-|-|-"}}}) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM ImpUgyfel"));
        QSqlError error;
        ASSERT_TRUE(d.beginTransaction(conn, false, &error)) << error.text().toStdString();
        // The caller's own row, written on the same connection inside the open transaction. It
        // must outlast the run whether that succeeds or fails.
        exec(QStringLiteral("INSERT INTO ImpUgyfel (Nev, TAJ) VALUES ('A', '111')"));
        // In the broken case B and C are still handed over before the error comes, so there are
        // rows of the run to undo.
        ListReader reader(columns, source, c.broken);
        TImportRunner runner(*ds, reader, links);
        QString message;
        EXPECT_EQ(runner.Run(&message), !c.broken) << message.toStdString();
        // The caller's transaction goes on either way and holds its own row.
        EXPECT_TRUE(d.inTransaction(conn));
        EXPECT_EQ(rows(), c.kept);
        // The rows are compared before and after the commit. If the run had ended the caller's
        // transaction or rolled all of it back, either the check that it is still open or the
        // stored row A would give it away.
        ASSERT_TRUE(conn.commit());
        EXPECT_EQ(rows(), c.kept);
    }
}

// A run that writes its rows in bulk (a server that copies, a target with nothing run around
// the save) keeps the same rows, in the same order, with the same log as a run that saves row by
// row (forced by a handler after the save): all rows good, a column left empty by some rows only
// (its default kept), a row the database refuses, rows the checks refuse.
TEST_P(ImportDb, BulkAndRowByRowRunsKeepTheSameRowsAndLog)
{
    ScriptedMessageBoxes boxes;
    // No link fills this column, so its value shows whether both ways of writing leave an unlinked
    // column to the database's default.
    exec(QStringLiteral("ALTER TABLE ImpUgyfel ADD COLUMN Megj VARCHAR(10) DEFAULT 'alap'"));
    const QList<TImportLink> links{{QStringLiteral("Nev"), str("Név"), str("Név"), 0},
                                   {QStringLiteral("TAJ"), str("TAJ szám"), str("TAJ szám"), 1},
                                   {QStringLiteral("SzulIdo"), str("Születési idő"), str("Születési idő"), 2},
                                   {QStringLiteral("Osszeg"), str("Összeg"), str("Összeg"), 3}};
    const QStringList columns{str("Név"), str("TAJ szám"), str("Születési idő"), str("Összeg")};
    const auto sor = [](const char *nev, const char *taj, const QVariant &osszeg) {
        return QVariantList{str(nev), str(taj), QDate(1980, 2, 29), osszeg};
    };
    struct Case {
        const char *what;
        QList<QVariantList> source;
        int kept;
    };
    // Enough rows that the copy has sent blocks before the fault at the end.
    const auto many = [&sor](int n, int fault, bool repeatTaj) {
        // Builds n rows with TAJ numbers from 100000001 on. Row number fault either repeats the
        // first row's TAJ or has an empty amount: with 3000 rows and the fault at 2990, the repeat
        // leaves 2999 rows and the empty amount all 3000.
        QList<QVariantList> source;
        for (int i = 1; i <= n; ++i) {
            const bool at = i == fault;
            source << sor(QStringLiteral("Ügyfél %1").arg(i).toUtf8().constData(),
                          QByteArray::number(100000000 + (at && repeatTaj ? 1 : i)).constData(),
                          at && !repeatTaj ? QVariant() : QVariant(i));
        }
        return source;
    };
    // The tab and the backslash in a name are there because a bulk format may give them a meaning
    // of its own. In the last case the empty name and the one of 51 letters are refused, since Nev
    // is required and holds 50, which leaves one row.
    const QList<Case> cases{
        {"every row good", {sor("Ágnes", "111", 10), sor("Béla\tés\\", "222", 20), sor("Cecília", "333", 30)}, 3},
        {"a TAJ repeated after the first blocks were copied", many(3000, 2990, true), 2999},
        {"an amount left empty after the first blocks were copied", many(3000, 2990, false), 3000},
        {"an amount left empty", {sor("Ágnes", "111", 10), sor("Béla", "222", QVariant()), sor("Cili", "333", 30)}, 3},
        {"a TAJ repeated", {sor("Ágnes", "111", 10), sor("Béla", "111", 20), sor("Cili", "333", 30)}, 2},
        {"an empty name and a name too long",
         {sor("", "111", 10), sor("Béla", "222", 20), {QString(51, u'x'), str("333"), QVariant(), 30}},
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QList<QStringList> results;
        // The row-by-row pass comes first and is the yardstick; the second pass has no handler and
        // may write in bulk. On a database that doesn't copy, both passes save singly and the
        // comparison says nothing about bulk writing.
        for (const bool rowByRow : {true, false}) {
            exec(QStringLiteral("DELETE FROM ImpUgyfel"));
            auto ds = target();
            if (rowByRow)
                ds->afterPost = [](Dataset &) {};
            ListReader reader(columns, c.source, false);
            TImportRunner runner(*ds, reader, links);
            // As the window keeps it: a copying run's lines held until its rows are in.
            TImportLog log(2);
            runner.SetLog(&log);
            QString message;
            ASSERT_TRUE(runner.Run(&message)) << message.toStdString();
            EXPECT_EQ(runner.PostedRows(), c.kept);
            QStringList kept = rows();
            EXPECT_EQ(kept.size(), c.kept);
            QSqlQuery q(dm->adbOmnira());
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT Megj FROM ImpUgyfel ORDER BY ID")));
            while (q.next())
                kept << q.value(0).toString();
            // Joins everything to be compared into one list: the rows, the defaults, the whole log
            // and the lines still waiting for the window. The empty strings keep the parts apart,
            // so that an entry missing from one can't be made up for by the next.
            results << kept + QStringList{QString()} + log.lines() + QStringList{QString()} + log.takePending();
        }
        EXPECT_EQ(results.at(1), results.at(0));
    }
}

KALVORA_DB_TEST_SUITE(ImportDb);

// Held lines are in the log but not offered to the window until released; dropped, they leave
// the log as it was, whether they were still in memory or already in the file.
TEST(ImportLogTest, HeldLinesAreOfferedOnReleaseAndLeaveNoTraceWhenDropped)
{
    // Every line carries forty letters that take two bytes each in UTF-8, so a position counted in
    // characters would not fit the bytes in the file when held lines are cut off again.
    const auto lines = [](const QString &prefix, int n) {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << prefix + QString::number(i) + QString(40, u'ő');
        return out;
    };
    for (const int held : {3, 5000}) { // within one block, and over several written blocks
        SCOPED_TRACE(held);
        TImportLog log(2);
        const QStringList before = lines(QStringLiteral("a"), 2000);
        for (const QString &line : before)
            log.add(line);
        // The argument 2 limits what is offered to the newest two lines, while lines() returns all
        // 2000. Taking them also empties the offer, so the check after hold() sees nothing old.
        EXPECT_EQ(log.takePending(), before.mid(before.size() - 2));

        log.hold();
        for (const QString &line : lines(QStringLiteral("b"), held))
            log.add(line);
        EXPECT_EQ(log.takePending(), QStringList());
        log.dropHeld();
        // Dropping ends the hold as well: this line is offered at once, and it follows directly on
        // the 2000 earlier ones.
        log.add(QStringLiteral("c"));
        EXPECT_EQ(log.lines(), before + QStringList{QStringLiteral("c")});
        EXPECT_EQ(log.takePending(), QStringList{QStringLiteral("c")});

        log.hold();
        const QStringList kept = lines(QStringLiteral("d"), held);
        for (const QString &line : kept)
            log.add(line);
        log.release();
        EXPECT_EQ(log.lines(), before + QStringList{QStringLiteral("c")} + kept);
        // Release offers held lines under the same limit, so of 5000 only the last two come out,
        // though all of them are in the log.
        EXPECT_EQ(log.takePending(), kept.mid(kept.size() - 2));
    }
}

// A line given in parts is offered as the one text they make, held or not, a line feed inside
// a value and a broken pair of surrogates included; the file holds the same line.
TEST(ImportLogTest, LinesInPartsAreOfferedAsTheTextTheyMake)
{
    // Half a pair has no valid form in UTF-8. The offered line keeps it unchanged, but the file
    // can't give it back exactly, so the check on the stored line further down compares only its
    // beginning and end.
    const QString broken = str("ő") + QChar(0xD83D); // a high surrogate alone
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held);
        TImportLog log(3);
        if (held)
            log.hold();
        for (int i = 0; i < 3000; ++i) // over several written blocks
            log.add({QString::number(i), u". Excel sor beimportálódott."});
        log.add({u"Név", u" nevű mező értéke ", str("két\nsor 😀"), u" ."});
        log.add({u"Megj", u" nevű mezőbe ", broken, u" érték került."});
        log.add({QString::number(3000), u". Excel sor beimportálódott."});
        if (held)
            log.release();
        // The limit of 3 counts lines as they were added: the value with a line feed is offered as
        // one text and takes one place.
        EXPECT_EQ(log.takePending(),
                  (QStringList{str("Név nevű mező értéke két\nsor 😀 ."), str("Megj nevű mezőbe ") + broken + str(" érték került."),
                               str("3000. Excel sor beimportálódott.")}));
        const QStringList lines = log.lines();
        // Read back from the log, the line feed does split the text: 3000 numbered lines from 0 to
        // 2999, two halves at 3000 and 3001, the broken pair at 3002 and the closing line at 3003
        // make 3004.
        ASSERT_EQ(lines.size(), 3004);
        EXPECT_EQ(lines.at(1999), str("1999. Excel sor beimportálódott."));
        EXPECT_EQ(lines.at(3000), str("Név nevű mező értéke két"));
        EXPECT_EQ(lines.at(3001), str("sor 😀 ."));
        EXPECT_TRUE(lines.at(3002).startsWith(str("Megj nevű mezőbe ő")));
        EXPECT_TRUE(lines.at(3002).endsWith(str(" érték került.")));
        EXPECT_EQ(lines.at(3003), str("3000. Excel sor beimportálódott."));
    }
}
