// The debt-settlement frame and the holiday-meal frame, driven as the application window will
// drive them, inside a small host window: what is stored, when, in whose transaction, the
// earlier applications offered, the instalment end, the school years and the owner's key.

#include "tests/gyvszoc/KodlistaTestSupport.h"
#include "tests/support/TestFields.h"

#include "welfare/model/grants/AdossagRendService.h"
#include "welfare/ui/grants/FrFrameSzunEtk.h"
#include "welfare/ui/grants/FrameAdossagRend.h"
#include "platform/core/Currency.h"
#include "platform/data/SqlRun.h"
#include "platform/ui/DBControls.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace admintest;

class KeretekTest : public KodlistaTest {
protected:
    void SetUp() override
    {
        KodlistaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Ügyintéző', 1)"));
        m_dolgozo = value(QStringLiteral("SELECT MAX(DolgozoID) FROM Dolgozo")).toInt();
        host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(host.get());
        adossag = new TFrameAdossagRend(host.get());
        szunEtk = new TfrFrameSzunEtk(host.get());
        layout->addWidget(adossag);
        layout->addWidget(szunEtk);
        host->show();
    }
    void TearDown() override
    {
        host.reset();
        KodlistaTest::TearDown();
    }

    int addUgyfel(const QString &nev)
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev) VALUES (?)"), {nev});
        return value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
    }

    int addKerelem(int ugyfel, int forma)
    {
        const QVariant most = Dialect::of(conn()).dateTimeToSql(QDateTime::currentDateTime());
        exec(QStringLiteral("INSERT INTO EllKerelem (ModulID, UgyfelID, BeadasDatuma, Ugyiratszam, EllFormaID, Allapot,"
                            " AllapotDatum, UgyintezoID) VALUES (14, ?, ?, ?, ?, 'F', ?, ?)"),
             {ugyfel, most,
              QStringLiteral("SZ/%1").arg(value(QStringLiteral("SELECT COUNT(*) + 1 FROM EllKerelem")).toInt()), forma,
              most, m_dolgozo});
        return value(QStringLiteral("SELECT MAX(KerelemID) FROM EllKerelem")).toInt();
    }

    int storedRows(int kerelem)
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM EllFelvetelAdosRendPlus WHERE KerelemID = ?"), {kerelem})
            .toInt();
    }

    Field *field(const char *name) const { return adossag->cdsAdossag->fieldByName(QString::fromLatin1(name)); }
    // Gives a debt field its value by the frame's control.
    void enter(const char *name, const QVariant &v)
    {
        ASSERT_TRUE(enterField(adossag->cdsAdossag, QString::fromLatin1(name), v)) << name;
    }

    static QStringList numbers(Dataset *ds)
    {
        QStringList out = column(ds, QStringLiteral("Ugyiratszam"));
        out.sort();
        return out;
    }

    std::unique_ptr<QWidget> host;
    TFrameAdossagRend *adossag = nullptr;
    TfrFrameSzunEtk *szunEtk = nullptr;
    Dataset jogiSzemelyek;
    int m_dolgozo = 0;
};

using KeretekOnBothEnginesTest = KeretekTest;

TEST(AdossagRendServiceTest, TheInstalmentEndClipsToTheMonthsEnd)
{
    const auto at = [](int y, int m, int d) { return QVariant(QDateTime(QDate(y, m, d), QTime(0, 0))); };
    struct Case {
        QVariant start;
        const char *honapok;
        QVariant vege;
    };
    const Case cases[] = {
        {at(2017, 1, 31), "2", at(2017, 2, 28)},
        {at(2016, 1, 15), "12", at(2016, 12, 15)},
        {at(2016, 1, 31), " 2 ", at(2016, 2, 29)},
        {at(2016, 3, 10), "1", at(2016, 3, 10)},
        {at(2016, 1, 15), "x", QVariant()},
        {at(2016, 1, 15), "", QVariant()},
        {QVariant(), "3", QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start.toString().toStdString() + " + " + c.honapok);
        EXPECT_EQ(AdossagRendService::ReszletfizetesVege(c.start, QString::fromLatin1(c.honapok)), c.vege);
    }
    QVariantMap adat{{QStringLiteral("Keletkezes"), at(2016, 1, 1)}, {QStringLiteral("KerelemID"), 5}};
    EXPECT_TRUE(AdossagRendService::Ures(adat));
    adat[QStringLiteral("ReszlFizHonapok")] = 3;
    EXPECT_FALSE(AdossagRendService::Ures(adat));
}

