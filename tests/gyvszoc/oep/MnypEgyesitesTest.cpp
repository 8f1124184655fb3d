// The pension-fund merge: the clients move to the official fund and the old fund goes, in one
// step; the log block with the catalogue's field list on both engines, appended after one empty
// line; the dialog's buttons and keys.

#include "tests/gyvszoc/oep/OEPTestSupport.h"
#include "tests/support/TestGrid.h"

#include "welfare/ui/insurance/MnypEgyesites.h"
#include "welfare/model/insurance/MnypEgyesitesService.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/files/CodePage.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestWait.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

// Checks the merge of one pension fund into another, first through the service and then through
// the dialog that drives it. SetUp leaves one official fund with one client, an old fund with
// three clients and a second old fund with none, and the expected counts start from there. The
// service moves the clients, deletes the fund and returns the log block as a list of lines; the
// dialog writes that block to the log file, where the last tests look for it.
class MnypEgyesitesTest : public OEPFajlTest {
protected:
    void SetUp() override
    {
        OEPFajlTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The three funds have the same order by id and by name, and the expected log block lists
        // them in that order.
        m_hivatalos = penztar(QStringLiteral("Hivatalos Pénztár"), QStringLiteral("1234"), 1);
        m_regi = penztar(QStringLiteral("Régi Pénztár"), QStringLiteral("0099"), 0);
        m_ures = penztar(QStringLiteral("Üres Pénztár"), QStringLiteral("0098"), 0);
        for (const char *nev : {"Alma Anna", "Bodza Béla", "Cseresznye Cili"})
            m_ugyfelek << ugyfel(QString::fromUtf8(nev), m_regi);
        // A client who is already in the official fund. The merge has to leave this one out of the
        // log block, yet it counts among the four clients found there afterwards.
        ugyfel(QStringLiteral("Dió Dénes"), m_hivatalos);
    }

    // A besorolt value of 1 marks a fund of the official list, and 0 one that is still to be
    // merged.
    int penztar(const QString &nev, const QString &kod, int besorolt)
    {
        exec(QStringLiteral("INSERT INTO SzeMaganNyugdijP (megnevezes, pt_kod, besorolt) VALUES (?, ?, ?)"),
             {nev, kod, besorolt});
        return value(QStringLiteral("SELECT MAX(id) FROM SzeMaganNyugdijP")).toInt();
    }
    int ugyfel(const QString &nev, int penztarId)
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, MaganNyugdijPID) VALUES (?, ?)"), {nev, penztarId});
        return value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    }

    int m_hivatalos = 0, m_regi = 0, m_ures = 0;
    QList<int> m_ugyfelek;
};

TEST_P(MnypEgyesitesTest, AFundRecordedInTheRegisterBelongsToTheOfficialList)
{
    // The insert leaves out besorolt, so the column's default decides. It must be 1: the count of
    // funds still to be merged stays at the two from SetUp.
    exec(QStringLiteral("INSERT INTO SzeMaganNyugdijP (megnevezes, pt_kod) VALUES ('Új', '0001')"));
    EXPECT_EQ(value(QStringLiteral("SELECT besorolt FROM SzeMaganNyugdijP WHERE megnevezes = 'Új'")).toInt(), 1);
    EXPECT_EQ(MnypEgyesitesService(conn()).Besorolatlan(), 2);
}

TEST_P(MnypEgyesitesTest, MergingMovesTheClientsDeletesTheFundAndLogsTheStateBefore)
{
    // A fixed time with one-digit parts, so that the heading can be compared exactly and shows the
    // leading zeros in "09:05:07".
    const QDateTime most(QDate(2025, 3, 14), QTime(9, 5, 7));
    const QStringList blokk = MnypEgyesitesService(conn()).Egyesites(m_regi, m_hivatalos, most);

    // The three clients moved and the one who was there before.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfel WHERE MaganNyugdijPID = ?"), {m_hivatalos}).toInt(),
              4);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzeMaganNyugdijP WHERE id = ?"), {m_regi}).toInt(), 0);
    EXPECT_EQ(MnypEgyesitesService(conn()).Besorolatlan(), 1);

    const QString csillag(38, u'*');
    const auto n = [](int v) { return QString::number(v); };
    // The block records the state before the merge: the old fund is still listed and the clients
    // still carry its id. The two statements that were run come last, with their ids filled in.
    // The first two dashed lines are as long as their headings, 29 and 40 characters, but the
    // third has 70 under a heading of 67, so the lengths cannot be worked out from the texts.
    const QStringList vart{
        csillag,
        QStringLiteral("Besorolás dátuma: 2025.03.14 09:05:07"),
        csillag,
        QString(),
        QStringLiteral("Mezőlista (SzeMaganNyugdijP):"),
        QString(29, u'-'),
        QStringLiteral("id"),
        QStringLiteral("megnevezes"),
        QStringLiteral("pt_kod"),
        QStringLiteral("besorolt"),
        QString(),
        QStringLiteral("Magánnyugdíjpénztárak (besorolás előtt):"),
        QString(40, u'-'),
        n(m_hivatalos) + QStringLiteral(" - Hivatalos Pénztár - 1234 - 1"),
        n(m_regi) + QStringLiteral(" - Régi Pénztár - 0099 - 0"),
        n(m_ures) + QStringLiteral(" - Üres Pénztár - 0098 - 0"),
        QString(),
        QStringLiteral("Frissítésre kiválasztott ügyfelek (ID, UgyfelNev, MaganNyugdijPID):"),
        QString(70, u'-'),
        n(m_ugyfelek[0]) + QStringLiteral(" - Alma Anna - ") + n(m_regi),
        n(m_ugyfelek[1]) + QStringLiteral(" - Bodza Béla - ") + n(m_regi),
        n(m_ugyfelek[2]) + QStringLiteral(" - Cseresznye Cili - ") + n(m_regi),
        QStringLiteral("update SzeUgyfel set MaganNyugdijPID=%1 where MaganNyugdijPID=%2").arg(m_hivatalos).arg(m_regi),
        QStringLiteral("delete from SzeMaganNyugdijP where id=%1").arg(m_regi)};
    EXPECT_EQ(blokk, vart);
}

