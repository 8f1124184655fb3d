// "OEP Jelentés" and "APEH 07T1010 jelentés" of the welfare main window: every user sees them;
// funds waiting for their merge bring the merge dialog first and the report opens only after
// its OK; with none the report opens at once; the tax-authority export opens on its own
// connection and closes after its question.

#include "tests/common/administration/AdminTestSupport.h"

#include "welfare/ui/insurance/APEHExport.h"
#include "welfare/ui/insurance/MnypEgyesites.h"
#include "welfare/ui/insurance/OEPJelentes.h"
#include "welfare/model/insurance/OEPJelentesService.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/WindowHost.h"
#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestText.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

using namespace admintest;

namespace {

// Answers every modal window while it lives: notes its class and lets answer close it.
class ModalAnswers {
public:
    // Polling works because the tests block inside trigger() while a modal window runs its own
    // event loop, and the timer keeps firing there. So the object must exist before trigger() is
    // called.
    explicit ModalAnswers(std::function<void(QWidget &)> answer)
        : m_answer(std::move(answer))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // A form may sit inside a ModalFrame; unwrapping it lets the class name and the casts
            // in the answers see the form itself.
            if (auto *frame = qobject_cast<ModalFrame *>(modal))
                modal = frame->content();
            // A window that stays on top over several ticks is noted and answered once, not every
            // 10 ms.
            if (!modal || modal == m_last)
                return;
            // Recorded before the answer runs, because the answer may close the window.
            m_last = modal;
            shown << QString::fromLatin1(modal->metaObject()->className());
            m_answer(*modal);
        });
        m_timer.start();
    }
    QStringList shown;

private:
    std::function<void(QWidget &)> m_answer;
    QTimer m_timer;
    // QPointer turns null when the window is destroyed, so a later window that reuses the address
    // still counts as new.
    QPointer<QWidget> m_last;
};

} // namespace

class OEPEntryTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        // A skip or fatal failure in the base SetUp() only leaves that function, so it has to be
        // tested again here.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerOEPRoutines();
        m_savedData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", path(str("data")).toUtf8());
    }
    void TearDown() override
    {
        // A null value means the variable was not set, so it is removed rather than set to an
        // empty string.
        if (m_savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedData);
        AdministratorDbTest::TearDown();
    }
    FormPtr<TfrmMainSomarin> create()
    {
        // The user must exist before the window is created, since the /U and /P arguments carry
        // this same name and password.
        addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
        SetMainProgramArguments({str("somarin"), str("/Ukiss"), str("/PJelszo-1")});
        return FormPtr<TfrmMainSomarin>(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    }
    // A row with besorolt 0 brings up the merge dialog; a row with 1 is already settled. All rows
    // share pt_kod '0001'.
    void penztar(const QString &nev, int besorolt)
    {
        exec(str("INSERT INTO SzeMaganNyugdijP (megnevezes, pt_kod, besorolt) VALUES (?, '0001', ?)"), {nev, besorolt});
    }

    QByteArray m_savedData;
};

TEST_P(OEPEntryTest, WithNoFundToMergeTheReportOpensAtOnce)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aOEP"));
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), str("OEP Jelentés"));
    ModalAnswers answers([](QWidget &m) {
        if (auto *r = qobject_cast<TFrm_OEPJelentes *>(&m)) {
            EXPECT_EQ(r->edJelTip->text(), str("09"));
            r->Close();
        }
    });
    entry->trigger();
    // Comparing the whole list also proves that no merge dialog came first.
    EXPECT_EQ(answers.shown, QStringList{str("TFrm_OEPJelentes")});
}

TEST_P(OEPEntryTest, TheMergeDialogGatesTheReport)
{
    penztar(str("Hivatalos"), 1);
    penztar(str("Régi"), 0);
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    {
        // Leaving the merge: no report.
        ModalAnswers answers([](QWidget &m) {
            // The second branch closes a report that opens wrongly, so trigger() returns and the
            // list comparison fails instead of the test hanging.
            if (auto *d = qobject_cast<TFRM_MnypEgyesites *>(&m))
                d->btnKilepes->click();
            else if (auto *f = qobject_cast<TfrmBase *>(&m))
                f->Close();
        });
        w->entry(str("aOEP"))->trigger();
        // Leaving has merged nothing, so the same row brings the dialog up again in the second
        // round. The block ends this watcher before the next one starts.
        EXPECT_EQ(answers.shown, QStringList{str("TFRM_MnypEgyesites")});
    }
    // Merged and confirmed: the report follows.
    ModalAnswers answers([](QWidget &m) {
        if (auto *d = qobject_cast<TFRM_MnypEgyesites *>(&m)) {
            d->btnEgyesites->click();
            // click() does nothing on a disabled button, so the dialog would stay open if the
            // merge had not enabled OK.
            EXPECT_TRUE(d->btnOK->isEnabled());
            d->btnOK->click();
        } else if (auto *f = qobject_cast<TfrmBase *>(&m)) {
            f->Close();
        }
    });
    w->entry(str("aOEP"))->trigger();
    EXPECT_EQ(answers.shown, (QStringList{str("TFRM_MnypEgyesites"), str("TFrm_OEPJelentes")}));
    // Goes from one row, "Régi", to none.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM SzeMaganNyugdijP WHERE besorolt = 0")).toInt(), 0);
}

TEST_P(OEPEntryTest, AFailingCountLetsTheReportOpen)
{
    // With a working count this row would bring up the merge dialog, so a report opening directly
    // shows the failure path.
    penztar(str("Régi"), 0);
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    // The count cannot run without the column.
    exec(str("ALTER TABLE SzeMaganNyugdijP DROP COLUMN besorolt"));
    ModalAnswers answers([](QWidget &m) {
        if (auto *f = qobject_cast<TfrmBase *>(&m))
            f->Close();
    });
    w->entry(str("aOEP"))->trigger();
    EXPECT_EQ(answers.shown, QStringList{str("TFrm_OEPJelentes")});
}

TEST_P(OEPEntryTest, TheTaxAuthorityExportOpensOnItsOwnConnection)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aAPEH07T1010"));
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), str("APEH 07T1010 jelentés"));
    // Taken once the main window is up, so connections it already holds are part of the baseline.
    const QStringList before = QSqlDatabase::connectionNames();
    ScriptedMessageBoxes boxes({IDYES});
    bool connected = false;
    ModalAnswers answers([&connected, &before](QWidget &m) {
        if (auto *a = qobject_cast<TFrm_APEHExport *>(&m)) {
            EXPECT_EQ(a->windowTitle(), str("APEH Export"));
            // Must be measured while the form is open: with one connection before, two are
            // expected here.
            connected = QSqlDatabase::connectionNames().size() == before.size() + 1;
            a->btnBezaras->click();
        }
    });
    entry->trigger();
    EXPECT_EQ(answers.shown, QStringList{str("TFrm_APEHExport")});
    EXPECT_TRUE(connected);
    // Fatal on mismatch, because at(0) below needs an element.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, str("Biztosan kilép?"));
    // The module's connection is gone with it.
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
}

KALVORA_DB_TEST_SUITE(OEPEntryTest);
