#pragma once
// What a clerk's day on a fresh database does in any of the benefit programs, driven through the
// program's real main window with keys and clicks only: the first administrator and the login,
// a window opened from its entry, the address registers, clients with their addresses, the
// user's benefit kinds, a legal title with its dated amount, the clerk as an employee, a
// transfer type and the month's payment items; and the little key helpers the steps use.
// Main is the program's main window class; Program names the program ("name") and registers
// its parts on the connections ("registerParts()").

#include "tests/common/administration/AdminTestSupport.h"

#include "common/model/base/SessionToken.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/administration/Bejelentkezes.h"
#include "common/ui/administration/Dolgozo.h"
#include "common/ui/administration/ElsoRendszergazda.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/addresses/Utca.h"
#include "common/ui/clients/Ugyfel.h"
#include "common/ui/clients/UgyfelCim.h"
#include "common/ui/clients/UgyfelCimOldal.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/core/Currency.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"
#include "welfare/ui/catalogue/EllformaUserKapcs.h"
#include "welfare/ui/catalogue/Jogcim2.h"
#include "welfare/ui/catalogue/TamogatasOsszeg.h"
#include "welfare/ui/catalogue/UtalasTipus.h"
#include "welfare/ui/payments/Generalas.h"
#include "welfare/ui/catalogue/Orszag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace clerkday {

const QString Nev = QStringLiteral("kovacs");
const QString TeljesNev = QStringLiteral("Kovács Kata");
const QString Jelszo = QStringLiteral("Ugyintezo-7");

} // namespace clerkday

