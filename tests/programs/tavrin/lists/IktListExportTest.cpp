// The registry's five-kind file save of three rows: the filter's order, the SQL script and the
// XML as golden files, the datagram entry, CSV and spreadsheet read back by Python, the proposed
// file name of the save dialog and a file that cannot be written.

#include "IktExportSupport.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/output/SQLExport.h"
#include "common/ui/output/SaveXLS.h"
#include "platform/core/MessageBox.h"
#include "registry/ui/lists/IktListExport.h"
#include "tests/programs/tavrin/base/IktGolden.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

// Each test gets its own temporary directory, removed together with the fixture, so a file name
// may be reused between tests.
class IktListExportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

TEST_F(IktListExportTest, FilterListsTheFiveKindsInOrder)
{
    EXPECT_EQ(IktExportFilter(),
              QString::fromUtf8("SQL fájl (*.sql)|*.sql|XML Dokumentum (*.xml)|*.xml|Advanced Data Tablegram Fájl "
                                "(*.adt)|*.adt|CSV pontosvesszővel tagolt (*.csv)|*.csv|Excel file (*.xls)|*.xls"));
    // The same five entries in the dialog's form: joined by ";;" and without the separate pattern
    // that follows each "|" in the first string.
    EXPECT_EQ(
        IktExportDialogFilters().split(QStringLiteral(";;")),
        (QStringList{QStringLiteral("SQL fájl (*.sql)"), QStringLiteral("XML Dokumentum (*.xml)"),
                     QStringLiteral("Advanced Data Tablegram Fájl (*.adt)"),
                     QString::fromUtf8("CSV pontosvesszővel tagolt (*.csv)"), QStringLiteral("Excel file (*.xls)")}));
    // Indexed by filter position, which counts from 1: 1 is the script and 5 the spreadsheet. The
    // positions 0 and 6 lie just outside the range and must give None.
    const IktExportKind kinds[] = {IktExportKind::None,     IktExportKind::Sql, IktExportKind::Xml,
                                   IktExportKind::Datagram, IktExportKind::Csv, IktExportKind::Excel,
                                   IktExportKind::None};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(IktExportKindOfFilter(i), kinds[i]) << i;
    // An empty table name falls back to "adatok"; a given one is kept as it is.
    EXPECT_EQ(IktExportTableName(QString()), QStringLiteral("adatok"));
    EXPECT_EQ(IktExportTableName(QStringLiteral("IktFoszamAllapot")), QStringLiteral("IktFoszamAllapot"));
}

TEST_F(IktListExportTest, ScriptAndXmlMatchTheirGoldenFiles)
{
    auto ds = exportRows();
    // Moves off the first row on purpose. The exports walk the whole dataset, and the recNo()
    // check after them shows that the cursor is put back on row 2.
    ds->next();
    const int current = ds->recNo();
    // Has to be set up before the save, because SaveIktDataset does not return while its dialog is
    // open. It is repeated before each script export; the XML exports need no answer.
    whenModalShown<TfrmLogSaveSQL>([](TfrmLogSaveSQL &d) { d.ActOk->trigger(); });
    EXPECT_TRUE(SaveIktDataset(nullptr, 1, *ds, path("adatok.sql"), IktExportKind::Sql, QString()));
    expectGolden(path("adatok.sql"), "adatok.sql");

    EXPECT_TRUE(SaveIktDataset(nullptr, 1, *ds, path("adatok.xml"), IktExportKind::Xml, QString()));
    expectGolden(path("adatok.xml"), "adatok.xml");
    // The golden file fixes the content; this check names the declared encoding, and xmllint then
    // confirms that the bytes can be read under it.
    EXPECT_TRUE(readBytes(path("adatok.xml")).startsWith(R"(<?xml version="1.0" encoding="Windows-1250")"));
    EXPECT_TRUE(xmllintReads(path("adatok.xml")));
    EXPECT_EQ(ds->recNo(), current);

    // a table name of the caller names the script's table and the root
    whenModalShown<TfrmLogSaveSQL>([](TfrmLogSaveSQL &d) { d.ActOk->trigger(); });
    EXPECT_TRUE(SaveIktDataset(nullptr, 1, *ds, path("t.sql"), IktExportKind::Sql, QStringLiteral("IktProba")));
    EXPECT_TRUE(readBytes(path("t.sql")).startsWith("INSERT INTO IktProba (ID,Megnevezes,Aktiv)"));
    EXPECT_TRUE(SaveIktDataset(nullptr, 1, *ds, path("t.xml"), IktExportKind::Xml, QStringLiteral("IktProba")));
    EXPECT_TRUE(readBytes(path("t.xml")).contains("<IktProba>"));

    // update statements with the key fields as their conditions
    whenModalShown<TfrmLogSaveSQL>([](TfrmLogSaveSQL &d) { d.ActOk->trigger(); });
    EXPECT_TRUE(SaveIktDataset(nullptr, 1, *ds, path("u.sql"), IktExportKind::Sql, QStringLiteral("IktProba"), 3,
                               {QStringLiteral("ID")}));
    // With ID as the key field the second row is addressed by its key value, hence "WHERE ID=2".
    EXPECT_TRUE(readBytes(path("u.sql")).contains("WHERE ID=2")) << readBytes(path("u.sql")).toStdString();

    // cancelling the dialog writes nothing
    whenModalShown<TfrmLogSaveSQL>([](TfrmLogSaveSQL &d) { d.ActCancel->trigger(); });
    EXPECT_FALSE(SaveIktDataset(nullptr, 1, *ds, path("c.sql"), IktExportKind::Sql, QString()));
    EXPECT_FALSE(QFile::exists(path("c.sql")));
}