TEST_P(KeretekOnBothEnginesTest, DebtDataAreStoredInTheOwnersTransactionOnlyWhenChanged)
{
    const int ugyfel = addUgyfel(QStringLiteral("Kiss Anna"));
    const int kerelem = addKerelem(ugyfel, 5033);
    adossag->Open(&jogiSzemelyek, m_admin);

    // A new application: the owner's save rolled back takes the frame's row with it.
    adossag->Insert();
    ASSERT_TRUE(adossag->cdsAdossag->isEditing());
    enter("Keletkezes", QDate(2016, 5, 1));
    runInTransaction(conn(), [&] { adossag->Post(false, kerelem, 0); }); // the arising date alone keeps nothing
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM EllFelvetelAdosRendPlus")).toInt(), 0);

    adossag->Insert();
    enter("Adossag", 150000);
    EXPECT_THROW(runInTransaction(conn(),
                                  [&] {
                                      adossag->Post(false, kerelem, 0);
                                      throw DatasetError(QStringLiteral("a tulajdonos mentése nem sikerült"));
                                  }),
                 DatasetError);
    EXPECT_EQ(storedRows(kerelem), 0);
    adossag->Insert();
    enter("Adossag", 150000);
    runInTransaction(conn(), [&] { adossag->Post(false, kerelem, 0); });
    EXPECT_EQ(storedRows(kerelem), 1);
    EXPECT_TRUE(value(QStringLiteral("SELECT FelvetelID FROM EllFelvetelAdosRendPlus WHERE KerelemID = ?"), {kerelem})
                    .isNull());

    // An edit that touched no debt field writes nothing (a change made meanwhile stays).
    adossag->Edit(kerelem, 0, ugyfel);
    EXPECT_EQ(field("Adossag")->asCurrency(), Currency::fromInt(150000));
    exec(QStringLiteral("UPDATE EllFelvetelAdosRendPlus SET ReszlFizHonapok = 7 WHERE KerelemID = ?"), {kerelem});
    runInTransaction(conn(), [&] { adossag->Post(true, kerelem, 0); });
    EXPECT_EQ(
        value(QStringLiteral("SELECT ReszlFizHonapok FROM EllFelvetelAdosRendPlus WHERE KerelemID = ?"), {kerelem})
            .toInt(),
        7);

    // Every field emptied but the arising date: the stored row goes, by its own key.
    const int masik = addKerelem(ugyfel, 5035);
    exec(QStringLiteral("INSERT INTO EllFelvetelAdosRendPlus (KerelemID, ReszlFizHonapok) VALUES (?, 2)"), {masik});
    adossag->Edit(kerelem, 0, ugyfel);
    for (const char *name : {"Adossag", "ReszlFizHonapok"})
        enter(name, QVariant());
    enter("Keletkezes", QDate(2016, 5, 1));
    runInTransaction(conn(), [&] { adossag->Post(true, kerelem, 0); });
    EXPECT_EQ(storedRows(kerelem), 0);
    EXPECT_EQ(storedRows(masik), 1);

    // An application without a stored row gets one when its data are filled in an edit.
    adossag->Edit(kerelem, 0, ugyfel);
    enter("Onresz", 20000);
    runInTransaction(conn(), [&] { adossag->Post(true, kerelem, 0); });
    EXPECT_EQ(storedRows(kerelem), 1);
    adossag->Refresh(kerelem, 0, ugyfel);
    EXPECT_EQ(field("Onresz")->asCurrency(), Currency::fromInt(20000));
    EXPECT_FALSE(adossag->cdsAdossag->isEditing());
}