TEST_P(MnypEgyesitesTest, AFailingMergeChangesNothing)
{
    // The clients' fund key refers to the funds: a fund that does not exist cannot take them.
    EXPECT_THROW(MnypEgyesitesService(conn()).Egyesites(m_regi, 999999, QDateTime::currentDateTime()), DatasetError);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfel WHERE MaganNyugdijPID = ?"), {m_regi}).toInt(), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzeMaganNyugdijP WHERE id = ?"), {m_regi}).toInt(), 1);
}

TEST_P(MnypEgyesitesTest, TheDialogMergesUntilOnlyOkIsLeftAndAppendsEachBlockToTheLog)
{
    const QString log = MnypEgyesitesService::LogFileName();
    // Has to come before the removal: if the log were outside the test's folder, the assertion
    // would end the test before a real log was deleted.
    ASSERT_TRUE(log.startsWith(path(QStringLiteral("data"))));
    QFile::remove(log);
    FormPtr<TFRM_MnypEgyesites> w(CreateForm<TFRM_MnypEgyesites>(nullptr, m_admin));
    w->Show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("OEP jelentés - Magánnyugdíjpénztár egyesítés"));
    EXPECT_EQ(w->qBesorolatlan->recordCount(), 2);
    EXPECT_EQ(w->qHivatalos->recordCount(), 1);
    EXPECT_TRUE(w->btnEgyesites->isEnabled());
    EXPECT_TRUE(w->btnKilepes->isEnabled());
    EXPECT_FALSE(w->btnOK->isEnabled());

    // By name: "Régi" first, then "Üres".
    ASSERT_TRUE(chooseRowByKeys(w->DBGrid1, w->qBesorolatlan, QStringLiteral("id"), m_regi));
    w->btnEgyesites->click();
    EXPECT_EQ(w->qBesorolatlan->recordCount(), 1);
    const QString elso = cp1250Szoveg(log);
    EXPECT_TRUE(elso.startsWith(QString(38, u'*') + QStringLiteral("\r\nBesorolás dátuma: ")));
    EXPECT_TRUE(elso.endsWith(QStringLiteral("delete from SzeMaganNyugdijP where id=%1\r\n").arg(m_regi)));
    EXPECT_TRUE(w->btnEgyesites->isEnabled());

    // A fund no client uses: an empty client block; the log keeps the first block.
    w->btnEgyesites->click();
    const QString mindketto = cp1250Szoveg(log);
    // The first block must still be there unchanged at the start of the file, followed by one
    // empty line and the next row of stars.
    ASSERT_TRUE(mindketto.startsWith(elso + QStringLiteral("\r\n") + QString(38, u'*')));
    // The dashes are followed directly by the update statement, which shows that no client was
    // listed. The statement is logged even though it had no client to move.
    EXPECT_TRUE(mindketto.contains(QString(70, u'-') + QStringLiteral("\r\nupdate SzeUgyfel set MaganNyugdijPID=%1 "
                                                                       "where MaganNyugdijPID=%2\r\n")
                                                           .arg(m_hivatalos)
                                                           .arg(m_ures)));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzeMaganNyugdijP")).toInt(), 1);
    // With no fund left to merge, neither merging nor leaving is offered and only OK remains.
    EXPECT_EQ(w->qBesorolatlan->recordCount(), 0);
    EXPECT_FALSE(w->btnEgyesites->isEnabled());
    EXPECT_FALSE(w->btnKilepes->isEnabled());
    EXPECT_TRUE(w->btnOK->isEnabled());
}

TEST_P(MnypEgyesitesTest, EscCancelsAndF12EndsWithOkWhateverTheButtons)
{
    for (const auto &[key, result] : {std::pair{Qt::Key_Escape, IDCANCEL}, std::pair{Qt::Key_F12, IDOK}}) {
        const Qt::Key billentyu = key;
        FormPtr<TFRM_MnypEgyesites> w(CreateForm<TFRM_MnypEgyesites>(nullptr, m_admin));
        w->Show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        EXPECT_FALSE(w->btnOK->isEnabled());
        // The key goes to the grid and not to the dialog, so the dialog has to catch it while a
        // child has the keyboard. F12 must give IDOK even though the OK button was just seen to be
        // disabled.
        QTest::keyClick(w->DBGrid1, billentyu);
        EXPECT_EQ(w->ModalResult(), result);
    }
}

KALVORA_DB_TEST_SUITE(MnypEgyesitesTest);
