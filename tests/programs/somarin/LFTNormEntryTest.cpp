// "Normatív lakásfenntartási listázása" of the welfare main window: every user sees it; it opens
// the listing window modally and frees it after "Bezárás".

#include "tests/common/administration/AdminTestSupport.h"

#include "common/model/base/SessionToken.h"
#include "welfare/ui/statistics/LFTNorm.h"
#include "programs/somarin/MainSomarin.h"
#include "tests/support/TestText.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace admintest;

// The fixture holds a session token while a case runs. The token is a global, so TearDown() has to
// put back an empty one for the next case.
class LFTNormEntryTest : public AdministratorDbTest {
protected:
    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        // After a skip or a fatal failure in the base SetUp() the connection may not be usable, so
        // no token is taken.
        if (IsSkipped() || HasFatalFailure())
            return;
        QSqlDatabase c = conn();
        currentSessionToken() = SessionToken::take(c);
    }
    void TearDown() override
    {
        // Releasing the token needs the database, so it has to happen before the base TearDown()
        // and only over an open connection.
        if (DataModule1 && conn().isOpen()) {
            QSqlDatabase c = conn();
            currentSessionToken().release(c);
        }
        currentSessionToken() = SessionToken();
        AdministratorDbTest::TearDown();
    }
};

TEST_P(LFTNormEntryTest, EntryOpensTheListingWindowModally)
{
    addUser(str("kiss"), str("Jelszo-1"), str("Kiss Anna"), QDateTime::currentDateTime().addYears(1));
    SetMainProgramArguments({str("somarin"), str("/Ukiss"), str("/PJelszo-1")});
    FormPtr<TfrmMainSomarin> w(CreateForm<TfrmMainSomarin>(nullptr, somarinActionTable()));
    ASSERT_FALSE(w->Terminated());
    QAction *entry = w->entry(str("aLFTNormativ"));
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), str("Normatív lakásfenntartási listázása"));

    QStringList shown;
    QPointer<TfLFTNorm> seen;
    // trigger() blocks until the modal window closes, so the timer finds the window and clicks its
    // button from inside the modal event loop.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *d = qobject_cast<TfLFTNorm *>(QApplication::activeModalWidget());
        // A later tick may still meet the same window, and this keeps the title from being
        // recorded twice.
        if (!d || d == seen)
            return;
        seen = d;
        shown << d->windowTitle();
        d->btnBezaras->click();
    });
    poll.start();
    entry->trigger();
    poll.stop();
    EXPECT_EQ(shown, QStringList{str("Normatív lakásfenntartási listázása")});
    EXPECT_TRUE(seen.isNull()) << "freed when it closed";
}
KALVORA_DB_TEST_SUITE(LFTNormEntryTest);