TEST_P(KeretekOnBothEnginesTest, EarlierApplicationsAreTheClientsDebtOnesWithASmallerId)
{
    const int ugyfel = addUgyfel(QStringLiteral("Kiss Anna"));
    const int masik = addUgyfel(QStringLiteral("Nagy Béla"));
    const int k1 = addKerelem(ugyfel, 5033);
    addKerelem(ugyfel, 5001);
    const int k3 = addKerelem(ugyfel, 5035);
    addKerelem(masik, 5033);
    const int k5 = addKerelem(ugyfel, 5033);
    adossag->Open(&jogiSzemelyek, m_admin);
    const auto szam = [&](int k) {
        return value(QStringLiteral("SELECT Ugyiratszam FROM EllKerelem WHERE KerelemID = ?"), {k}).toString();
    };

    adossag->Insert();
    adossag->ChangeElozoKerelemDataSet(ugyfel);
    EXPECT_EQ(numbers(adossag->qElozoKerelem), (QStringList{szam(k1), szam(k3), szam(k5)}));
    EXPECT_TRUE(adossag->gbElozoKerelem->isVisible());

    adossag->Refresh(k5, 0, ugyfel);
    EXPECT_EQ(numbers(adossag->qElozoKerelem), (QStringList{szam(k1), szam(k3)}));
    adossag->ChangeElozoKerelemDataSet(ugyfel, k3);
    EXPECT_EQ(numbers(adossag->qElozoKerelem), QStringList{szam(k1)});
    adossag->ChangeElozoKerelemDataSet(ugyfel, k1);
    EXPECT_TRUE(adossag->qElozoKerelem->isEmpty());
    EXPECT_FALSE(adossag->gbElozoKerelem->isVisible());

    // Setting the earlier application shows its arrival; 0 clears it.
    adossag->Edit(k5, 0, ugyfel);
    adossag->SetElozoKerelem(k3);
    EXPECT_EQ(field("ElozoKerelemID")->asInteger(), k3);
    EXPECT_FALSE(adossag->edBeerkezes->text().isEmpty());
    adossag->SetElozoKerelem(0);
    EXPECT_TRUE(field("ElozoKerelemID")->isNull());
    EXPECT_TRUE(adossag->edBeerkezes->text().isEmpty());
    runInTransaction(conn(), [&] { adossag->Post(true, k5, 0); });
    EXPECT_EQ(storedRows(k5), 0);
}

TEST_P(KeretekTest, TheInstalmentEndFollowsTheTypedMonths)
{
    const int ugyfel = addUgyfel(QStringLiteral("Kiss Anna"));
    const int kerelem = addKerelem(ugyfel, 5033);
    adossag->Open(&jogiSzemelyek, m_admin);
    adossag->Edit(kerelem, 0, ugyfel);
    enter("ReszlFizKezdet", QDate(2017, 1, 31));
    adossag->edReszlFizHonapok->setFocus();
    QTest::keyClicks(adossag->edReszlFizHonapok, QStringLiteral("2"));
    EXPECT_EQ(field("ReszlFizVege")->asDateTime().date(), QDate(2017, 2, 28));
    QTest::keyClicks(adossag->edReszlFizHonapok, QStringLiteral("x"));
    EXPECT_TRUE(field("ReszlFizVege")->isNull());
    adossag->SetVisibilities(true);
    EXPECT_FALSE(adossag->edReszlFizHonapok->isEnabled());
    EXPECT_FALSE(adossag->lReszlFizVege->isEnabled());
    EXPECT_TRUE(adossag->edAdossag->isEnabled());
    adossag->SetVisibilities(false);
    EXPECT_TRUE(adossag->edReszlFizHonapok->isEnabled());
    adossag->Cancel();
    EXPECT_FALSE(adossag->cdsAdossag->isEditing());
}

TEST(SzunEtkTest, TheSchoolYearThatHasStarted)
{
    EXPECT_EQ(TfrFrameSzunEtk::TanevKezdoEve(QDate(2026, 8, 31)), 2025);
    EXPECT_EQ(TfrFrameSzunEtk::TanevKezdoEve(QDate(2026, 9, 1)), 2026);
    EXPECT_EQ(TfrFrameSzunEtk::TanevKezdoEve(QDate(2026, 12, 31)), 2026);
    EXPECT_EQ(TfrFrameSzunEtk::TanevKezdoEve(QDate(2027, 1, 1)), 2026);
}

