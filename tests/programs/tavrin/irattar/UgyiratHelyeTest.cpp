// The case-file locations: the locations of local-government offices hidden in institutional
// mode, the colour stored as the Windows colour integer and painting the row, "Módosít" only
// while editing, the hidden exact place, and the picker.

#include "tests/programs/tavrin/irattar/ListaAblakTestSupport.h"
#include "tests/support/TestGrid.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "registry/ui/archive/UgyiratHelye.h"
#include "registry/model/archive/UgyiratHelyeService.h"
#include "registry/ui/archive/UgyiratHelyeSzin.h"

#include <QImage>
#include <QLabel>
#include <QTabWidget>

using namespace listaablaktest;

class UgyiratHelyeTest : public ListaAblakTest<> {
protected:
    void SetUp() override
    {
        ListaAblakTest<>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO IktUgyiratHelye (Megnevezes, Color, Onk) VALUES ('Irattár', 0, 0), "
                 "('Jegyző', 255, 1), ('Ügyintéző', 0, 0)"));
        jegyzo = lastID("ID", "IktUgyiratHelye") - 1;
    }

    void TearDown() override
    {
        TfrmUgyiratHelye::ColorChooser = nullptr;
        ListaAblakTest<>::TearDown();
    }

    FormPtr<TfrmUgyiratHelye> open() { return openForm(ShowUgyiratHelyeFrm(nullptr, m_admin, true)); }

    // Pixels of exactly this colour in the list.
    static int keppontok(TfrmUgyiratHelye &w, const QColor &szin)
    {
        const QImage kep = w.dbgMaster->viewport()->grab().toImage();
        int db = 0;
        for (int y = 0; y < kep.height(); ++y)
            for (int x = 0; x < kep.width(); ++x)
                db += kep.pixelColor(x, y).rgb() == szin.rgb();
        return db;
    }

    qint64 jegyzo = 0;
};

using UgyiratHelyeOnBothEnginesTest = UgyiratHelyeTest;

TEST(UgyiratHelyeService, StoredColoursAndTheirContrast)
{
    // Red in the low byte: the original's integer layout.
    EXPECT_EQ(colorFromTColor(255), QColor(Qt::red));
    EXPECT_EQ(colorToTColor(QColor(Qt::blue)), 0xFF0000);
    EXPECT_EQ(UgyiratHelyeService::KontrasztSzin(QColor(Qt::red)), QColor(0, 255, 127));
    EXPECT_EQ(UgyiratHelyeService::KontrasztSzin(QColor(Qt::white)), QColor(0, 0, 128));
}

TEST_P(UgyiratHelyeOnBothEnginesTest, InstitutionalModeHidesOfficeLocationsAndColoursAreStoredAsIntegers)
{
    for (const bool intezmenyi : {false, true}) {
        SCOPED_TRACE(intezmenyi);
        tavrinContext().SetIntezmenyiIktato(intezmenyi);
        auto w = open();
        EXPECT_EQ(w->windowTitle(), str("Ügyirat helye"));
        const QStringList vart = intezmenyi ? QStringList{str("Irattár"), str("Ügyintéző")}
                                            : QStringList{str("Irattár"), str("Jegyző"), str("Ügyintéző")};
        EXPECT_EQ(column(w->quMaster, str("Megnevezes")), vart);
    }
    tavrinContext().SetIntezmenyiIktato(false);
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), jegyzo));
    QApplication::processEvents();
    // Tab leaves the list: the style's focus shading no longer tints the row.
    QTest::keyClick(w.get(), Qt::Key_Tab);
    EXPECT_EQ(colorFromTColor(w->Szin()), QColor(Qt::red));
    EXPECT_EQ(w->pnColor->palette().color(QPalette::Window), QColor(Qt::red));

    // A colour chosen in the dialog is stored as the integer and read back.
    TfrmUgyiratHelye::ColorChooser = [](QWidget *, const QColor &initial) {
        EXPECT_EQ(initial, QColor(Qt::red));
        return QColor(Qt::blue);
    };
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    trigger(w.get(), w->ActModosit);
    EXPECT_EQ(w->pnColor->palette().color(QPalette::Window), QColor(Qt::blue));
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(value(str("SELECT Color FROM IktUgyiratHelye WHERE ID = ?"), {jegyzo}).toInt(), 0xFF0000);

    // A new location with a colour.
    TfrmUgyiratHelye::ColorChooser = [](QWidget *, const QColor &initial) {
        EXPECT_EQ(initial, QColor(Qt::black));
        return QColor(Qt::red);
    };
    trigger(w.get(), w->aInsertDS);
    trigger(w.get(), w->ActModosit);
    EXPECT_TRUE(ment(*w, {{w->DBEMegnevezes, "Postázó"}}).isEmpty());
    EXPECT_EQ(value(str("SELECT Color FROM IktUgyiratHelye WHERE Megnevezes = ?"), {str("Postázó")}).toInt(), 255);
}

TEST_P(UgyiratHelyeTest, AColouredRowIsPaintedAndModifyWorksOnlyWhileEditing)
{
    auto w = open();
    w->resize(600, 400);
    w->UpdateActions();
    EXPECT_FALSE(w->ActModosit->isEnabled());
    bool kerdezett = false;
    TfrmUgyiratHelye::ColorChooser = [&](QWidget *, const QColor &) {
        kerdezett = true;
        return QColor(Qt::green);
    };
    w->ModositExecute();
    EXPECT_FALSE(kerdezett);
    // The exact place is on a hidden page.
    EXPECT_FALSE(w->pageMaster->isTabVisible(w->pageMaster->indexOf(w->TSReszletes)));

    // The selected red row on red; another row selected leaves no red.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), jegyzo));
    QApplication::processEvents();
    // Tab leaves the list: the style's focus shading no longer tints the row.
    QTest::keyClick(w.get(), Qt::Key_Tab);
    EXPECT_GT(keppontok(*w, QColor(Qt::red)), 100);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("Megnevezes"), str("Irattár")));
    QApplication::processEvents();
    EXPECT_EQ(w->Szin(), 0);
    EXPECT_LT(keppontok(*w, QColor(Qt::red)), 100);

    // Cancel of the dialog keeps the colour.
    trigger(w.get(), w->aEditDS);
    w->UpdateActions();
    EXPECT_TRUE(w->ActModosit->isEnabled());
    TfrmUgyiratHelye::ColorChooser = [](QWidget *, const QColor &) { return QColor(); };
    trigger(w.get(), w->ActModosit);
    EXPECT_EQ(w->Szin(), 0);
    trigger(w.get(), w->aCancelDS);
}

TEST_P(UgyiratHelyeOnBothEnginesTest, ThePickerReturnsTheChosenLocationOnOKOnly)
{
    const qint64 irattar = jegyzo - 1;
    valasztoEllenorzes<TfrmUgyiratHelye>([&](QVariant &id) { return ShowUgyiratHelyeDlg(nullptr, m_admin, id); },
                                         str("ID"), irattar, jegyzo);
}

KALVORA_WINDOW_TEST_SUITE(UgyiratHelyeTest);
KALVORA_DB_TEST_SUITE(UgyiratHelyeOnBothEnginesTest);
