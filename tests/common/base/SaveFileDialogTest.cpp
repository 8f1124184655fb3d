// The suite's save dialog: the name each kind gets, the folder it opens in, and the question
// before it replaces the file of the final name.

#include "common/ui/base/SaveFileDialog.h"
#include "platform/settings/SettingsKey.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// These are Qt name filters: the patterns in the parentheses decide which extension a typed name
// gets.
const QString CsvFilter = QStringLiteral("CSV pontosvesszővel tagolt (*.csv)");
const QString XmlFilter = QStringLiteral("XML Dokumentum (*.xml)");
const QString ExcelFilter = QStringLiteral("Excel file (*.xls *.xlsx)");
const QString RegistryExcelFilter = QStringLiteral("Excel file (*.xls)");

} // namespace

// Points the settings at an empty temporary folder, so no remembered save folder from elsewhere
// reaches a test. The variable is removed in TearDown, while m_settings still exists, because
// members are destroyed after it.
class SaveFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv(SettingsFolderVariable, m_settings.path().toUtf8()); }
    void TearDown() override { qunsetenv(SettingsFolderVariable); }

    QTemporaryDir m_settings;
    PrivateHome m_home;
};

TEST(SaveFileName, TheKindPickedGivesTheExtension)
{
    // An extension counts as typed only if it belongs to the kind picked, whatever its case.
    // Otherwise the first pattern's extension is added: ".31" in a date is part of the name, and a
    // single trailing dot is used up, so "jog." becomes "jog.xml". Filters for all files add
    // nothing.
    const struct {
        const char *typed;
        // A reference may bind to the QStringLiteral temporaries below, since brace initialisation
        // keeps them alive as long as the array.
        const QString &filter;
        const char *saved;
    } cases[] = {
        {"jog", CsvFilter, "jog.csv"},
        {"jog.CSV", CsvFilter, "jog.CSV"},
        {"jog.xlsx", XmlFilter, "jog.xlsx.xml"},
        {"Jogok 2024.01.31", XmlFilter, "Jogok 2024.01.31.xml"},
        {"jog.", XmlFilter, "jog.xml"},
        {"a.xlsx", ExcelFilter, "a.xlsx"},
        {"a", ExcelFilter, "a.xls"},
        // The registry's workbook filter names "xls" only; the workbook is written as xlsx.
        {"a.xlsx", RegistryExcelFilter, "a.xlsx"},
        {"a.XLSX", RegistryExcelFilter, "a.XLSX"},
        {"a", RegistryExcelFilter, "a.xls"},
        {"a.xlsm", RegistryExcelFilter, "a.xlsm.xls"},
        {"lista", QStringLiteral("Minden fájl (*)"), "lista"},
        {"lista", QStringLiteral("Minden fájl (*.*)"), "lista"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileNameForFilter(str(c.typed), c.filter), str(c.saved)) << c.typed;
    // Pairs of label and pattern become Qt's list of labels joined by ";;"; the separate patterns
    // are dropped.
    EXPECT_EQ(DialogFilters(QStringLiteral("A (*.a)|*.a|B (*.b)|*.b")), QStringLiteral("A (*.a);;B (*.b)"));
}

TEST_F(SaveFileDialogTest, OpensInTheDocumentsFolderThenInTheFolderLastSavedTo)
{
    const QString elsewhere = m_home.documents() + QStringLiteral("/mentes");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // Counts the filters from 1: XML is 2 here, and the second save brings back 1 for CSV.
    int index = 2;
    QString chosen;
    {
        // Must exist before ChooseSaveFile, which does not return until the dialog is answered.
        // The relative folder typed is resolved against the folder the dialog opened in.
        SaveDialogAnswer answer(QStringLiteral("XML"), QStringLiteral("mentes/jog"));
        chosen = ChooseSaveFile(nullptr, QStringLiteral("Mentés"), CsvFilter + QStringLiteral(";;") + XmlFilter,
                                &index);
        EXPECT_EQ(answer.openedIn, m_home.documents());
    }
    EXPECT_EQ(chosen, elsewhere + QStringLiteral("/jog.xml"));
    EXPECT_EQ(index, 2);
    // What is remembered is the folder of the chosen file, not the one the dialog opened in.
    EXPECT_EQ(LastSaveFolder(), elsewhere);
    {
        SaveDialogAnswer answer(QStringLiteral("CSV"), QStringLiteral("jog"));
        chosen = ChooseSaveFile(nullptr, QStringLiteral("Mentés"), CsvFilter + QStringLiteral(";;") + XmlFilter,
                                &index);
        EXPECT_EQ(answer.openedIn, elsewhere);
    }
    EXPECT_EQ(chosen, elsewhere + QStringLiteral("/jog.csv"));
    EXPECT_EQ(index, 1);

    // A folder that is gone: the documents folder again.
    ASSERT_TRUE(QDir(elsewhere).removeRecursively());
    EXPECT_EQ(LastSaveFolder(), m_home.documents());
}

TEST_F(SaveFileDialogTest, AsksBeforeReplacingTheFileTheNameBecomes)
{
    const QString existing = m_home.documents() + QStringLiteral("/jog.csv");
    writeAll(existing, "régi");
    // Save with "jog" typed: the question names the final file; "No" leaves the dialog open,
    // which is then cancelled.
    int step = 0;
    QString question;
    // ChooseSaveFile blocks, so the test acts from a timer. The step goes 0 (dialog first seen), 1
    // (Save pressed), 2 (question answered), 3 (dialog cancelled).
    QTimer poll;
    poll.setInterval(10);
    poll.callOnTimeout([&] {
        QWidget *modal = QApplication::activeModalWidget();
        // While the question is up it is the active modal widget, so the dialog turns up here with
        // step 2 only after the question has closed.
        if (auto *dialog = qobject_cast<SaveFileDialog *>(modal)) {
            if (step == 0) {
                step = 1;
                dialog->selectNameFilter(CsvFilter);
                retype(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")), QStringLiteral("jog"));
                // Pressed once this handler has returned: the question runs an event loop of its own, in
                // which this timer would not fire again.
                QTimer::singleShot(
                    0,
                    dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save),
                    &QPushButton::click);
            } else if (step == 2) {
                step = 3;
                dialog->reject();
            }
        } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && step == 1) {
            step = 2;
            question = box->text();
            box->button(QMessageBox::No)->click();
        }
    });
    poll.start();
    int index = 1;
    EXPECT_TRUE(ChooseSaveFile(nullptr, QStringLiteral("Mentés"), CsvFilter, &index).isEmpty());
    // Reaching 3 proves that the question appeared and that the dialog was still open after "No".
    EXPECT_EQ(step, 3);
    EXPECT_TRUE(question.contains(QStringLiteral("jog.csv"))) << question.toStdString();
    EXPECT_EQ(readAll(existing), QByteArray("régi"));
}