TEST_P(KeretekOnBothEnginesTest, HolidayMealRowsOfANewApplicationAreSavedUnderItsNewKey)
{
    exec(QStringLiteral("INSERT INTO EllSzunEtkIdoszakok (NEV) VALUES ('Nyári szünet')"));
    const int ugyfel = addUgyfel(QStringLiteral("Kiss Pisti"));
    Dataset kerelmek;
    kerelmek.addField(QStringLiteral("KerelemID"), FieldKind::Integer);
    kerelmek.addField(QStringLiteral("UgyfelID"), FieldKind::Integer);
    kerelmek.createDataSet();
    kerelmek.append();
    kerelmek.fieldByName(QStringLiteral("UgyfelID"))->setValue(ugyfel);
    szunEtk->Init(host.get(), m_admin, true, true, QStringLiteral("Ev;EtkIdoszakID"),
                  QStringLiteral("Szünidei étkeztetés"), QStringLiteral("EllSzunEtk"), &kerelmek);
    // The owner column stands second in application mode.
    EXPECT_EQ(szunEtk->CDSDetail->field(1)->fieldName(), QStringLiteral("KerelemID"));
    EXPECT_EQ(szunEtk->CDSDetail->field(4)->fieldName(), QStringLiteral("FelvetelID"));
    EXPECT_EQ(szunEtk->qIdoszak->recordCount(), 1);
    szunEtk->cdsTanev->first();
    EXPECT_EQ(szunEtk->cdsTanev->fieldByName(QStringLiteral("Tanev"))->asString(), QStringLiteral("2013/2014"));
    szunEtk->cdsTanev->last();
    EXPECT_EQ(szunEtk->cdsTanev->fieldByName(QStringLiteral("Tanev"))->asString(), QStringLiteral("3999/4000"));

    szunEtk->New();
    EXPECT_TRUE(szunEtk->pnlBtn->isEnabled());
    ScriptedMessageBoxes boxes;
    for (int i = 0; i < 2; ++i) {
        szunEtk->aNew->trigger();
        ASSERT_EQ(szunEtk->CDSDetail->state(), DatasetState::Insert);
        EXPECT_EQ(szunEtk->CDSDetail->fieldByName(QStringLiteral("Ev"))->asInteger(),
                  TfrFrameSzunEtk::TanevKezdoEve(QDate::currentDate()));
        EXPECT_EQ(szunEtk->CDSDetail->fieldByName(QStringLiteral("RogzitesDatuma"))->asDate(), QDate::currentDate());
        if (i == 1) {
            ASSERT_TRUE(enterField(szunEtk->CDSDetail, QStringLiteral("Ev"), 2014));
        }
        szunEtk->aPost->trigger(); // nothing is required
        EXPECT_EQ(szunEtk->CDSDetail->state(), DatasetState::Browse);
    }
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();

    // The owner's save produces the key; the rows are stamped before and written after it.
    const int kerelem = addKerelem(ugyfel, 5013);
    kerelmek.fieldByName(QStringLiteral("KerelemID"))->setValue(kerelem);
    szunEtk->BeforeMasterPost();
    kerelmek.post();
    ASSERT_TRUE(szunEtk->Save(kerelem));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM EllSzunEtk WHERE KerelemID = ? AND UgyfelID = ?"
                                   " AND FelvetelID IS NULL AND EtkIdoszakID IS NULL"),
                    {kerelem, ugyfel})
                  .toInt(),
              2);
    szunEtk->Refresh(kerelem);
    ASSERT_EQ(szunEtk->CDSDetail->recordCount(), 2);
    szunEtk->CDSDetail->first();
    EXPECT_EQ(szunEtk->CDSDetail->fieldByName(QStringLiteral("Ev"))->asInteger(),
              TfrFrameSzunEtk::TanevKezdoEve(QDate::currentDate()));
    EXPECT_EQ(szunEtk->CDSDetail->fieldByName(QStringLiteral("Tanev"))->asString(),
              QStringLiteral("%1/%2")
                  .arg(TfrFrameSzunEtk::TanevKezdoEve(QDate::currentDate()))
                  .arg(TfrFrameSzunEtk::TanevKezdoEve(QDate::currentDate()) + 1));
    szunEtk->CDSDetail->last();
    EXPECT_EQ(szunEtk->CDSDetail->fieldByName(QStringLiteral("Tanev"))->asString(), QStringLiteral("2014/2015"));
}

TEST_P(KeretekTest, HolidayMealRowsOfAGrantAreTiedByTheGrant)
{
    Dataset felvetelek;
    felvetelek.addField(QStringLiteral("FelvetelID"), FieldKind::Integer);
    felvetelek.createDataSet();
    szunEtk->Init(host.get(), m_admin, false, true, QStringLiteral("Ev;EtkIdoszakID"),
                  QStringLiteral("Szünidei étkeztetés"), QStringLiteral("EllSzunEtk"), &felvetelek);
    EXPECT_FALSE(szunEtk->KerelemMod());
    EXPECT_EQ(szunEtk->CDSDetail->field(1)->fieldName(), QStringLiteral("FelvetelID"));
    EXPECT_EQ(szunEtk->CDSDetail->field(4)->fieldName(), QStringLiteral("KerelemID"));
    EXPECT_FALSE(szunEtk->pnlBtn->isEnabled()) << "only while the owner is edited";
}

KALVORA_WINDOW_TEST_SUITE(KeretekTest);
KALVORA_DB_TEST_SUITE(KeretekOnBothEnginesTest);
