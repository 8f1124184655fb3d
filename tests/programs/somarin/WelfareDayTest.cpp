// A welfare clerk's day on a fresh database, driven through the welfare main window with keys and
// clicks only: the first administrator and the login, the address registers, two clients and
// their household, the benefit catalogue (the user's kinds, a legal title with its calculation
// mode and a dated amount), the clerk as an employee, an application and its means test, a
// transfer type, the regular grant from the application, the month's payment items and the
// grant's decision letter from the shipped samples and the client list saved as a workbook.
// Each step replays the ones it builds on.

#include "tests/programs/ClerkDay.h"

#include "common/model/templates/IratmintaService.h"
#include "common/ui/households/Haztartas.h"
#include "common/ui/households/HaztartasWizard.h"
#include "common/ui/output/SaveXLS.h"
#include "common/ui/templates/SelectIratminta.h"
#include "welfare/ui/catalogue/Jogcim2.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/catalogue/TamogatasOsszeg.h"
#include "welfare/ui/catalogue/UtalasTipus.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/payments/Generalas.h"
#include "welfare/ui/grants/KepvTamSz.h"
#include "welfare/ui/grants/PenzmozgFrame.h"
#include "welfare/ui/grants/TamFelvSz.h"
#include "welfare/ui/grants/TamFelvSz2.h"
#include "welfare/ui/grants/TamFelvSzNyomtatas.h"
#include "welfare/ui/catalogue/JovOsszetevok.h"
#include "welfare/ui/meanstest/Egyuttlakok.h"
#include "platform/ui/ActionButton.h"
#include "programs/somarin/MainSomarin.h"
#include "programs/somarin/SomarinStart.h"
#include "tests/support/TestFileReaders.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestText.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSet>
#include <QTableView>

using namespace admintest;
using namespace clerkday;

// The program the day runs in.
struct SomarinDay {
    // Both members are static, so the fixture template can reach them through its type argument
    // without an object.
    static constexpr const char *name = "somarin";
    static void registerParts() { RegisterSomarinParts(); }
};

// Each step is a method that works one part of the day through the main window. From household on,
// a step closes the window it opened and waits until no MDI child is left, so the next one starts
// from an empty main window. Steps hand their results on through the database, not through fields.
// A fatal assertion leaves only the step it stands in, so callers wrap each step in
// ASSERT_NO_FATAL_FAILURE; without that a test would run on over missing data.
class WelfareDayTest : public ClerkDayTest<TfrmMainSomarin, SomarinDay> {
protected:
    // Mother and son: two clients of the street.
    void clients(TfrmMainSomarin &main, ScriptedMessageBoxes &boxes)
    {
        // The names are passed in lower case, while the later steps look for "Kiss Anna" and "Kiss
        // Béla". The birth date is year, month and day without separators: 19800512 is read back
        // by clientList as 12 May 1980.
        ASSERT_NO_FATAL_FAILURE(client(main, boxes, QStringLiteral("kiss"), QStringLiteral("anna"),
                                       QStringLiteral("19800512"), QStringLiteral("Kiss Anna")));
        ASSERT_NO_FATAL_FAILURE(client(main, boxes, QStringLiteral("kiss"), QStringLiteral("béla"),
                                       QStringLiteral("20100302"), QStringLiteral("Kiss Béla")));
    }

