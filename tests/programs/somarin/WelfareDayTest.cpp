// A welfare clerk's day on a fresh database, driven through the welfare main window with keys and
// clicks only: the first administrator and the login, the address registers, then the benefit
// catalogue (the user's kinds, a legal title with its calculation mode).

#include "tests/common/administration/AdminTestSupport.h"

#include "common/ui/administration/Bejelentkezes.h"
#include "common/ui/administration/ElsoRendszergazda.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/addresses/Utca.h"
#include "welfare/ui/catalogue/EllformaUserKapcs.h"
#include "welfare/ui/catalogue/Jogcim2.h"
#include "welfare/ui/catalogue/Orszag.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "programs/somarin/MainSomarin.h"
#include "programs/somarin/SomarinStart.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QLabel>
#include <QTest>

using namespace admintest;

namespace {

const QString Nev = QStringLiteral("kovacs");
const QString TeljesNev = QStringLiteral("Kovács Kata");
const QString Jelszo = QStringLiteral("Ugyintezo-7");

} // namespace

class WelfareDayTest : public AdminDbTest {
protected:
    void SetUp() override
    {
        AdminDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        connectDataModule();
        registerAdministrationRoutines();
        RegisterSomarinParts();
    }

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

    static void click(TfrmBase *w, QAction *action)
    {
        w->UpdateActions();
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
        QApplication::processEvents();
        w->UpdateActions();
    }

