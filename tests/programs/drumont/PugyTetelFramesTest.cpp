// The item detail frames on the payment items' fixture: the split rows follow the item the
// owner's list stands on (moved by the arrow keys), the supplements open on an item (none: an
// empty, open grid), and a statement that fails is logged with its SQL, shown in the program's
// words, and leaves the frame closed.

#include "tests/programs/drumont/DrumontTestSupport.h"

#include "common/model/base/ErrorLog.h"
#include "payments/ui/items/PugyTetelFrames.h"
#include "platform/data/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "tests/payments/PugyFixture.h"

#include <QFile>
#include <QVBoxLayout>

namespace {

// The captions of a grid's columns.
QStringList captions(const DBGrid *grid)
{
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        out << grid->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// The shown rows of a grid, the cells joined by "|".
QStringList rows(const DBGrid *grid)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            cells << grid->model()->index(r, c).data().toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QString logText()
{
    QFile f(ErrorLogFileName());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class PugyTetelFramesTest : public DrumontDbTest, protected PugyFixture {
protected:
    void SetUp() override
    {
        DrumontDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        buildPugyFixture(conn());
        levonasok();
    }
};

TEST_P(PugyTetelFramesTest, TheSplitRowsFollowTheItemTheOwnersListStandsOn)
{
    const int okt = tetel(QDate(2025, 10, 1), 50000);
    const int aug = tetel(QDate(2025, 8, 1), 50000);
    // The owner: a list of the items with the frame under it.
    QWidget owner;
    auto *layout = new QVBoxLayout(&owner);
    Dataset tetelek;
    tetelek.setConnectionName(TDataModule1::adbOmniraName);
    tetelek.setSql(QStringLiteral("SELECT PugyID FROM PugyPenzugy WHERE PugyID IN (%1, %2) ORDER BY EsedekesDatum DESC")
                       .arg(okt)
                       .arg(aug));
    DataSource forras(&tetelek);
    auto *lista = new DBGrid(&owner);
    lista->setDataSource(&forras);
    layout->addWidget(lista);
    auto *frame = new TFrameLevonasok(&owner);
    layout->addWidget(frame);
    owner.show(); // no control: the test's host window stands for the program's window that holds the frame
    tetelek.open();
    frame->SetDataSource(&forras);
    frame->Open(m_admin);

    ASSERT_TRUE(frame->IsActiveQuery());
    EXPECT_EQ(captions(frame->dbgSelGrid1),
              (QStringList{str("Összeg felvételére jogosult"), str("Jogcím"), str("Összeg"), str("Pénznem")}));
    EXPECT_EQ(frame->qSelect->fieldByName(QStringLiteral("Megjegyzes"))->displayLabel(), str("Megjegyzés"));
    EXPECT_EQ(frame->qSelect->recordCount(), 3);
    QStringList cimzettek;
    for (frame->qSelect->first(); !frame->qSelect->eof(); frame->qSelect->next())
        cimzettek << frame->qSelect->fieldByName(QStringLiteral("CimzettNev"))->asString() + QLatin1Char(' ')
                + frame->qSelect->fieldByName(QStringLiteral("BontasJogcim"))->asString() + QLatin1Char(' ')
                + frame->qSelect->fieldByName(QStringLiteral("Osszeg"))->asCurrency().toPlainString(0)
                + QLatin1Char(' ') + frame->qSelect->fieldByName(QStringLiteral("Penznem"))->asString();
    EXPECT_EQ(cimzettek,
              (QStringList{str("Vízmű Zrt. Lakbér 6000 HUF"), str("Nagy Anna Tartásdíj 4000 HUF"),
                           str("Kiss Béla Ügyfélnek 40000 HUF")}));

    // The owner's list moves to August: the payee alone.
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down);
    ASSERT_EQ(tetelek.fieldByName(QStringLiteral("PugyID"))->asInteger(), aug);
    EXPECT_EQ(frame->PugyID().toInt(), aug);
    EXPECT_EQ(rows(frame->dbgSelGrid1).size(), 1);
    EXPECT_EQ(frame->qSelect->fieldByName(QStringLiteral("CimzettNev"))->asString(), str("Kiss Béla"));
    QTest::keyClick(lista, Qt::Key_Up);
    EXPECT_EQ(frame->qSelect->recordCount(), 3);
}

TEST_P(PugyTetelFramesTest, TheSupplementsOpenOnAnItemAndAnItemWithoutThemGivesAnEmptyOpenGrid)
{
    const int okt = tetel(QDate(2025, 10, 1), 50000);
    const int szept = tetel(QDate(2025, 9, 1), 50000);
    exec(QStringLiteral("UPDATE PugyPenzugy SET Kiegeszites = 1, Kiegeszitesosszege = ? WHERE PugyID = ?"),
         {money(1500), okt});
    Tframekiegeszitesek frame;
    frame.Open(m_admin);
    OpenKiegeszitesek(&frame, okt);
    ASSERT_TRUE(frame.IsActiveQuery());
    EXPECT_EQ(captions(frame.dbgSelGrid1), (QStringList{str("Kiegészítés összege pénzben"), str("Pénznem")}));
    EXPECT_EQ(frame.qSelect->recordCount(), 1);
    EXPECT_EQ(frame.qSelect->fieldByName(QStringLiteral("Kiegeszitesosszege"))->asCurrency(), Currency::fromInt(1500));
    EXPECT_FALSE(frame.qSelect->fieldByName(QStringLiteral("EsedekesDatum"))->isVisible());

    OpenKiegeszitesek(&frame, szept);
    EXPECT_TRUE(frame.IsActiveQuery());
    EXPECT_TRUE(frame.IsEmpty());
    EXPECT_EQ(frame.qSelect->recordCount(), 0);
}

TEST_P(PugyTetelFramesTest, AFailingStatementIsLoggedWithItsSqlAndShownAndTheFrameStaysClosed)
{
    const int okt = tetel(QDate(2025, 10, 1), 50000);
    Tframekiegeszitesek frame;
    frame.Open(m_admin);
    // A database whose view is gone.
    exec(QStringLiteral("DROP VIEW PugyKiegeszitesView"));
    const QString elotte = logText();
    ScriptedMessageBoxes boxes;
    OpenKiegeszitesek(&frame, okt);
    EXPECT_FALSE(frame.IsActiveQuery());
    const QString uj = logText().mid(elotte.size());
    // The log is the executable's: other test processes running beside this one add their lines.
    QStringList sorok = uj.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts)
                            .filter(str(" SQl:SELECT K.Kiegeszitesosszege"));
    ASSERT_GE(sorok.size(), 1) << uj.toStdString();
    EXPECT_TRUE(sorok[0].startsWith(str("Dátum: "))) << sorok[0].toStdString();
    EXPECT_TRUE(sorok[0].contains(str(", Hiba: '"))) << sorok[0].toStdString();
    EXPECT_TRUE(sorok[0].contains(str(" SQl:SELECT K.Kiegeszitesosszege"))) << sorok[0].toStdString();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].icon, MB_ICONHAND);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(str("Hibás adatbázis művelet.")))
        << boxes.shown()[0].text.toStdString();
}

KALVORA_DB_TEST_SUITE(PugyTetelFramesTest);