    // The new-household wizard: both clients picked from the client list, the son's role, the
    // dwelling's data, and the household made.
    void household(TfrmMainSomarin &main, ScriptedMessageBoxes &boxes)
    {
        QAction *entry = main.entry(QStringLiteral("aHaztartasWizard"));
        ASSERT_TRUE(entry && entry->isVisible());
        EXPECT_EQ(entry->text(), QStringLiteral("Új háztartás"));
        // Kept in sorted order, because the names read from the households window are sorted
        // before they are compared with this list.
        const QStringList tagok = {QStringLiteral("Kiss Anna"), QStringLiteral("Kiss Béla")};
        // Stays 0 if the handler is not run or stops early, so the IDOK check after the trigger
        // also proves that the wizard was worked to its end.
        int eredmeny = 0;
        WindowDriver driver;
        // The handler is registered before the entry is triggered, because the wizard is modal and
        // the trigger comes back only when it has closed.
        driver.on<TfrmHaztartasWizard>([&](TfrmHaztartasWizard &wizard) {
            EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Új háztartás összeállítása"));
            // The client list opens as a picker within the wizard: each pick is answered as it shows.
            for (const QString &tag : tagok) {
                QString cim;
                // Armed before the click on btnHozzaad for the same reason: the click does not
                // return while the picker is open.
                whenModalShown<TfrmUgyfel>([&](TfrmUgyfel &picker) {
                    cim = picker.windowTitle();
                    goTo(picker.dbgMaster, picker.quMaster, QStringLiteral("UgyfelNev"), tag);
                    // Brings the actions up to date with the row just chosen. QAction::trigger
                    // does nothing on a disabled action, so a stale state would leave the picker
                    // open.
                    picker.UpdateActions();
                    picker.actOK->trigger();
                });
                wizard.UpdateActions();
                QTest::mouseClick(wizard.btnHozzaad, Qt::LeftButton);
                // The title is set only inside the picker's handler, so a non-empty one shows that
                // the picker really came up for this member.
                EXPECT_FALSE(cim.isEmpty()) << tag.toStdString();
                ASSERT_GE(wizard.quMaster->findRow(QStringLiteral("UgyfelNev"), tag), 0) << tag.toStdString();
            }
            wizard.UpdateActions();
            EXPECT_EQ(wizard.quMaster->recordCount(), 2);
            ASSERT_NO_FATAL_FAILURE(
                goTo(wizard.dbgMaster, wizard.quMaster, QStringLiteral("UgyfelNev"), QStringLiteral("Kiss Béla")));
            // The role goes to the current row, so the cursor has to be on the son first;
            // otherwise the mother would become the child.
            ASSERT_NO_FATAL_FAILURE(pick(wizard.lucbRokoniAg, QStringLiteral("Gyermek")));
            // The window manager gives the wizard back the focus the picker took.
            QApplication::setActiveWindow(wizard.window());
            // The same key does two things: here it leads from the member page to page 1, and on
            // that page it finishes the wizard.
            press(&wizard, wizard.dbgMaster, Qt::Key_F12);
            ASSERT_EQ(wizard.Lepes(), 1);
            // Not typed by the test: the number of residents has to follow from the two members
            // picked.
            EXPECT_EQ(wizard.seEgyuttlakok->value(), 2);
            wizard.seAlapterulet->setFocus();
            // Ctrl+A selects what the box holds, so the digits replace it. Without it 54 would be
            // added to the digits already there.
            QTest::keyClick(wizard.seAlapterulet, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(wizard.seAlapterulet, QStringLiteral("54"));
            wizard.seSzobaszam->setFocus();
            QTest::keyClick(wizard.seSzobaszam, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(wizard.seSzobaszam, QStringLiteral("2"));
            press(&wizard, wizard.seSzobaszam, Qt::Key_F12);
            // Read while the wizard still exists; the reference is not to be used once the handler
            // has returned and the window is gone.
            eredmeny = wizard.ModalResult();
            EXPECT_GT(wizard.HaztartasID(), 0);
        });
        main.UpdateActions();
        entry->trigger();
        QApplication::processEvents();
        // The list holds the class names of the windows met, so equality also rules out a second
        // wizard or a repeated one.
        EXPECT_EQ(driver.seen, QStringList{QStringLiteral("TfrmHaztartasWizard")});
        EXPECT_EQ(eredmeny, IDOK);
        EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(u'|').toStdString();
        // The households window follows with the new household.
        auto *haztartas = qobject_cast<TfrmHaztartas *>(main.ActiveMDIChild());
        ASSERT_NE(haztartas, nullptr);
        EXPECT_EQ(haztartas->windowTitle(), QStringLiteral("Háztartások"));
        // One row per member, both of the new household.
        QStringList tagNevek;
        // A set folds equal ids together: two member rows of one household leave one element,
        // while two separate households would leave two.
        QSet<int> haztartasok;
        haztartas->quMaster->first();
        for (; !haztartas->quMaster->eof(); haztartas->quMaster->next()) {
            tagNevek << haztartas->quMaster->fieldByName(QStringLiteral("TagNeve"))->asString().trimmed();
            haztartasok << haztartas->quMaster->fieldByName(QStringLiteral("HaztartasID"))->asInteger();
        }
        tagNevek.sort();
        EXPECT_EQ(tagNevek, tagok);
        EXPECT_EQ(haztartasok.size(), 1);
        haztartas->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // Records an application for the mother with a typed per-capita income of 45000, which
    // meansTest later replaces with a calculated one. The clients, the linked kinds and the
    // clerk's employee record have to exist already, since the three pickers choose from them.
    void application(TfrmMainSomarin &main, ScriptedMessageBoxes &boxes)
    {
        auto *kerelem = open<TfrmKerelem>(main, "aKerelem", QStringLiteral("Kérelem"));
        ASSERT_NE(kerelem, nullptr);
        EXPECT_EQ(kerelem->windowTitle(), QStringLiteral("Kérelem"));
        press(kerelem, kerelem->dbgMaster, Qt::Key_F2);
        // Asserted before anything is picked, because the fields below can take values only while
        // the dataset is in insert state.
        ASSERT_EQ(kerelem->quMaster->state(), DatasetState::Insert);
        ASSERT_NO_FATAL_FAILURE(pick(kerelem->adatokLap()->luUgyfel, QStringLiteral("Kiss Anna")));
        // The texts are kept in a local list because forma is an iterator into it: the list has to
        // outlive the pick below, and both ends of the search have to come from the same list. The
        // kind is found by the start of its text, so whatever follows the name does not matter.
        const QStringList formak = itemTexts(kerelem->adatokLap()->luEllForma);
        const auto forma = std::find_if(formak.cbegin(), formak.cend(), [](const QString &t) {
            return t.startsWith(QStringLiteral("Települési támogatás"));
        });
        ASSERT_NE(forma, formak.cend()) << formak.join(u'|').toStdString();
        ASSERT_NO_FATAL_FAILURE(pick(kerelem->adatokLap()->luEllForma, *forma));
        ASSERT_NO_FATAL_FAILURE(pick(kerelem->adatokLap()->luUgyintezo, TeljesNev));
        type(kerelem->adatokLap()->edEgyfoJov, QStringLiteral("45000"));
        click(kerelem, kerelem->aPostDS);
        EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(u'|').toStdString();
        ASSERT_EQ(kerelem->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(kerelem->quMaster->recordCount(), 1);
        // The state before the means test; meansTest expects it to turn from "F" to "E".
        EXPECT_EQ(kerelem->quMaster->fieldByName(QStringLiteral("Allapot"))->asString(), QStringLiteral("F"));
        kerelem->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // The household's incomes typed in the co-residents' dialog behind "Számol": the members
    // read in, the mother's wage and the son's other income; the application takes the
    // per-capita income and is judged.
    void meansTest(TfrmMainSomarin &main, ScriptedMessageBoxes &boxes)
    {
        auto *kerelem = open<TfrmKerelem>(main, "aKerelem", QStringLiteral("Kérelem"));
        ASSERT_NE(kerelem, nullptr);
        // With exactly one application in the list, the cursor is already on it and no search is
        // needed before F3.
        ASSERT_EQ(kerelem->quMaster->recordCount(), 1);
        press(kerelem, kerelem->dbgMaster, Qt::Key_F3);
        ASSERT_EQ(kerelem->quMaster->state(), DatasetState::Edit);
        ASSERT_TRUE(kerelem->adatokLap()->btnSzamol->isEnabled());
        EXPECT_EQ(kerelem->adatokLap()->btnSzamol->text(), QStringLiteral("Számol"));
        // Both variables are filled inside the dialog's handler and checked after the dialog has
        // closed.
        QStringList tagNevek;
        int szemelyek = 0;
        WindowDriver driver;
        driver.on<Tfrm_Egyuttlakok>([&](Tfrm_Egyuttlakok &dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Egy főre eső jövedelem számítása"));
            auto *grid = dlg.findChild<QTableView *>(QStringLiteral("dbgTagok"));
            ASSERT_NE(grid, nullptr);
            EgyuttlakokModel *m = dlg.tagokModel();
            // A saved application without income rows lists nobody until the household is read in.
            EXPECT_EQ(m->rowCount(), 0);
            // The household made by the wizard is the source of the rows, so the two members
            // appear only after this button has been pressed.
            auto *frissites = dlg.findChild<QPushButton *>(QStringLiteral("btnFrissites"));
            EXPECT_EQ(frissites->text(), QStringLiteral("Háztartástagok frissítése"));
            {
                // A recorder of its own for this click: it takes the "kész" message, so the step's
                // outer recorder stays empty and can still be checked for unexpected messages at
                // the end.
                ScriptedMessageBoxes kesz;
                QTest::mouseClick(frissites, Qt::LeftButton);
                EXPECT_EQ(shownTexts(kesz), QStringList{QStringLiteral("Háztartástagok frissítése kész.")});
            }
            for (int r = 0; r < m->rowCount(); ++r)
                tagNevek << m->data(m->index(r, EgyuttlakokModel::Nev), Qt::DisplayRole).toString();
            // A failed assertion here leaves only the handler, not meansTest itself, so the checks
            // after the click on btnSzamol still run and report what was collected.
            ASSERT_EQ(m->rowCount(), 2);
            // Gives the name on the grid's current row, or an empty string if there is none. An
            // invalid index has row -1, which must not reach tag().
            const auto aktualis = [&] {
                const int r = grid->currentIndex().row();
                return r >= 0 && r < m->rowCount() ? m->tag(r).ugyfelnev : QString();
            };
            // The amounts are chosen so that their sum, 140 001, is odd. Halving it for two
            // persons leaves the half that the rounding check below needs; an even sum would not
            // test the rounding.
            const struct {
                QString nev;
                TFrmJovOsszetevok::Kategoria kategoria;
                QString osszeg;
            } jovedelmek[] = {{QStringLiteral("Kiss Anna"), TFrmJovOsszetevok::MV, QStringLiteral("120000")},
                              {QStringLiteral("Kiss Béla"), TFrmJovOsszetevok::E, QStringLiteral("20001")}};
            for (const auto &j : jovedelmek) {
                grid->setFocus();
                QTest::keyClick(grid, Qt::Key_Home);
                // The loop presses Down at most once per row, so with two members it ends after
                // two presses even if the name is missing. The assertion after it then fails, and
                // no income is typed for the wrong person.
                for (int r = 0; r < m->rowCount() && aktualis() != j.nev; ++r)
                    QTest::keyClick(grid, Qt::Key_Down);
                ASSERT_EQ(aktualis(), j.nev);
                // The handler works on the row that is current at the click below, so it is armed
                // only after the right member has been reached.
                whenModalShown<TFrmJovOsszetevok>([&](TFrmJovOsszetevok &d) {
                    QLineEdit *box = d.box(j.kategoria);
                    box->setFocus();
                    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(box, j.osszeg);
                    // The total equals the one amount typed, which also shows that the other
                    // categories add nothing yet.
                    EXPECT_EQ(d.osszesenBox()->text(), j.osszeg);
                    QTest::keyClick(box, Qt::Key_Return);
                });
                QTest::mouseClick(dlg.findChild<QPushButton *>(QStringLiteral("btnJovedelem")), Qt::LeftButton);
                // The amount has to come back from the income dialog into the member's row. The
                // typed text is turned into a number and formatted the same way, so the comparison
                // does not depend on how money is written.
                EXPECT_EQ(m->tag(grid->currentIndex().row()).Jovedelem.format(),
                          Currency::fromInt(j.osszeg.toLongLong()).format());
            }
            // Read before OK is clicked, while the dialog is still open; the per-capita income is
            // the total divided by this number.
            szemelyek = dlg.Szemelyek();
            QTest::mouseClick(dlg.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        QTest::mouseClick(kerelem->adatokLap()->btnSzamol, Qt::LeftButton);
        EXPECT_EQ(driver.seen, QStringList{QStringLiteral("Tfrm_Egyuttlakok")});
        // The order of the rows is not part of the check, so the names are sorted first.
        tagNevek.sort();
        EXPECT_EQ(tagNevek, (QStringList{QStringLiteral("Kiss Anna"), QStringLiteral("Kiss Béla")}));
        EXPECT_EQ(szemelyek, 2);
        EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(u'|').toStdString();
        // (120 000 + 20 001) / 2 = 70 000.5, a half going upwards.
        EXPECT_EQ(kerelem->quMaster->fieldByName(QStringLiteral("EgyfoJov"))->asCurrency(), Currency::fromInt(70001));
        // The state has changed while the dataset is still being edited: it comes with the
        // calculated income, before the record is saved.
        EXPECT_EQ(kerelem->quMaster->fieldByName(QStringLiteral("Allapot"))->asString(), QStringLiteral("E"));
        // A judged application carries its file number.
        type(kerelem->adatokLap()->edUgyiratszam, QStringLiteral("SZ-12/2026"));
        click(kerelem, kerelem->aPostDS);
        EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(u'|').toStdString();
        ASSERT_EQ(kerelem->quMaster->state(), DatasetState::Browse);
        // Checked a second time after the save, to show that posting keeps the calculated income
        // and the state and does not bring back the typed 45000 or "F".
        EXPECT_EQ(kerelem->quMaster->fieldByName(QStringLiteral("EgyfoJov"))->asCurrency(), Currency::fromInt(70001));
        EXPECT_EQ(kerelem->quMaster->fieldByName(QStringLiteral("Allapot"))->asString(), QStringLiteral("E"));
        kerelem->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // A regular grant of the mother from her judged application: the new decision of the
    // client's benefits window, the application picked in its register.
    void grant(TfrmMainSomarin &main, ScriptedMessageBoxes &boxes)
    {
        auto *kepv = open<TfrmKepvTamSz>(main, "aElozmeny", QStringLiteral("Támogatás ügyfelenként"));
        ASSERT_NE(kepv, nullptr);
        // Only clients with a grant are listed.
        EXPECT_TRUE(kepv->quMaster->isEmpty());
        // These are filled by the handler and checked after it, so an empty title or a result of 0
        // means that the decision window did not come up or was not completed.
        QString cim;
        int eredmeny = 0;
        QStringList uzenetek;
        WindowDriver driver;
        driver.on<TfrmTamFelvSz2>([&](TfrmTamFelvSz2 &dlg) {
            cim = dlg.windowTitle();
            // The picker needs no search for a row: the database holds the one application made by
            // the application step, so OK takes that one.
            whenModalShown<TfrmKerelem>([&](TfrmKerelem &picker) {
                picker.UpdateActions();
                picker.actOK->trigger();
            });
            QTest::mouseClick(dlg.btnKerelem, Qt::LeftButton);
            // One pick has to fill both the link to the application and the client; the test does
            // not choose the client itself.
            EXPECT_FALSE(dlg.quMaster->fieldByName(QStringLiteral("KerelemID"))->isNull());
            EXPECT_FALSE(dlg.quMaster->fieldByName(QStringLiteral("UgyfelID"))->isNull());
            // The kind came with the application; the title is the kind's regular one.
            EXPECT_EQ(dlg.quMaster->fieldByName(QStringLiteral("EllFormaID"))->asInteger(), 2223);
            // In this picker the title's text carries the calculation mode after a slash, while
            // the grant's own row further down shows the bare name "Havi települési támogatás".
            ASSERT_NO_FATAL_FAILURE(
                pick(dlg.frEllFields->dbluJogcim, QStringLiteral("Havi települési támogatás / Rendszeres")));
            ASSERT_NO_FATAL_FAILURE(pick(dlg.luUgyintezo, TeljesNev));
            ASSERT_NO_FATAL_FAILURE(pick(dlg.luUtalasTipus, QStringLiteral("Postai kifizetés")));
            // The monthly prescription takes the title's amount valid on its date.
            auto *lapok = qobject_cast<QTabWidget *>(dlg.tsEloiras->parentWidget()->parentWidget());
            // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is two
            // parents above the page. The cast gives null if the page sits anywhere else.
            ASSERT_NE(lapok, nullptr);
            ASSERT_NO_FATAL_FAILURE(clickTab(lapok, dlg.tsEloiras));
            TframeEloiras *eloiras = dlg.frEloiras;
            // A disabled action ignores trigger(), so this is asserted first; otherwise the
            // failure would show up only as a wrong dataset state.
            ASSERT_TRUE(eloiras->FrDSInsert->isEnabled());
            eloiras->FrDSInsert->trigger();
            ASSERT_EQ(eloiras->tbFrTable->state(), DatasetState::Insert);
            // The test types no amount here. 15000 is what datedAmount stored for the title, so a
            // missing or not yet valid amount would show up at this point.
            EXPECT_EQ(eloiras->tbFrTable->fieldByName(QStringLiteral("PenzOsszeg"))->asCurrency(),
                      Currency::fromInt(15000));
            {
                // Records only the messages of this one save, apart from those of the whole
                // decision below.
                ScriptedMessageBoxes eloirasUzenet;
                eloiras->FrDSPost->trigger();
                EXPECT_TRUE(eloirasUzenet.shown().isEmpty()) << shownTexts(eloirasUzenet).join(u'|').toStdString();
            }
            EXPECT_EQ(eloiras->tbFrTable->state(), DatasetState::Browse);
            dlg.UpdateActions();
            // One question is expected, but three answers are ready. If more questions come, the
            // save can still run on, and the comparison of uzenetek after the handler then shows
            // their texts.
            ScriptedMessageBoxes igen({IDYES, IDYES, IDYES});
            dlg.aMent->trigger();
            uzenetek = shownTexts(igen);
            eredmeny = dlg.ModalResult();
            // A result of 0 means that the window did not accept the save and is still open. It is
            // cancelled here, because a modal window left open would keep the click on aNew from
            // returning.
            if (eredmeny == 0)
                dlg.actMegsem->trigger();
        });
        click(kepv, kepv->aNew);
        EXPECT_EQ(cim, QStringLiteral("Új megállapítás rögzítése"));
        // The recorded messages are printed with a failure, since they tell why the save was
        // refused.
        EXPECT_EQ(eredmeny, IDOK) << uzenetek.join(u'|').toStdString();
        // The client has no payment address type: the save asks and goes on.
        EXPECT_EQ(uzenetek,
                  QStringList{QStringLiteral("Nincs kitöltve az ügyfél utalási címe, folytatja így is a mentést?")});
        EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(u'|').toStdString();
        // The client is listed now, with her grant.
        ASSERT_EQ(kepv->quMaster->recordCount(), 1);
        EXPECT_EQ(kepv->quMaster->fieldByName(QStringLiteral("UgyfelNev"))->asString(), QStringLiteral("Kiss Anna"));
        // The detail list follows the client that is current in the master list, so the master's
        // single row is asserted first.
        ASSERT_EQ(kepv->quDetail->recordCount(), 1);
        EXPECT_EQ(kepv->quDetail->fieldByName(QStringLiteral("Jogcim"))->asString(),
                  QStringLiteral("Havi települési támogatás"));
        EXPECT_EQ(kepv->quDetail->fieldByName(QStringLiteral("EllFormaID"))->asInteger(), 2223);
        kepv->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // The month's payment items of the settlement support's regular title written in one run.
    void monthsPayments(TfrmMainSomarin &main, ScriptedMessageBoxes &boxes)
    {
        // Both are filled by generatePayments and hold a year and month in one number. Two months
        // are accepted because the clock may pass into the next month during the run: one that
        // starts late on 31 January 2026 and ends on 1 February may give 202601 or 202602.
        int honapElotte = 0, honapUtana = 0;
        ASSERT_NO_FATAL_FAILURE(generatePayments(main, boxes, QStringLiteral("Települési támogatás"),
                                                 QStringLiteral("Havi települési támogatás"), honapElotte, honapUtana));

        // The grant's money movements show the month's item.
        auto *kepv = open<TfrmKepvTamSz>(main, "aElozmeny", QStringLiteral("Támogatás ügyfelenként"));
        ASSERT_NE(kepv, nullptr);
        // A single grant means that the money movements shown next to it can only be those of this
        // grant.
        ASSERT_EQ(kepv->quDetail->recordCount(), 1);
        Dataset *tetelek = kepv->frPenzmozg->qSelect;
        ASSERT_EQ(tetelek->recordCount(), 1);
        const QDate esedekes = tetelek->fieldByName(QStringLiteral("EsedekesDatum"))->asDateTime().date();
        // The year times 100 plus the month, so 5 March 2026 becomes 202603, the form the two
        // months above have.
        const int esedekesHonap = esedekes.year() * 100 + esedekes.month();
        EXPECT_TRUE(esedekesHonap == honapElotte || esedekesHonap == honapUtana) << esedekesHonap;
        // The amount has come all the way from the title's dated amount through the grant's
        // monthly prescription to the payment item, unchanged.
        EXPECT_EQ(tetelek->fieldByName(QStringLiteral("UtalasOsszeg"))->asCurrency().format(),
                  Currency::fromInt(15000).format());
        kepv->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // The grant's decision letter from each shipped sample, chosen in the template chooser the
    // grant window's "Határozat nyomtatás..." opens: the Word document merged here, the RTF
    // through the outside editor; the desktop opens the letter, which names the client.
    void decisionLetters(TfrmMainSomarin &main, ScriptedMessageBoxes &boxes)
    {
        // The program put its samples into the template folder at its start.
        for (const char *minta : {"hatarozat_minta.docx", "hatarozat_minta.rtf"})
            EXPECT_TRUE(QFileInfo::exists(IratmintaFolder() + QString::fromLatin1(minta))) << minta;
        QStringList megnyitott;
        // The hook is handed the name of the file the program wants to open and notes it. This is
        // how the test finds the finished letter, whose name it does not know beforehand.
        // Returning true reports the file as opened.
        ShellOpenHook = [&](const QString &file) {
            megnyitott << file;
            return true;
        };
        auto *tamogatas = open<TfrmTamFelvSz>(main, "aTamogatasFelv", QStringLiteral("Támogatás"));
        ASSERT_NE(tamogatas, nullptr);
        ASSERT_EQ(tamogatas->quMaster->recordCount(), 1);
        EXPECT_EQ(tamogatas->quMaster->fieldByName(QStringLiteral("UgyfelNev"))->asString(),
                  QStringLiteral("Kiss Anna"));
        // The flag kulso decides three things in the loop: the state the chooser's check box must
        // have, the way the printing is started, and the reader used for the finished letter.
        const struct {
            QString minta;
            bool kulso;
        } levelek[] = {{QStringLiteral("Megállapító határozat (minta, Word)"), false},
                       {QStringLiteral("Megállapító határozat (minta, RTF)"), true}};
        for (const auto &level : levelek) {
            // Adds the sample's name to each failure reported in this round, as both rounds run
            // through the same checks.
            SCOPED_TRACE(level.minta.toStdString());
            QString cim;
            QStringList mintak;
            whenModalShown<TfrmSelectIratminta>([&](TfrmSelectIratminta &valaszto) {
                cim = valaszto.windowTitle();
                // The names are read by row number and not by moving the cursor; the cursor is set
                // afterwards by goTo, which chooses the sample to print.
                for (int r = 0; r < valaszto.quMaster->recordCount(); ++r)
                    mintak << valaszto.quMaster->fieldByName(QStringLiteral("IratmintaNev"))->displayTextAt(r);
                goTo(valaszto.dbgMaster, valaszto.quMaster, QStringLiteral("IratmintaNev"), level.minta);
                // Space flips the check box, so it is pressed only if the state differs from the
                // wanted one. Pressing it in any case would turn a box that is already right into
                // the wrong state.
                if (valaszto.cbKulso->isChecked() != level.kulso) {
                    valaszto.cbKulso->setFocus();
                    QTest::keyClick(valaszto.cbKulso, Qt::Key_Space);
                }
                valaszto.UpdateActions();
                valaszto.actOK->trigger();
            });
            // Forgets the letter of the previous round, so that the count of one below and first()
            // refer to this round's letter.
            megnyitott.clear();
            tamogatas->UpdateActions();
            if (!level.kulso) {
                // From the list's menu.
                ASSERT_TRUE(tamogatas->popupMaster->actions().contains(tamogatas->aHatarozatNyomtatas));
                EXPECT_EQ(tamogatas->aHatarozatNyomtatas->text(), QStringLiteral("Határozat nyomtatás..."));
                ASSERT_TRUE(tamogatas->aHatarozatNyomtatas->isVisible());
                ASSERT_TRUE(tamogatas->aHatarozatNyomtatas->isEnabled());
                tamogatas->aHatarozatNyomtatas->trigger();
            } else {
                // From the bottom bar's button.
                EXPECT_EQ(tamogatas->nyomtatas->btnHatarozatNyomtatas->text(), QStringLiteral("&Határozat nyomtatás"));
                QTest::mouseClick(tamogatas->nyomtatas->btnHatarozatNyomtatas, Qt::LeftButton);
            }
            EXPECT_EQ(cim, QStringLiteral("Iratminta kiválasztás"));
            // After sorting, the RTF sample stands before the Word one, which is the order of the
            // expected list.
            mintak.sort();
            EXPECT_EQ(mintak,
                      (QStringList{QStringLiteral("Megállapító határozat (minta, RTF)"),
                                   QStringLiteral("Megállapító határozat (minta, Word)")}));
            EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(u'|').toStdString();
            // Exactly one file has to have been opened; first() in the next line must not be
            // called on an empty list.
            ASSERT_EQ(megnyitott.size(), 1);
            const QString levelSzoveg = level.kulso ? rtfText(megnyitott.first()) : docxText(megnyitott.first());
            EXPECT_TRUE(levelSzoveg.contains(QStringLiteral("Név: Kiss Anna"))) << levelSzoveg.toStdString();
            EXPECT_TRUE(levelSzoveg.contains(QStringLiteral("HATÁROZAT"))) << levelSzoveg.toStdString();
            // No "&FVH" may be left in the finished text. For the Word letter this check works
            // because docxText turns "&amp;" back into "&"; in the raw XML the sign would be
            // written differently and the search would find nothing.
            EXPECT_FALSE(levelSzoveg.contains(QStringLiteral("&FVH"))) << levelSzoveg.toStdString();
        }
        ShellOpenHook = nullptr;
        tamogatas->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // The client list saved as a workbook with the list's Ctrl+S ("Adatok exportálása fájlba")
    // and read back by an independent reader: the heading and the day's two clients.
    void clientList(TfrmMainSomarin &main, ScriptedMessageBoxes &boxes)
    {
        PrivateHome home;
        const QString fajl = path(QStringLiteral("ugyfelek.xlsx"));
        auto *ugyfel = open<TfrmUgyfel>(main, "aUgyfel", QStringLiteral("Ügyfél"));
        ASSERT_NE(ugyfel, nullptr);
        // The two clients made by the clients step. The workbook is later expected to have one row
        // for each of them.
        ASSERT_EQ(ugyfel->quMaster->recordCount(), 2);
        // Refreshes the actions first, because their visible and enabled states are checked just
        // below.
        ugyfel->UpdateActions();
        EXPECT_TRUE(ugyfel->popupMaster->actions().contains(ugyfel->FileSaveMasterAs));
        EXPECT_EQ(ugyfel->FileSaveMasterAs->text(), QStringLiteral("Adatok exportálása fájlba"));
        EXPECT_TRUE(ugyfel->FileSaveMasterAs->isVisible());
        EXPECT_TRUE(ugyfel->FileSaveMasterAs->isEnabled());
        {
            ScriptedMessageBoxes uzenetek;
            // The answer to the save dialog and the handler of the window after it have to stand
            // ready before Ctrl+S, as both windows come up within that one key press.
            SaveDialogAnswer valasz(QStringLiteral("Excel"), fajl);
            WindowDriver driver;
            driver.on<TfrmSaveEXCEL>([](TfrmSaveEXCEL &f) {
                QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("bOk")), Qt::LeftButton);
            });
            // The shortcut is sent to the list, so the list gets the focus first.
            ugyfel->dbgMaster->setFocus();
            QTest::keyClick(ugyfel->dbgMaster, Qt::Key_S, Qt::ControlModifier);
            // Shows that the save dialog was really asked for. Without this check, a key press
            // that did nothing would come to light only as a missing file.
            EXPECT_TRUE(valasz.answered);
            EXPECT_EQ(driver.seen, QStringList{QStringLiteral("TfrmSaveEXCEL")});
            EXPECT_TRUE(uzenetek.shown().isEmpty()) << shownTexts(uzenetek).join(u'|').toStdString();
        }
        EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(u'|').toStdString();
        const QString python = pythonWith(QStringLiteral("openpyxl"));
        ASSERT_FALSE(python.isEmpty()) << "python3-openpyxl is not installed";
        ASSERT_TRUE(QFile::exists(fajl));
        // The reader gives one line per sheet row, and SkipEmptyParts drops the empty piece after
        // the last line break.
        const QStringList sorok = xlsxRows(python, fajl).split(u'\n', Qt::SkipEmptyParts);
        // One heading and two clients. The exact count also rules out extra rows, which the
        // searches by content below would not notice.
        ASSERT_EQ(sorok.size(), 3) << sorok.join(u'\n').toStdString();
        // The heading is the list's column captions.
        for (const char *cim : {"'Családi neve', 'Utónév', 'Születési idő', 'Anyja neve'", "'Település', 'Utca'"})
            EXPECT_TRUE(sorok[0].contains(QString::fromUtf8(cim))) << sorok[0].toStdString();
        // Both clients, in either order of their equal family names.
        for (const char *nev : {"'Kiss', 'Anna', datetime.datetime(1980, 5, 12, 0, 0), 'Nagy Mária'",
                                "'Kiss', 'Béla', datetime.datetime(2010, 3, 2, 0, 0), 'Nagy Mária'"})
            EXPECT_EQ(sorok.mid(1).filter(QString::fromUtf8(nev)).size(), 1) << nev << "\n"
                                                                             << sorok.join(u'\n').toStdString();
        ugyfel->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // The text of a Word document's body as unzip gives it, its markup left out.
    static QString docxText(const QString &fileName)
    {
        // The -p option makes unzip write the named part to its standard output, so nothing is
        // unpacked to the disk.
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), fileName, QStringLiteral("word/document.xml")});
        // Waits for the end of the program before the exit code and the output are read; both are
        // complete only then.
        EXPECT_TRUE(unzip.waitForFinished(testwait::ProgramTimeoutMs));
        EXPECT_EQ(unzip.exitCode(), 0) << fileName.toStdString();
        QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
        // Paragraph ends become line breaks before the tags are removed; afterwards they could no
        // longer be told from other tags, and neighbouring paragraphs would run together.
        xml.replace(QStringLiteral("</w:p>"), QStringLiteral("\n"));
        static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
        // Word may split a sentence into several runs. With the tags gone the pieces join again:
        // "<w:t>Név: </w:t><w:t>Kiss Anna</w:t>" becomes "Név: Kiss Anna", which decisionLetters
        // can then find as one text.
        xml.remove(tag);
        // Done after the tags are gone, so that no sign put back here can be taken for markup.
        // Other character entities stay as they are.
        return xml.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    }

    // The text of an RTF letter (code page 1250).
    static QString rtfText(const QString &fileName) { return IratmintaService::RtfPlainText(readAll(fileName)); }

    // The day's steps up to the regular grant, where each later step starts.
    void dayUpToTheGrant(TfrmMainSomarin &w, ScriptedMessageBoxes &boxes)
    {
        // The order matters. The kinds come first, because the catalogue lists none until they are
        // linked and the title belongs to one. The amount needs its title, the household its
        // clients, and the application the clients, a kind and the clerk. The grant comes last: it
        // picks the judged application, the title, the clerk and a transfer type.
        ASSERT_NO_FATAL_FAILURE(linkAllKinds(w, 10));
        // The number 2223 is the kind's id: grant reads the same value back as EllFormaID, both
        // from the new decision and from the saved grant.
        ASSERT_NO_FATAL_FAILURE(legalTitle(w, boxes, 2223, QStringLiteral("Havi települési támogatás")));
        // The kind and the title's name have to match the line above exactly, since the amount is
        // stored for that title.
        ASSERT_NO_FATAL_FAILURE(datedAmount(w, boxes, 2223, QStringLiteral("Havi települési támogatás"), 15000));
        ASSERT_NO_FATAL_FAILURE(addressRegisters(w, boxes));
        ASSERT_NO_FATAL_FAILURE(clients(w, boxes));
        ASSERT_NO_FATAL_FAILURE(household(w, boxes));
        ASSERT_NO_FATAL_FAILURE(employee(w, boxes, QStringLiteral("Dolgozó adatai")));
        ASSERT_NO_FATAL_FAILURE(application(w, boxes));
        ASSERT_NO_FATAL_FAILURE(meansTest(w, boxes));
        ASSERT_NO_FATAL_FAILURE(transferType(w, boxes));
        ASSERT_NO_FATAL_FAILURE(grant(w, boxes));
    }
};

TEST_P(WelfareDayTest, FromTheFirstAdministratorToTheAddressRegisters)
{
    // Created before the first window and kept to the end of the test, so that the steps can check
    // that no unexpected message came up.
    ScriptedMessageBoxes boxes;
    // Has to come before login(): the database is fresh, and the login needs the administrator
    // made here.
    ASSERT_NO_FATAL_FAILURE(firstAdministrator());
    auto w = login();
    ASSERT_FALSE(w->Terminated());

    ASSERT_NO_FATAL_FAILURE(addressRegisters(*w, boxes));
}

TEST_P(WelfareDayTest, TwoClientsWithTheirAddressesMakeAHousehold)
{
    ScriptedMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(firstAdministrator());
    auto w = login();
    ASSERT_FALSE(w->Terminated());
    // The address registers are filled before the clients, who get their addresses from them.
    ASSERT_NO_FATAL_FAILURE(addressRegisters(*w, boxes));
    ASSERT_NO_FATAL_FAILURE(clients(*w, boxes));
    ASSERT_NO_FATAL_FAILURE(household(*w, boxes));
}

TEST_P(WelfareDayTest, TheUsersKindsAndALegalTitleWithItsCalculationMode)
{
    ScriptedMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(firstAdministrator());
    auto w = login();
    ASSERT_FALSE(w->Terminated());

    // Before any link the catalogue lists no kind and says where kinds are linked.
    {
        // The window is opened and closed once before any kind is linked, since its empty state
        // can be seen only now.
        auto *jogcim = open<TfrmJogcim2>(*w, "aJogcim", QStringLiteral("Támogatás / jogcím"));
        ASSERT_NE(jogcim, nullptr);
        EXPECT_TRUE(jogcim->quMaster->isEmpty());
        // isVisibleTo asks whether the label would be seen if the window itself were shown, so the
        // answer does not depend on the window being on the screen.
        EXPECT_TRUE(jogcim->plemptyMaster->isVisibleTo(jogcim));
        EXPECT_TRUE(jogcim->plemptyMaster->text().contains(QStringLiteral("Felhasználó / Támogatás ablakban")));
        jogcim->Close();
        ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    }

    ASSERT_NO_FATAL_FAILURE(linkAllKinds(*w, 10));

    ASSERT_NO_FATAL_FAILURE(legalTitle(*w, boxes, 2223, QStringLiteral("Havi települési támogatás")));
}

TEST_P(WelfareDayTest, AnApplicationOfTheHouseholdsMother)
{
    ScriptedMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(firstAdministrator());
    auto w = login();
    ASSERT_FALSE(w->Terminated());
    // An application needs a linked kind but no legal title, so the steps for the title and its
    // amount are left out here.
    ASSERT_NO_FATAL_FAILURE(linkAllKinds(*w, 10));
    ASSERT_NO_FATAL_FAILURE(addressRegisters(*w, boxes));
    ASSERT_NO_FATAL_FAILURE(clients(*w, boxes));
    ASSERT_NO_FATAL_FAILURE(household(*w, boxes));
    ASSERT_NO_FATAL_FAILURE(employee(*w, boxes, QStringLiteral("Dolgozó adatai")));
    ASSERT_NO_FATAL_FAILURE(application(*w, boxes));
}

TEST_P(WelfareDayTest, TheHouseholdsIncomesAndTheMeansTestOfTheApplication)
{
    ScriptedMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(firstAdministrator());
    auto w = login();
    ASSERT_FALSE(w->Terminated());
    ASSERT_NO_FATAL_FAILURE(linkAllKinds(*w, 10));
    ASSERT_NO_FATAL_FAILURE(addressRegisters(*w, boxes));
    ASSERT_NO_FATAL_FAILURE(clients(*w, boxes));
    ASSERT_NO_FATAL_FAILURE(household(*w, boxes));
    ASSERT_NO_FATAL_FAILURE(employee(*w, boxes, QStringLiteral("Dolgozó adatai")));
    ASSERT_NO_FATAL_FAILURE(application(*w, boxes));
    // Works on the application saved by the step before: its client leads to the household, and
    // the household to the two members whose incomes are typed.
    ASSERT_NO_FATAL_FAILURE(meansTest(*w, boxes));
}

TEST_P(WelfareDayTest, ADatedAmountOfTheLegalTitle)
{
    ScriptedMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(firstAdministrator());
    auto w = login();
    ASSERT_FALSE(w->Terminated());
    // A catalogue test only: a title and its amount need neither clients nor a household, so those
    // steps are not run.
    ASSERT_NO_FATAL_FAILURE(linkAllKinds(*w, 10));
    ASSERT_NO_FATAL_FAILURE(legalTitle(*w, boxes, 2223, QStringLiteral("Havi települési támogatás")));
    ASSERT_NO_FATAL_FAILURE(datedAmount(*w, boxes, 2223, QStringLiteral("Havi települési támogatás"), 15000));
}

TEST_P(WelfareDayTest, ARegularGrantFromTheApplication)
{
    ScriptedMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(firstAdministrator());
    auto w = login();
    ASSERT_FALSE(w->Terminated());
    // The checks of this test are those inside the steps, up to the saved grant in the client's
    // list.
    ASSERT_NO_FATAL_FAILURE(dayUpToTheGrant(*w, boxes));
}

TEST_P(WelfareDayTest, TheMonthsPaymentItemsGenerated)
{
    ScriptedMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(firstAdministrator());
    auto w = login();
    ASSERT_FALSE(w->Terminated());
    ASSERT_NO_FATAL_FAILURE(dayUpToTheGrant(*w, boxes));
    // Starts from the regular grant, whose monthly prescription is what the payment item is made
    // from.
    ASSERT_NO_FATAL_FAILURE(monthsPayments(*w, boxes));
}

TEST_P(WelfareDayTest, TheGrantsDecisionLetterFromTheShippedSamples)
{
    ScriptedMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(firstAdministrator());
    auto w = login();
    ASSERT_FALSE(w->Terminated());
    ASSERT_NO_FATAL_FAILURE(dayUpToTheGrant(*w, boxes));
    // The payment step is run again first, so the letters are printed for a grant that already has
    // a payment item.
    ASSERT_NO_FATAL_FAILURE(monthsPayments(*w, boxes));
    ASSERT_NO_FATAL_FAILURE(decisionLetters(*w, boxes));
}

TEST_P(WelfareDayTest, TheClientListSavedAsAWorkbook)
{
    ScriptedMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(firstAdministrator());
    auto w = login();
    ASSERT_FALSE(w->Terminated());
    ASSERT_NO_FATAL_FAILURE(dayUpToTheGrant(*w, boxes));
    ASSERT_NO_FATAL_FAILURE(monthsPayments(*w, boxes));
    ASSERT_NO_FATAL_FAILURE(decisionLetters(*w, boxes));
    // Comes last, after the whole day. It expects exactly two clients, so a step added before it
    // that records another client would also change the counts in clientList.
    ASSERT_NO_FATAL_FAILURE(clientList(*w, boxes));
}

KALVORA_DB_TEST_SUITE(WelfareDayTest);