    // The first administrator as the program's start asks for it on an empty database.
    void firstAdministrator()
    {
        ASSERT_TRUE(NeedsFirstAdministrator(DataModule1->adbOmnira()));
        WindowDriver driver;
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
    FormPtr<TfrmMainSomarin> login()
    {
        SetMainProgramArguments({QStringLiteral("somarin")});
        WindowDriver driver;
        driver.on<TfrmBejelentkezes>([&](TfrmBejelentkezes &f) {
            QTest::keyClick(f.cbUser, Qt::Key_A, Qt::ControlModifier); // over the name offered
            QTest::keyClicks(f.cbUser, Nev);
            QTest::keyClicks(f.ePassword, Jelszo);
            f.btnOK->click();
        });
        FormPtr<TfrmMainSomarin> w(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
        EXPECT_EQ(driver.seen, QStringList{QStringLiteral("TfrmBejelentkezes")});
        if (!w->Terminated())
            w->ShowMainWindow();
        return w;
    }

    // Opens the window of a main-window entry and hands it back as its class.
    template <class T>
    T *open(TfrmMainSomarin &w, const char *entry, const QString &caption)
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

    static QStringList itemTexts(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
};

TEST_P(WelfareDayTest, FromTheFirstAdministratorToTheAddressRegisters)
{
    ScriptedMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(firstAdministrator());
    auto w = login();
    ASSERT_FALSE(w->Terminated());

    // A country.
    auto *orszag = open<TfrmOrszag>(*w, "aCimOrszag", QStringLiteral("Ország"));
    ASSERT_NE(orszag, nullptr);
    click(orszag, orszag->aInsertDS);
    ASSERT_EQ(orszag->quMaster->state(), DatasetState::Insert);
    type(orszag->edOrszagNev, QStringLiteral("Magyarország"));
    type(orszag->edOrszagKod, QStringLiteral("HU"));
    click(orszag, orszag->aPostDS);
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(u'|').toStdString();
    EXPECT_EQ(orszag->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(orszag->quMaster->recordCount(), 1);
    orszag->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);

    // A settlement of the country.
    auto *telepules = open<TfrmTelepules>(*w, "aCimTelepules", QStringLiteral("Település"));
    ASSERT_NE(telepules, nullptr);
    click(telepules, telepules->aInsertDS);
    ASSERT_EQ(telepules->quMaster->state(), DatasetState::Insert);
    type(telepules->edTelepulesNev, QStringLiteral("Példafalva"));
    type(telepules->edIrSzam, QStringLiteral("9999"));
    ASSERT_NO_FATAL_FAILURE(pick(telepules->lucbOrszag, QStringLiteral("Magyarország")));
    click(telepules, telepules->aPostDS);
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(u'|').toStdString();
    EXPECT_EQ(telepules->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(telepules->quMaster->recordCount(), 1);
    telepules->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);

    // A street: its kind ("utca", "tér"...) is a list of its own that ships empty and that no
    // entry of this program maintains, so the clerk's day stops here.
    auto *utca = open<TfrmUtca>(*w, "aCimUtca", QStringLiteral("Közterület"));
    ASSERT_NE(utca, nullptr);
    click(utca, utca->aInsertDS);
    ASSERT_EQ(utca->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(utca->lucbJelleg->count(), 0);
    click(utca, utca->aCancelDS);
    utca->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

TEST_P(WelfareDayTest, TheUsersKindsAndALegalTitleWithItsCalculationMode)
{
    ScriptedMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(firstAdministrator());
    auto w = login();
    ASSERT_FALSE(w->Terminated());

    // Before any link the catalogue lists no kind and says where kinds are linked.
    {
        auto *jogcim = open<TfrmJogcim2>(*w, "aJogcim", QStringLiteral("Támogatás / jogcím"));
        ASSERT_NE(jogcim, nullptr);
        EXPECT_TRUE(jogcim->quMaster->isEmpty());
        EXPECT_TRUE(jogcim->plemptyMaster->isVisibleTo(jogcim));
        EXPECT_TRUE(jogcim->plemptyMaster->text().contains(QStringLiteral("Felhasználó / Támogatás ablakban")));
        jogcim->Close();
        ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    }

    // The administrator takes every kind of the program.
    {
        auto *kapcs = open<TfrmEllformaUserKapcs>(*w, "aEllFormaUserKapcs", QStringLiteral("Felhasználó/Támogatás"));
        ASSERT_NE(kapcs, nullptr);
        EXPECT_EQ(kapcs->windowTitle(), QStringLiteral("Felhasználó / Támogatás"));
        EXPECT_EQ(kapcs->quMaster->fieldByName(QStringLiteral("TeljesNev"))->asString(), TeljesNev);
        ScriptedMessageBoxes igen({IDYES});
        click(kapcs, kapcs->aMindetHozzarendel);
        EXPECT_EQ(shownTexts(igen),
                  QStringList{QStringLiteral("Valóban hozzá szeretné rendelni az összes támogatást a felhasználóhoz?")});
        EXPECT_GT(kapcs->quDetail->recordCount(), 10);
        kapcs->Close();
        ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    }

    // A regular legal title of the settlement support, its amount typed by hand.
    auto *jogcim = open<TfrmJogcim2>(*w, "aJogcim", QStringLiteral("Támogatás / jogcím"));
    ASSERT_NE(jogcim, nullptr);
    EXPECT_FALSE(jogcim->plemptyMaster->isVisibleTo(jogcim));
    jogcim->dbgMaster->setFocus();
    QTest::keyClick(jogcim->dbgMaster, Qt::Key_Home);
    for (int i = 0; i < jogcim->quMaster->recordCount()
                    && jogcim->quMaster->fieldByName(QStringLiteral("EllFormaID"))->asInteger() != 2223;
         ++i)
        QTest::keyClick(jogcim->dbgMaster, Qt::Key_Down);
    ASSERT_EQ(jogcim->quMaster->fieldByName(QStringLiteral("EllFormaID"))->asInteger(), 2223);
    click(jogcim, jogcim->aInsertDetailDS);
    ASSERT_EQ(jogcim->quDetail->state(), DatasetState::Insert);
    type(jogcim->edJogcim, QStringLiteral("Havi települési támogatás"));
    ASSERT_NO_FATAL_FAILURE(pick(jogcim->cbFolyositas, QStringLiteral("Rendszeres")));
    EXPECT_TRUE(itemTexts(jogcim->lucbSzamolasMod).contains(QStringLiteral("Kézzel beírt fix összeg")));
    ASSERT_NO_FATAL_FAILURE(pick(jogcim->lucbSzamolasMod, QStringLiteral("Kézzel beírt fix összeg")));
    click(jogcim, jogcim->aPostDetailDS);
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownTexts(boxes).join(u'|').toStdString();
    EXPECT_EQ(jogcim->quDetail->state(), DatasetState::Browse);
    EXPECT_EQ(jogcim->quDetail->fieldByName(QStringLiteral("Jogcim"))->asString(),
              QStringLiteral("Havi települési támogatás"));
    // The title's dated amount, the application, the grant, the month's items, the decision letter
    // and the client list's export follow once the address steps above can be completed.
    jogcim->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

KALVORA_DB_TEST_SUITE(WelfareDayTest);
