// The data supplies from Kelbrin's main window, worked by keys and clicks on a fresh database:
// the voucher order file saved, asked about before it is replaced, and handed to the desktop.

#include "tests/childprotection/AdatszolgaltatasTestSupport.h"
#include "tests/programs/tavrin/base/IktGolden.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestText.h"

#include "childprotection/ui/supplies/Erzseb.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/base/SaveFileDialog.h"
#include "common/ui/controls/DatePickers.h"
#include "programs/kelbrin/MainKelbrin.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace admintest;

namespace {

// Types the date into a picker from its year on, as a clerk does.
void typeDate(TNullableDateTimePicker *picker, const QDate &day)
{
    QTest::mouseClick(picker, Qt::LeftButton);
    QTest::keyClick(picker, Qt::Key_Delete);
    QTest::keyClicks(picker, day.toString(QStringLiteral("yyyyMMdd")));
    QTest::keyClick(picker, Qt::Key_Tab);
}

// Answers the next save dialog by keeping the name it proposes and pressing Enter; notes the
// folder and the name proposed.
struct SaveAnswer {
    QString folder, proposed;
    void next()
    {
        whenModalShown<SaveFileDialog>([this](SaveFileDialog &dialog) {
            folder = dialog.directory().absolutePath();
            auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            proposed = edit->text();
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }
};

// Records what the desktop is asked to open.
struct Opened {
    QStringList files;
    Opened()
    {
        ShellOpenHook = [this](const QString &f) {
            files << f;
            return true;
        };
    }
    ~Opened() { ShellOpenHook = nullptr; }
};

} // namespace

class KelbrinAdatszolgaltatasTest : public AdatszolgaltatasDbTest {
protected:
    void SetUp() override
    {
        AdatszolgaltatasDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("kelbrin")));
        SetMainProgramArguments({str("kelbrin"), str("/U") + AdminName, str("/P") + AdminPassword});
    }

    FormPtr<TfrmMainKelbrin> create() { return FormPtr<TfrmMainKelbrin>(CreateForm<TfrmMainKelbrin>(nullptr)); }
};

TEST_P(KelbrinAdatszolgaltatasTest, VoucherOrderFileIsSavedAskedAboutBeforeReplacedAndOpened)
{
    const QDate nov(2026, 11, 5);
    const int anna = kepviselo(str("Ács Anna"), str("1."));
    const int bela = kepviselo(str("Bodó; Béla"), str("2/A."));
    for (const char *nev : {"Ács Kata", "Ács Pál", "Ács Ida"})
        tamogatas(anna, str(nev), m_egyszeri, {{nov, 5800}});
    tamogatas(bela, str("Bodó Ede"), m_egyszeri, {{QDate(2026, 11, 30), 5800}});
    tamogatas(bela, str("Bodó Ida"), m_egyszeri, {{nov, 4000}});

    PrivateHome home;
    Opened opened;
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aEUtalvany"));
    ASSERT_TRUE(entry->isVisible());

    const QString proposedName = str("Utalvanyok_") + QDate::currentDate().toString(str("yyyy.MM.dd")) + str(".csv");
    const QString file = QDir(home.documents()).filePath(proposedName);
    SaveAnswer save;
    {
        ScriptedMessageBoxes boxes({IDOK});
        whenModalShown<TfErzseb>([&](TfErzseb &f) {
            EXPECT_EQ(f.windowTitle(), str("Erzsébet utalványok"));
            EXPECT_EQ(f.lblIdoszak->text(), str("Időszak"));
            typeDate(f.dtpTol, QDate(2026, 11, 1));
            typeDate(f.dtpIg, QDate(2026, 11, 30));
            EXPECT_EQ(f.dtpTol->date(), QDate(2026, 11, 1));
            EXPECT_EQ(f.dtpIg->date(), QDate(2026, 11, 30));
            save.next();
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        });
        entry->trigger();
        EXPECT_EQ(save.folder, QDir(home.documents()).absolutePath());
        EXPECT_EQ(save.proposed, proposedName);
        EXPECT_EQ(shownTexts(boxes), QStringList{str("Az excel mentése kész!\r\nÚtvonala: ") + file});
    }
    EXPECT_EQ(readBytes(file), readBytes(str(KALVORA_TEST_DATA_DIR "/../../childprotection/fixtures/Utalvanyok.csv")));
    EXPECT_EQ(opened.files, QStringList{file});

    // Again into the same file: No leaves the dialog open and the file as it was, Yes replaces
    // it; the dialog then closes with OK.
    QFile::resize(file, 10);
    {
        ScriptedMessageBoxes boxes({IDNO, IDYES, IDOK});
        whenModalShown<TfErzseb>([&](TfErzseb &f) {
            typeDate(f.dtpTol, QDate(2026, 11, 1));
            typeDate(f.dtpIg, QDate(2026, 11, 30));
            save.next();
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(QFileInfo(file).size(), 10);
            save.next();
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        });
        entry->trigger();
        EXPECT_EQ(shownTexts(boxes), (QStringList{str("Már létezik a fájl. Felülírja?"),
                                                  str("Már létezik a fájl. Felülírja?"),
                                                  str("Az excel mentése kész!\r\nÚtvonala: ") + file}));
    }
    EXPECT_EQ(readBytes(file), readBytes(str(KALVORA_TEST_DATA_DIR "/../../childprotection/fixtures/Utalvanyok.csv")));
    EXPECT_EQ(opened.files.size(), 2);

    // Cancelled in the save dialog: nothing is written or opened.
    QFile::remove(file);
    {
        ScriptedMessageBoxes boxes;
        whenModalShown<TfErzseb>([&](TfErzseb &f) {
            whenModalShown<SaveFileDialog>([](SaveFileDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
            QTest::mouseClick(f.btnOK, Qt::LeftButton);
        });
        entry->trigger();
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(opened.files.size(), 2);
}

KALVORA_DB_TEST_SUITE(KelbrinAdatszolgaltatasTest);