template <class Main, class Program>
class ClerkDayTest : public admintest::AdminDbTest {
protected:
    void SetUp() override
    {
        AdminDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(QString::fromLatin1(Program::name)));
        // The user's data folder of the test's own: the template folder, the letters made.
        m_savedData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
        connectDataModule();
        // The program's session token, as the start takes it after the connection opened.
        currentSessionToken() = SessionToken();
        QSqlDatabase c = conn();
        ASSERT_NO_THROW(startSession(c));
        registerAdministrationRoutines();
        Program::registerParts();
    }

    void TearDown() override
    {
        if (DataModule1 && conn().isOpen()) {
            QSqlDatabase c = conn();
            currentSessionToken().release(c);
        }
        currentSessionToken() = SessionToken();
        ShellOpenHook = nullptr;
        if (m_savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedData);
        AdminDbTest::TearDown();
    }

    QByteArray m_savedData;

    // As the idle update does before a key reaches an action.
    static void press(TfrmBase *w, QWidget *target, int key)
    {
        w->UpdateActions();
        QTest::keyClick(target, Qt::Key(key));
        w->UpdateActions();
    }

    static void type(QWidget *w, const QString &text)
    {
        w->setFocus();
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(w, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Moves a drop-down to the item of the text with the arrow keys.
    static void pick(QComboBox *box, const QString &text)
    {
        box->setFocus();
        const int target = box->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        for (int i = 0; i <= box->count() && box->currentIndex() != target; ++i)
            QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(box->currentText(), text);
    }

    // Moves a drop-down to its first item that starts with the text.
    static void pickStartingWith(QComboBox *box, const QString &start)
    {
        const QStringList items = itemTexts(box);
        const auto item = std::find_if(items.cbegin(), items.cend(),
                                       [&](const QString &t) { return t.startsWith(start); });
        ASSERT_NE(item, items.cend()) << items.join(u'|').toStdString();
        pick(box, *item);
    }

    static void click(TfrmBase *w, QAction *action)
    {
        w->UpdateActions();
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
        QApplication::processEvents();
        w->UpdateActions();
    }

    static QStringList itemTexts(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    // Brings a page of a tab widget forward by a click on its tab.
    static void clickTab(QTabWidget *tabs, QWidget *page)
    {
        const int index = tabs->indexOf(page);
        ASSERT_GE(index, 0);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
        ASSERT_EQ(tabs->currentWidget(), page);
    }

    // Moves a grid to the row whose column holds the text with the arrow keys.
    static void goTo(DBGrid *grid, Dataset *ds, const QString &column, const QString &text)
    {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Home);
        for (int i = 0; i < ds->recordCount() && ds->fieldByName(column)->asString() != text; ++i)
            QTest::keyClick(grid, Qt::Key_Down);
        ASSERT_EQ(ds->fieldByName(column)->asString(), text);
    }

    static void expectNoMessage(const ScriptedMessageBoxes &boxes)
    {
        EXPECT_TRUE(boxes.shown().isEmpty()) << admintest::shownTexts(boxes).join(u'|').toStdString();
    }

    // The first administrator as the program's start asks for it on an empty database.
    void firstAdministrator()
    {
        using namespace clerkday;
        ASSERT_TRUE(NeedsFirstAdministrator(DataModule1->adbOmnira()));
        admintest::WindowDriver driver;
        driver.on<TfrmElsoRendszergazda>([&](TfrmElsoRendszergazda &f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Az első rendszergazda adatai"));
            QTest::keyClicks(f.eFelhNev, Nev);
            type(f.eTeljesNev, TeljesNev);
            QTest::keyClicks(f.ePassword, Jelszo);
            QTest::keyClicks(f.ePassword2, Jelszo);
            f.btnOK->click();
        });
        ASSERT_TRUE(EnsureFirstAdministrator(nullptr));
        ASSERT_EQ(driver.seen, QStringList{QStringLiteral("TfrmElsoRendszergazda")});
        ASSERT_FALSE(NeedsFirstAdministrator(DataModule1->adbOmnira()));
    }

    // The main window logs the administrator in through its login dialog.
    FormPtr<Main> login()
    {
        using namespace clerkday;
        SetMainProgramArguments({QString::fromLatin1(Program::name)});
        admintest::WindowDriver driver;
        driver.on<TfrmBejelentkezes>([&](TfrmBejelentkezes &f) {
            QTest::keyClick(f.cbUser, Qt::Key_A, Qt::ControlModifier); // over the name offered
            QTest::keyClicks(f.cbUser, Nev);
            QTest::keyClicks(f.ePassword, Jelszo);
            f.btnOK->click();
        });
        FormPtr<Main> w(CreateForm<Main>(nullptr));
        EXPECT_EQ(driver.seen, QStringList{QStringLiteral("TfrmBejelentkezes")});
        if (!w->Terminated())
            w->ShowMainWindow();
        return w;
    }

    // Opens the window of a main-window entry and hands it back as its class.
    template <class T>
    T *open(Main &w, const char *entry, const QString &caption)
    {
        QAction *a = w.entry(QString::fromLatin1(entry));
        EXPECT_TRUE(a && a->isVisible()) << entry;
        if (!a)
            return nullptr;
        EXPECT_EQ(a->text(), caption);
        a->trigger();
        QApplication::processEvents();
        return qobject_cast<T *>(w.ActiveMDIChild());
    }

    // A country, a settlement of it and a street of a shipped public-space type.
    void addressRegisters(Main &main, ScriptedMessageBoxes &boxes)
    {
        // A country.
        auto *orszag = open<TfrmOrszag>(main, "aCimOrszag", QStringLiteral("Ország"));
        ASSERT_NE(orszag, nullptr);
        click(orszag, orszag->aInsertDS);
        ASSERT_EQ(orszag->quMaster->state(), DatasetState::Insert);
        type(orszag->edOrszagNev, QStringLiteral("Magyarország"));
        type(orszag->edOrszagKod, QStringLiteral("HU"));
        click(orszag, orszag->aPostDS);
        expectNoMessage(boxes);
        EXPECT_EQ(orszag->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(orszag->quMaster->recordCount(), 1);
        orszag->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);

        // A settlement of the country.
        auto *telepules = open<TfrmTelepules>(main, "aCimTelepules", QStringLiteral("Település"));
        ASSERT_NE(telepules, nullptr);
        click(telepules, telepules->aInsertDS);
        ASSERT_EQ(telepules->quMaster->state(), DatasetState::Insert);
        type(telepules->edTelepulesNev, QStringLiteral("Példafalva"));
        type(telepules->edIrSzam, QStringLiteral("9999"));
        ASSERT_NO_FATAL_FAILURE(pick(telepules->lucbOrszag, QStringLiteral("Magyarország")));
        click(telepules, telepules->aPostDS);
        expectNoMessage(boxes);
        EXPECT_EQ(telepules->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(telepules->quMaster->recordCount(), 1);
        telepules->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);

        // A street of a shipped public-space type.
        auto *utca = open<TfrmUtca>(main, "aCimUtca", QStringLiteral("Közterület"));
        ASSERT_NE(utca, nullptr);
        click(utca, utca->aInsertDS);
        ASSERT_EQ(utca->quMaster->state(), DatasetState::Insert);
        EXPECT_TRUE(utca->cbAktiv->isChecked());
        type(utca->edKozteruletNev, QStringLiteral("kossuth lajos"));
        ASSERT_NO_FATAL_FAILURE(pick(utca->lucbJelleg, QStringLiteral("utca")));
        click(utca, utca->aPostDS);
        expectNoMessage(boxes);
        EXPECT_EQ(utca->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(utca->quMaster->recordCount(), 1);
        EXPECT_EQ(utca->quMaster->fieldByName(QStringLiteral("UtcaNev"))->asString(),
                  QStringLiteral("Kossuth Lajos utca"));
        utca->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // A client of the street: the name, birth date and mother's name typed, no TAJ number, the
    // permanent address added at the house number on the address page.
    void client(Main &main, ScriptedMessageBoxes &boxes, const QString &vezNev, const QString &utoNev,
                const QString &szulido, const QString &nev, const QString &hazSz = QStringLiteral("12"))
    {
        auto *ugyfel = open<TfrmUgyfel>(main, "aUgyfel", QStringLiteral("Ügyfél"));
        ASSERT_NE(ugyfel, nullptr);
        click(ugyfel, ugyfel->aInsertDS);
        ASSERT_EQ(ugyfel->quMaster->state(), DatasetState::Insert);
        type(ugyfel->edVezNev, vezNev);
        type(ugyfel->edUtoNev, utoNev);
        type(ugyfel->dtpSzulIdo, szulido);
        type(ugyfel->edAnyjaVezNev, QStringLiteral("nagy"));
        type(ugyfel->edAnyjaUtoNev, QStringLiteral("mária"));
        ugyfel->SzemelyiLap()->cbNincsTAJ->setFocus();
        QTest::keyClick(ugyfel->SzemelyiLap()->cbNincsTAJ, Qt::Key_Space);
        ASSERT_TRUE(ugyfel->SzemelyiLap()->cbNincsTAJ->isChecked());

        ASSERT_NO_FATAL_FAILURE(clickTab(ugyfel->pageMaster, ugyfel->tsCim));
        auto *cim = qobject_cast<TframeUgyfelCim *>(ugyfel->CimOldal()->widget());
        ASSERT_NE(cim, nullptr);
        cim->UpdateButtons();
        QTest::mouseClick(cim->btnCimUj, Qt::LeftButton);
        ASSERT_EQ(cim->qCim()->state(), DatasetState::Insert);
        ASSERT_NO_FATAL_FAILURE(pick(cim->lucbCimTipus, QStringLiteral("Lakóhely")));
        ASSERT_NO_FATAL_FAILURE(pick(cim->lucbTelepules, QStringLiteral("9999, Példafalva")));
        ASSERT_NO_FATAL_FAILURE(pick(cim->lucbUtca, QStringLiteral("Kossuth Lajos utca")));
        type(cim->edHazSz, hazSz);
        cim->UpdateButtons();
        QTest::mouseClick(cim->btnCimMent, Qt::LeftButton);
        expectNoMessage(boxes);
        ASSERT_EQ(cim->qCim()->state(), DatasetState::Browse);

        click(ugyfel, ugyfel->aPostDS);
        expectNoMessage(boxes);
        ASSERT_EQ(ugyfel->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(ugyfel->quMaster->fieldByName(QStringLiteral("UgyfelNev"))->asString(), nev);
        ugyfel->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // The administrator takes every kind of the program: more than the given number.
    void linkAllKinds(Main &main, int moreThan)
    {
        auto *kapcs = open<TfrmEllformaUserKapcs>(main, "aEllFormaUserKapcs", QStringLiteral("Felhasználó/Támogatás"));
        ASSERT_NE(kapcs, nullptr);
        EXPECT_EQ(kapcs->windowTitle(), QStringLiteral("Felhasználó / Támogatás"));
        EXPECT_EQ(kapcs->quMaster->fieldByName(QStringLiteral("TeljesNev"))->asString(), clerkday::TeljesNev);
        ScriptedMessageBoxes igen({IDYES});
        click(kapcs, kapcs->aMindetHozzarendel);
        EXPECT_EQ(
            admintest::shownTexts(igen),
            QStringList{QStringLiteral("Valóban hozzá szeretné rendelni az összes támogatást a felhasználóhoz?")});
        EXPECT_GT(kapcs->quDetail->recordCount(), moreThan);
        kapcs->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // The clerk recorded among the office's employees through the entry of that caption: the
    // case officer of what she records.
    void employee(Main &main, ScriptedMessageBoxes &boxes, const QString &entryCaption)
    {
        auto *dolgozo = open<TfrmDolgozo>(main, "aUgyintezo", entryCaption);
        ASSERT_NE(dolgozo, nullptr);
        EXPECT_EQ(dolgozo->windowTitle(), QStringLiteral("Dolgozó adatainak karbantartása"));
        click(dolgozo, dolgozo->aInsertDS);
        ASSERT_EQ(dolgozo->quMaster->state(), DatasetState::Insert);
        type(dolgozo->edDolgozoNev, clerkday::TeljesNev);
        click(dolgozo, dolgozo->aPostDS);
        expectNoMessage(boxes);
        ASSERT_EQ(dolgozo->quMaster->state(), DatasetState::Browse);
        dolgozo->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // A regular legal title of the kind, its amount typed by hand.
    void legalTitle(Main &main, ScriptedMessageBoxes &boxes, int kind, const QString &title)
    {
        auto *jogcim = open<TfrmJogcim2>(main, "aJogcim", QStringLiteral("Támogatás / jogcím"));
        ASSERT_NE(jogcim, nullptr);
        EXPECT_FALSE(jogcim->plemptyMaster->isVisibleTo(jogcim));
        jogcim->dbgMaster->setFocus();
        QTest::keyClick(jogcim->dbgMaster, Qt::Key_Home);
        for (int i = 0; i < jogcim->quMaster->recordCount()
             && jogcim->quMaster->fieldByName(QStringLiteral("EllFormaID"))->asInteger() != kind;
             ++i)
            QTest::keyClick(jogcim->dbgMaster, Qt::Key_Down);
        ASSERT_EQ(jogcim->quMaster->fieldByName(QStringLiteral("EllFormaID"))->asInteger(), kind);
        click(jogcim, jogcim->aInsertDetailDS);
        ASSERT_EQ(jogcim->quDetail->state(), DatasetState::Insert);
        type(jogcim->edJogcim, title);
        ASSERT_NO_FATAL_FAILURE(pick(jogcim->cbFolyositas, QStringLiteral("Rendszeres")));
        EXPECT_TRUE(itemTexts(jogcim->lucbSzamolasMod).contains(QStringLiteral("Kézzel beírt fix összeg")));
        ASSERT_NO_FATAL_FAILURE(pick(jogcim->lucbSzamolasMod, QStringLiteral("Kézzel beírt fix összeg")));
        click(jogcim, jogcim->aPostDetailDS);
        expectNoMessage(boxes);
        EXPECT_EQ(jogcim->quDetail->state(), DatasetState::Browse);
        EXPECT_EQ(jogcim->quDetail->fieldByName(QStringLiteral("Jogcim"))->asString(), title);
        jogcim->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // The tab widget of the title's pages.
    static QTabWidget *lapokOf(TfrmJogcim2 *jogcim)
    {
        return qobject_cast<QTabWidget *>(jogcim->TSOsszeg->parentWidget()->parentWidget());
    }

    // The title's amount from 2020-01-01 on, added on its amounts page and saved with it.
    void datedAmount(Main &main, ScriptedMessageBoxes &boxes, int kind, const QString &title, int amount)
    {
        auto *jogcim = open<TfrmJogcim2>(main, "aJogcim", QStringLiteral("Támogatás / jogcím"));
        ASSERT_NE(jogcim, nullptr);
        ASSERT_NO_FATAL_FAILURE(
            goTo(jogcim->dbgMaster, jogcim->quMaster, QStringLiteral("EllFormaID"), QString::number(kind)));
        ASSERT_NO_FATAL_FAILURE(goTo(jogcim->dbgDetail, jogcim->quDetail, QStringLiteral("Jogcim"), title));
        click(jogcim, jogcim->aEditDetailDS);
        ASSERT_EQ(jogcim->quDetail->state(), DatasetState::Edit);
        ASSERT_NO_FATAL_FAILURE(clickTab(lapokOf(jogcim), jogcim->TSOsszeg));
        TframeTamogatasOsszeg *osszegek = jogcim->frameTamogatasOsszeg;
        EXPECT_EQ(osszegek->tbFrTable->recordCount(), 0);
        osszegek->FrDSInsert->trigger();
        ASSERT_EQ(osszegek->tbFrTable->state(), DatasetState::Insert);
        type(osszegek->dtKezdete, QStringLiteral("20200101"));
        type(osszegek->edOsszeg, QString::number(amount));
        ASSERT_TRUE(osszegek->FrDSPost->isEnabled());
        osszegek->FrDSPost->trigger();
        expectNoMessage(boxes);
        ASSERT_EQ(osszegek->tbFrTable->state(), DatasetState::Browse);
        click(jogcim, jogcim->aPostDetailDS);
        expectNoMessage(boxes);
        ASSERT_EQ(jogcim->quDetail->state(), DatasetState::Browse);
        jogcim->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);

        // The window opened again shows the amount with the title.
        jogcim = open<TfrmJogcim2>(main, "aJogcim", QStringLiteral("Támogatás / jogcím"));
        ASSERT_NE(jogcim, nullptr);
        ASSERT_NO_FATAL_FAILURE(
            goTo(jogcim->dbgMaster, jogcim->quMaster, QStringLiteral("EllFormaID"), QString::number(kind)));
        ASSERT_NO_FATAL_FAILURE(goTo(jogcim->dbgDetail, jogcim->quDetail, QStringLiteral("Jogcim"), title));
        ASSERT_NO_FATAL_FAILURE(clickTab(lapokOf(jogcim), jogcim->TSOsszeg));
        osszegek = jogcim->frameTamogatasOsszeg;
        ASSERT_EQ(osszegek->tbFrTable->recordCount(), 1);
        EXPECT_EQ(osszegek->tbFrTable->fieldByName(QStringLiteral("Kezdete"))->asDate(), QDate(2020, 1, 1));
        EXPECT_EQ(osszegek->tbFrTable->fieldByName(QStringLiteral("Osszeg"))->asCurrency(), Currency::fromInt(amount));
        jogcim->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // A transfer type the grants are paid by.
    void transferType(Main &main, ScriptedMessageBoxes &boxes)
    {
        auto *utalas = open<TfrmUtalasTipus>(main, "aUtalasTipusa", QStringLiteral("Utalás típusa"));
        ASSERT_NE(utalas, nullptr);
        click(utalas, utalas->aInsertDS);
        ASSERT_EQ(utalas->quMaster->state(), DatasetState::Insert);
        EXPECT_TRUE(utalas->cbAktiv->isChecked());
        type(utalas->edPugyUtalasTipus, QStringLiteral("Postai kifizetés"));
        click(utalas, utalas->aPostDS);
        expectNoMessage(boxes);
        ASSERT_EQ(utalas->quMaster->state(), DatasetState::Browse);
        utalas->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // The month's payment items of the kind's title written in one run ("Összegek csoportos
    // felvitele"); the month before and after the run, which may differ across midnight at a
    // month's end.
    void generatePayments(Main &main, ScriptedMessageBoxes &boxes, const QString &kindStart, const QString &titleStart,
                          int &honapElotte, int &honapUtana)
    {
        QAction *entry = main.entry(QStringLiteral("aGeneralas"));
        ASSERT_TRUE(entry && entry->isVisible());
        EXPECT_EQ(entry->text(), QStringLiteral("Összegek csoportos felvitele"));
        QStringList uzenetek;
        admintest::WindowDriver driver;
        driver.on<TfrmGeneralas>([&](TfrmGeneralas &g) {
            ASSERT_NO_FATAL_FAILURE(pickStartingWith(g.dbluEllatas, kindStart));
            ASSERT_NO_FATAL_FAILURE(pickStartingWith(g.dbluJogcim, titleStart));
            if (g.cbShowInfo->isChecked()) {
                g.cbShowInfo->setFocus();
                QTest::keyClick(g.cbShowInfo, Qt::Key_Space);
            }
            ScriptedMessageBoxes igen({IDYES});
            QTest::mouseClick(g.btnOk, Qt::LeftButton);
            uzenetek = admintest::shownTexts(igen);
            QTest::mouseClick(g.btnCancel, Qt::LeftButton);
        });
        main.UpdateActions();
        // The run takes the month of its day: a run across midnight at a month's end may take either.
        const auto honap = [] { return QDate::currentDate().year() * 100 + QDate::currentDate().month(); };
        honapElotte = honap();
        entry->trigger();
        QApplication::processEvents();
        honapUtana = honap();
        EXPECT_EQ(driver.seen, QStringList{QStringLiteral("TfrmGeneralas")});
        EXPECT_EQ(uzenetek,
                  (QStringList{QStringLiteral("Az újra számolás választásával a ki nem fizetett ellátások összegei "
                                              "törlődnek!\rFolytatja?"),
                               QStringLiteral("Az összegek csoportos felvitele megtörtént.")}));
        expectNoMessage(boxes);
    }
};
