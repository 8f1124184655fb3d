// The change-log window: its pages and frames, the opening audit line, the subject caption
// from the settings, the buttons bound to the active frame and the one-window opening.

#include "tests/programs/tavrin/naplo/NaploTestSupport.h"

#include "registry/ui/log/Iktatologkezeles.h"
#include "tests/support/TestWait.h"
#include "tests/support/TestEvents.h"

#include <QAction>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>

// Opens the change-log window on a test database and checks how its pages, frames and buttons
// follow one another. Two tests build the window directly with CreateForm; the last goes through
// ShowIktatologkezelesFrm, which looks after the single instance under an owner. Settings have to
// be written before the window is built for a test to see them in its captions. Opening lines are
// read back from AdmLog to tell a new window from a reused one.
class IktatologkezelesWindow : public NaploDbTest {
protected:
    QStringList openingLines()
    {
        QStringList out;
        // There is no filter on user or program, so the counts below rely on no other type 13 line
        // being in the table.
        QSqlQuery q = runTestSql(conn,
                                 QStringLiteral("SELECT EventStr FROM AdmLog WHERE EventTypeID = 13 ORDER BY LogID"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_P(IktatologkezelesWindow, PagesFramesAndTheOpeningLine)
{
    writeSetting(QStringLiteral("Alszamtargy"), QStringLiteral("Intézkedés"));
    FormPtr<TFrmIktatologkezeles> w(CreateForm<TFrmIktatologkezeles>(nullptr, admin));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Iktató rendszer napló adatainak a kezelése"));
    EXPECT_EQ(w->Tag(), 11033);
    EXPECT_EQ(w->FormType(), 2);
    EXPECT_EQ(w->GetFormStyle(), 0);
    EXPECT_GE(w->minimumWidth(), 700);
    QStringList pages;
    for (int i = 0; i < w->pcNaplo->count(); ++i)
        pages << w->pcNaplo->tabText(i);
    EXPECT_EQ(
        pages,
        (QStringList{QStringLiteral("Főszám napló állomány"), QStringLiteral("Alszám napló állománya"),
                     QStringLiteral("Cimzettek napló állománya"), QStringLiteral("Irattáritételek napló állománya")}));
    EXPECT_EQ(openingLines(),
              QStringList{QStringLiteral("A Iktató rendszer napló adatainak a kezelése programba belépett.")});

    // Only the active page's frame is open; the buttons work on it.
    const QList<TframeLogSelect *> framek = w->Framek();
    // Frames are listed in page order, so index 0 belongs to the first tab and index 1 to the
    // second.
    EXPECT_TRUE(framek.at(0)->IsActiveQuery());
    EXPECT_FALSE(framek.at(1)->IsActiveQuery());
    // A tool button takes its text, hint and click from its default action, so changing that
    // action is what moves the button to another frame.
    EXPECT_EQ(w->btnMentes->defaultAction(), framek.at(0)->ActMentes);
    EXPECT_TRUE(chooseTab(w->pcNaplo, w->pcNaplo->widget(1)));
    EXPECT_FALSE(framek.at(0)->IsActiveQuery());
    EXPECT_TRUE(framek.at(1)->IsActiveQuery());
    EXPECT_EQ(w->AktivFrame(), framek.at(1));
    EXPECT_EQ(w->btnMentes->defaultAction(), framek.at(1)->ActMentes);
    EXPECT_EQ(w->btnFejlettMentes->defaultAction(), framek.at(1)->ActFejlettMentes);
    EXPECT_EQ(w->btnFejlettMentes->text(), QStringLiteral("Napló állomány fejlett mentése - Ctrl+F2"));
    EXPECT_EQ(w->btnMentes->toolTip(), QStringLiteral("Napló állomány mentése"));

    // The sub-number log's subject column is captioned from the settings.
    const Field *targy = framek.at(1)->qSelect->fieldByName(QStringLiteral("IATargy"));
    EXPECT_EQ(targy->displayLabel(), QStringLiteral("Intézkedés"));
    // Changing pages opens another frame's query but adds no opening line.
    EXPECT_EQ(openingLines().size(), 1);

    // "Súgó" is hidden (no help file); "Bezár" closes.
    EXPECT_FALSE(w->ActSugo->isVisible());
    EXPECT_EQ(w->aClose->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F4));
    EXPECT_EQ(w->aClose->toolTip(), QStringLiteral("Bezár - Shift+F4"));
}

TEST_P(IktatologkezelesWindow, TheSubjectCaptionDefaultsToTargy)
{
    // No caption is written to the settings here, so the built-in one has to appear.
    FormPtr<TFrmIktatologkezeles> w(CreateForm<TFrmIktatologkezeles>(nullptr, admin));
    EXPECT_EQ(w->frameAlszamllogSelect1->qSelect->fieldByName(QStringLiteral("IATargy"))->displayLabel(),
              QStringLiteral("Tárgy"));
}

TEST_P(IktatologkezelesWindow, ASecondOpeningBringsTheWindowForward)
{
    QWidget owner;
    TFrmIktatologkezeles *w = ShowIktatologkezelesFrm(&owner, admin, true);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The same pointer together with a single opening line shows that the window was reused, not
    // rebuilt.
    EXPECT_EQ(ShowIktatologkezelesFrm(&owner, admin, true), w);
    EXPECT_EQ(openingLines().size(), 1);
    // Closed, it is freed; the next opening makes a new one.
    QPointer<TFrmIktatologkezeles> closed(w);
    w->Close();
    // Deletion may come only after Close returns, so the guarded pointer is polled. Waiting here
    // also keeps the next opening from meeting the old window.
    EXPECT_EVENTUALLY_TRUE(closed.isNull());
    TFrmIktatologkezeles *uj = ShowIktatologkezelesFrm(&owner, admin, true);
    EXPECT_EQ(openingLines().size(), 2);
    uj->Close();
    // The raw pointer cannot show that the window is gone, so the owner's children are searched
    // instead.
    EXPECT_EVENTUALLY_TRUE(owner.findChildren<TFrmIktatologkezeles *>().isEmpty());
}

KALVORA_WINDOW_TEST_SUITE(IktatologkezelesWindow);
