// The tip window: the ini file in the user's data folder, the first showing writing FILENAME and
// showing no text, a tip shown once without the reset flag, and with it at every call until
// closed with "Többször ne jelenjen meg" ticked; the text read from the program's folder.

#include "tests/programs/tavrin/irattar/IrattarTestSupport.h"
#include "tests/support/TestEvents.h"

#include "common/ui/administration/MainBase.h"
#include "platform/files/IniFile.h"
#include "registry/ui/archive/Showtip.h"
#include "registry/model/archive/ShowtipService.h"
#include "tests/support/TestHome.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace irattartest;

class ShowtipTest : public IrattarTest {
protected:
    void SetUp() override
    {
        IrattarTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_home = std::make_unique<TemporaryHome>();
        SetMainProgramFolder(m_program.path());
        QFile::remove(ShowtipService::TippIniFajl());
    }

    void TearDown() override
    {
        SetMainProgramFolder(QString());
        QFile::remove(ShowtipService::TippIniFajl());
        m_home.reset();
        IrattarTest::TearDown();
    }

    TfrmShowtip *mutat(bool reset)
    {
        return ShowTipFrm(nullptr, m_admin, str("Irattári terv készítése"), false, reset, str("Irattári tételek"),
                          str("Irattaritetelek"));
    }

    static IniFile ini() { return IniFile(ShowtipService::TippIniFajl()); }

    std::unique_ptr<TemporaryHome> m_home;
    QTemporaryDir m_program;
};

TEST_P(ShowtipTest, TheFirstShowingWritesTheFileNameAndShowsNoText)
{
    EXPECT_FALSE(ShowtipService::TippIniFajl().startsWith(m_program.path()));
    EXPECT_TRUE(ShowtipService::TippIniFajl().endsWith(str("tipp.ini")));
    EXPECT_FALSE(QFile::exists(ShowtipService::TippIniFajl()));
    QPointer<TfrmShowtip> w = mutat(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), str("Irattári tételek"));
    EXPECT_EQ(w->lbFejlec->text(), str("Irattári terv készítése"));
    EXPECT_TRUE(w->lbFejlec->font().bold());
    EXPECT_TRUE(w->reTipp->toPlainText().isEmpty());
    EXPECT_EQ(ini().readString(str("Irattaritetelek"), str("FILENAME")), str("Irattaritetelek.txt"));
    // Without the reset flag it shows once: Endnumber now equals Number.
    EXPECT_EQ(ini().readInteger(str("Irattaritetelek"), str("Number"), -1), 1);
    EXPECT_EQ(ini().readInteger(str("Irattaritetelek"), str("Endnumber"), -1), 1);
    w->btnBezar->click();
    EXPECT_EQ(mutat(false), nullptr);

    // A section naming a text of the program's folder shows it; a missing file hides the box.
    IniFile uj(ShowtipService::TippIniFajl());
    uj.eraseSection(str("Irattaritetelek"));
    uj.writeString(str("Irattaritetelek"), str("FILENAME"), str("Irattaritetelek.txt"));
    ASSERT_TRUE(uj.save());
    QFile szoveg(QDir(m_program.path()).filePath(str("Irattaritetelek.txt")));
    ASSERT_TRUE(szoveg.open(QIODevice::WriteOnly));
    szoveg.write(str("Az irattári tervet a központi tételekből készítse.").toUtf8());
    szoveg.close();
    w = mutat(true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->reTipp->toPlainText(), str("Az irattári tervet a központi tételekből készítse."));
    EXPECT_FALSE(w->reTipp->isHidden());
    w->btnBezar->click();
    szoveg.remove();
    w = mutat(true);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->reTipp->isHidden());
    w->btnBezar->click();
}

TEST_P(ShowtipTest, WithTheResetFlagTheTipShowsUntilClosedTicked)
{
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        QPointer<TfrmShowtip> w = mutat(true);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->cbJavitasvisible->isChecked());
        w->btnBezar->click();
        QApplication::processEvents();
    }
    QPointer<TfrmShowtip> w = mutat(true);
    ASSERT_NE(w, nullptr);
    tick(w->cbJavitasvisible, true);
    w->btnBezar->click();
    QApplication::processEvents();
    EXPECT_EQ(ini().readInteger(str("Irattaritetelek"), str("Check"), -1), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mutat(true), nullptr) << i;
}

KALVORA_WINDOW_TEST_SUITE(ShowtipTest);