TEST_F(IktListExportTest, DatagramEntryWritesTheXmlDataSet)
{
    auto ds = exportRows();
    EXPECT_TRUE(SaveIktDataset(nullptr, 1, *ds, path("a.adt"), IktExportKind::Datagram, QString()));
    const QByteArray written = readBytes(path("a.adt"));
    EXPECT_TRUE(written.contains("<Adathalmaz>"));
    // One "Sor" element per row, so the three rows give three.
    EXPECT_EQ(written.count("<Sor>"), 3);
}

TEST_F(IktListExportTest, CsvAndSpreadsheetReadBackInBothFieldChoices)
{
    const QString header = QStringLiteral("('ID', 'Megnevezes', 'Aktiv')\n");
    const QString csvExpected = header
        + QString::fromUtf8("('1', 'Főszám ő', 'Igaz')\n('2', \"O'Neil\", 'Hamis')\n"
                            "('3', 'a<b', 'Igaz')\n");
    // The two formats differ in the boolean column: the CSV holds the words "Igaz" and "Hamis",
    // while the spreadsheet cells read back as True and False.
    const QString xlsxExpected = header
        + QString::fromUtf8("('1', 'Főszám ő', 'True')\n('2', \"O'Neil\", 'False')\n"
                            "('3', 'a<b', 'True')\n");
    // Empty when no Python with openpyxl is found. Then only the spreadsheet's content goes
    // unchecked; the CSV is still compared.
    const QString python = pythonWith(QStringLiteral("openpyxl"));
    for (IktFieldChoice choice : {IktFieldChoice::Dialog, IktFieldChoice::AllFields}) {
        SCOPED_TRACE(choice == IktFieldChoice::Dialog ? "dialog" : "all fields");
        auto ds = exportRows();
        // Separate names per pass, so the second pass cannot read what the first one wrote.
        const QString csv = path(choice == IktFieldChoice::Dialog ? "d.csv" : "a.csv");
        const QString xls = path(choice == IktFieldChoice::Dialog ? "d.xls" : "a.xls");
        for (const QString &file : {csv, xls}) {
            // In dialog mode both saves open a dialog of their own, so the answer is set up once
            // per file. With AllFields none is set up, as no dialog is expected.
            if (choice == IktFieldChoice::Dialog)
                whenModalShown<TfrmSaveEXCEL>([](TfrmSaveEXCEL &d) {
                    // Types the semicolon as the separator, which makes the CSV of this pass equal
                    // to the one written without the dialog.
                    d.ComboBoxvalaszt->setEditText(QStringLiteral(";"));
                    d.Actok->trigger();
                });
            EXPECT_TRUE(SaveIktDataset(nullptr, 1, *ds, file, file == csv ? IktExportKind::Csv : IktExportKind::Excel,
                                       QString(), 0, {}, choice));
        }
        EXPECT_EQ(csvRows(csv).toStdString(), csvExpected.toStdString());
        // The spreadsheet is asked for as .xls but lands beside it as .xlsx: "d.xls" becomes
        // "d.xlsx". That is why an "x" is added to the name when reading back.
        EXPECT_FALSE(QFile::exists(xls));
        if (python.isEmpty())
            continue;
        EXPECT_EQ(xlsxRows(python, xls + QLatin1Char('x')).toStdString(), xlsxExpected.toStdString());
    }
}

TEST_F(IktListExportTest, SaveDialogProposesTheFileName)
{
    PrivateHome home;
    QString proposed;
    QStringList filters;
    QTimer poll;
    poll.setInterval(10);
    // Runs inside the event loop of the dialog, while ChooseIktExportFile below is still waiting
    // for it. The locals are captured by reference, which works because the timer is destroyed
    // before the function ends.
    poll.callOnTimeout([&] {
        auto *dialog = qobject_cast<SaveFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the reject, so a later tick cannot handle the same dialog again.
        poll.stop();
        filters = dialog->nameFilters();
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            proposed = edit->text();
        // Cancelling makes the chooser return an empty name, which the test expects.
        dialog->reject();
    });
    poll.start();
    int index = 2;
    EXPECT_TRUE(
        ChooseIktExportFile(nullptr, QStringLiteral("Mentés fájlba"), QStringLiteral("allapotok"), &index).isEmpty());
    EXPECT_EQ(proposed, QStringLiteral("allapotok"));
    EXPECT_EQ(filters.join(QStringLiteral(";;")), IktExportDialogFilters());
}

TEST_F(IktListExportTest, FileThatCannotBeWrittenIsReported)
{
    auto ds = exportRows();
    ScriptedMessageBoxes boxes;
    // The parent directories do not exist, so the file cannot be created whatever its format.
    const QString bad = path("nincs/ilyen/mappa/a");
    // AllFields keeps the CSV from opening its dialog, so the message box is the only thing left
    // to answer.
    for (IktExportKind kind : {IktExportKind::Xml, IktExportKind::Datagram, IktExportKind::Csv}) {
        EXPECT_FALSE(SaveIktDataset(nullptr, 1, *ds, bad, kind, QString(), 0, {}, IktFieldChoice::AllFields));
    }
    // One message per failed kind. It is asserted before the texts are looked at, so a missing or
    // extra box is seen first.
    ASSERT_EQ(boxes.shown().size(), 3);
    for (const MessageBoxRequest &box : boxes.shown())
        EXPECT_TRUE(box.text.startsWith(QString::fromUtf8("Adatok exportálása nem sikerült!")))
            << box.text.toStdString();
    // Without a kind nothing can be written, and the result is false as well.
    EXPECT_FALSE(SaveIktDataset(nullptr, 1, *ds, bad, IktExportKind::None, QString()));
}
