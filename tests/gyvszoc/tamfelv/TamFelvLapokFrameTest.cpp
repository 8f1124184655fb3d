// The split, other-benefit, review, environment-study and voluntary-work pages of the grant
// window: the split row's checks, targets and transfer types, the other grants listed, the
// review period, its register state and the next review, the environment study's dates, and the
// rows of the five frames stored with the grant, reloaded, empty on a new grant and kept apart
// between two windows.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"

#include "common/model/base/UserIds.h"
#include "welfare/ui/grants/EgyebTamFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/FrameOnkentesMunka.h"
#include "welfare/ui/grants/KornyezetTFrame.h"
#include "welfare/ui/grants/OsszBontasFrame.h"
#include "welfare/ui/grants/PenzmozgFrame.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestEvents.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"
#include "common/ui/controls/DBYMDate.h"
#include "tests/support/TestMonth.h"

#include <QLabel>

// Opens the grant window on grants made in the test database and works its page frames by their
// actions, then checks the boxes shown, the rows left and the dates worked out. A frame's row
// passes two stages: FrDSPost checks it and keeps it in the frame's own work table, and the
// window's aPostDS then writes the work tables to the stored ones with the grant. The fixture
// fixes today's date for four frames and gives helpers to fill a field, post a row and save the
// grant. Two aliases name this one class, so that its tests can be registered as two suites with
// different parameters.
class TamFelvLapokWindowTest : public TamFelvTest {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base set-up returns from that function alone, so it has
        // to be asked for here before the database is touched.
        TamFelvTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The dates expected below rest on these values: a later split row starts on 2025-06-10,
        // and a review or an environment study on 2026-03-15. The list of other benefits counts
        // from 2026-05-05, which makes its first day 2025-01-01.
        TframeOsszBontas::Ma = [] { return QDate(2025, 6, 10); };
        TframeFelulvizsg1::Ma = [] { return QDate(2026, 3, 15); };
        TframeKornyezettanulmany::Ma = [] { return QDate(2026, 3, 15); };
        TframeEgyebTam::Ma = [] { return QDate(2026, 5, 5); };
        m_csoport = addCsoport(QStringLiteral("Levonások"));
    }
    void TearDown() override
    {
        // The hooks are static members and outlive the test object, so a date left in one would
        // reach the tests that run after this one in the same process.
        TframeOsszBontas::Ma = nullptr;
        TframeFelulvizsg1::Ma = nullptr;
        TframeKornyezettanulmany::Ma = nullptr;
        TframeEgyebTam::Ma = nullptr;
        TamFelvTest::TearDown();
    }
    // Reaches the field in the frame's work table directly, past the controls. The tests read
    // results by it, and also write values that no enabled control would take.
    static Field *mezo(TframeBase *fr, const char *name) { return fr->tbFrTable->fieldByName(QString::fromLatin1(name)); }
    // Gives a row's field its value by the frame's control, as the clerk does.
    static void beir(TframeBase *fr, const char *name, const QVariant &v)
    {
        // A failed ASSERT leaves this helper and not the test that called it: the failure is
        // reported with the field's name and the test goes on. The macro also needs a void
        // function, which is why nothing is returned.
        ASSERT_TRUE(enterField(fr->tbFrTable, QString::fromLatin1(name), v)) << name;
    }
    static void nap(TframeBase *fr, const char *name, const QDate &d) { beir(fr, name, d); }
    // Posts the frame's open row; the boxes shown.
    static QList<MessageBoxRequest> ment(TframeBase *fr)
    {
        // The script has to exist before the action is triggered, since the boxes raised during
        // the post are read back from it. An empty list means that the row was posted without an
        // objection.
        ScriptedMessageBoxes boxes;
        fr->FrDSPost->trigger();
        return boxes.shown();
    }
    static QStringList szovegek(const QList<MessageBoxRequest> &shown)
    {
        QStringList out;
        for (const auto &s : shown)
            out << s.text;
        return out;
    }
    // Saves the whole grant by the window's own action, where ment posts one frame's row. The
    // answers are given to the boxes the save opens, and the texts of those boxes come back. The
    // Browse state shows that the save was not broken off. It is checked with EXPECT because an
    // ASSERT cannot stand in a function that returns a value.
    QStringList mentGrant(TfrmTamFelvSz *w, const QList<int> &valaszok = {})
    {
        ScriptedMessageBoxes boxes(valaszok);
        trigger(w, w->aPostDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        return admintest::shownTexts(boxes);
    }
    int m_csoport = 0;
};

using TamFelvLapokFrameTest = TamFelvLapokWindowTest;
using TamFelvLapokOnBothEnginesTest = TamFelvLapokWindowTest;

// Posts the same inserted row again and again with one fault at a time, then with good values. A
// refused post leaves the row in Insert with what was entered, so each case starts from the values
// of the one before and has to clear what it does not want.
TEST_P(TamFelvLapokFrameTest, SplitChecksPercentAmountAndEnd)
{
    const int jogcim = addLevonasJogcim(m_csoport, QStringLiteral("Lakbér"));
    const int felv = felvetel({.kezdete = QDate(2025, 2, 17)});
    auto w = szerkeszt(felv, &TfrmTamFelvSz::tsBontas);
    TframeOsszBontas *fr = w->frOsszBontas;
    ASSERT_TRUE(fr);
    fr->FrDSInsert->trigger();
    ASSERT_EQ(fr->tbFrTable->state(), DatasetState::Insert);
    // The first row starts with the payment; the transfer type waits for a client.
    EXPECT_EQ(mezo(fr, "LevonasKezdete")->asDateTime().date(), QDate(2025, 2, 17));
    EXPECT_FALSE(fr->luUtalasTipus->isEnabled());
    beir(fr, "LevonasJogcimID", jogcim);
    const QString ketto = QStringLiteral("\"Százalék, Összeg\"");
    // A null percent or amount stands for an empty field and an invalid date for no end. The cases
    // are: neither value, both values, a percent of 101 over the limit of 100, and an end of
    // 2025-01-31 before the row's start of 2025-02-17.
    struct Eset {
        QVariant szazalek;
        QVariant osszeg;
        QDate vege;
        QString kezdet;
    } esetek[] = {
        {QVariant(), QVariant(), QDate(), QStringLiteral("A(z) ") + ketto + QStringLiteral(" mezők közül egyet kötelező kitölteni!")},
        {10, 500, QDate(), QStringLiteral("A(z) ") + ketto + QStringLiteral(" mezők közül csak egyet lehet kitölteni!")},
        {101, QVariant(), QDate(),
         QStringLiteral("A(z) \"Százalék\" mező tartalma érvénytelen!\r\rÉrvényes tartomány: 0-100-ig.")},
        {10, QVariant(), QDate(2025, 1, 31),
         QStringLiteral("A(z) \"Vége\" mező tartalma érvénytelen!\r\rAz érték nem lehet kisebb, mint a(z) \"Kezdete\" "
                        "mező értéke.")},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.kezdet.toStdString());
        // Percent and amount exclude each other in the frame (a value in one disables the other):
        // a disabled box's value is given as another program leaves it.
        const auto ad = [&](const char *name, DBEdit *box, const QVariant &v) {
            // An enabled box takes the value as typed. A disabled one cannot, so its field is
            // cleared or set on the work table itself, which is how the row gets both a percent
            // and an amount for the second case.
            if (box->isEnabled())
                beir(fr, name, v);
            else if (v.isNull())
                mezo(fr, name)->clear();
            else
                mezo(fr, name)->setAsCurrency(Currency::fromInt(v.toInt()));
        };
        // The first pass clears the empty values and the second enters the others. From 10 and 500
        // to 101 alone, the amount is cleared first and the percent entered after it. In the other
        // order the leftover amount could still hold the percent box disabled.
        for (bool ures : {true, false}) {
            if (e.szazalek.isNull() == ures)
                ad("Szazalek", fr->edSzazalek, e.szazalek);
            if (e.osszeg.isNull() == ures)
                ad("Osszeg", fr->edOsszeg, e.osszeg);
        }
        typeMonthOrNone(fr->ymVege, e.vege);
        const QStringList texts = szovegek(ment(fr));
        // One box for each post: a refused row reports a single fault. The texts are compared by
        // their beginning, so the rest of a message is left open.
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].startsWith(e.kezdet)) << texts[0].toStdString();
        EXPECT_EQ(fr->tbFrTable->state(), DatasetState::Insert);
    }
    // A later start of 2025-06-01 and an end of 2025-05-31.
    typeMonth(fr->ymKezdete, 2025, 6);
    // The 10 percent of the last case is still in the row, so the end is the one fault left:
    // 2025-05-31 is the day before the new start of 2025-06-01.
    typeMonthOrNone(fr->ymVege, QDate(2025, 5, 31));
    const QStringList veg = szovegek(ment(fr));
    ASSERT_EQ(veg.size(), 1);
    EXPECT_TRUE(veg[0].startsWith(QStringLiteral("A(z) \"Vége\" mező tartalma érvénytelen!")));
    // The end now lies after the start and the percent stands alone, so the same row that was
    // refused five times is posted and counted.
    typeMonthOrNone(fr->ymVege, QDate(2025, 6, 30));
    EXPECT_TRUE(ment(fr).isEmpty());
    EXPECT_EQ(fr->getCount(), 1);
    EXPECT_TRUE(fr->IsOkOsszeg(QString(), true));
    // A later row starts today; the title copies its percent and amount.
    const int szazalekos = addLevonasJogcim(m_csoport, QStringLiteral("Hitel"));
    exec(QStringLiteral("UPDATE LevonasJogcim SET Szazalek = ? WHERE LevonasJogcimID = ?"),
         {d().currencyToSql(Currency::fromInt(15)), szazalekos});
    // The title was added after the window had opened, so the frame's list of titles is read again
    // before the new one is chosen.
    fr->qLevonasJogcim->refresh();
    fr->FrDSInsert->trigger();
    EXPECT_EQ(mezo(fr, "LevonasKezdete")->asDateTime().date(), QDate(2025, 6, 10));
    beir(fr, "LevonasJogcimID", szazalekos);
    // The 15 percent comes from the title. The amount stays null, so the copied row still keeps
    // the rule that just one of the two is filled.
    EXPECT_EQ(mezo(fr, "Szazalek")->asCurrency(), Currency::fromInt(15));
    EXPECT_TRUE(mezo(fr, "Osszeg")->isNull());
    fr->FrDSCancel->trigger();
}

// Follows where a split row's money goes. The target and the transfer type are completed when the
// row is posted, so each step posts a row and reads back the fields it did not set itself.
TEST_P(TamFelvLapokFrameTest, SplitTargetsAndTransferTypes)
{
    const int vizmu = addJogiSzemely(QStringLiteral("Vízmű Zrt."), m_postai);
    exec(QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Átutalás')"));
    // The highest key is taken as that of the row just inserted, which holds while nothing else
    // adds transfer types to the test database.
    const int atutalas = value(QStringLiteral("SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus")).toInt();
    // The legal person was created with m_postai, the type the grant falls back on below. Giving
    // it another one lets the check on PugyUtalasTipusID tell the legal person's type from the
    // grant's.
    exec(QStringLiteral("UPDATE JogiSzemely SET PugyUtalasTipusID = ? WHERE JogiSzemelyID = ?"), {atutalas, vizmu});
    const int viz = addLevonasJogcim(m_csoport, QStringLiteral("Víz"), 10, {}, vizmu);
    // The name of this title matters: the completion recognises a voucher by the title's text, not
    // by its key.
    const int erzsebet = addLevonasJogcim(m_csoport, QStringLiteral("Erzsébet utalvány"), {}, 2000);
    const int kedvezmenyezett = ugyfel(QStringLiteral("Kovács Anna"));
    const int felv = felvetel({});
    // The payee is a different client from m_ugyfel, so a voucher row that takes the payee can be
    // told from one that takes the grant's own client.
    exec(QStringLiteral("UPDATE EllFelvetel SET PFelvUgyfelID = ? WHERE FelvetelID = ?"), {kedvezmenyezett, felv});
    auto w = szerkeszt(felv, &TfrmTamFelvSz::tsBontas);
    TframeOsszBontas *fr = w->frOsszBontas;

    // A title with a default legal person on a row that pays a client.
    fr->FrDSInsert->trigger();
    beir(fr, "LevonasJogcimID", viz);
    beir(fr, "CelUgyfelID", m_ugyfel);
    // A client as target disables the legal person's control, so the two targets cannot both be
    // chosen by hand. The clash below comes from the title's default instead.
    EXPECT_FALSE(fr->luCelJogiSzemely->isEnabled());
    const auto shown = ment(fr);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.startsWith(
        QStringLiteral("Az adott utalás típusnál már be lett állítva utalás jogi személynek,\r(Vízmű Zrt.) \r")));
    EXPECT_EQ(fr->tbFrTable->state(), DatasetState::Insert);
    // The refused post has not written the title's legal person into the row, so clearing the
    // client is enough to go on.
    EXPECT_TRUE(mezo(fr, "CelJogiSzemelyID")->isNull());

    // Without the client the row pays the legal person by its transfer type.
    beir(fr, "CelUgyfelID", QVariant());
    EXPECT_TRUE(ment(fr).isEmpty());
    EXPECT_EQ(mezo(fr, "CelJogiSzemelyID")->asInteger(), vizmu);
    EXPECT_EQ(mezo(fr, "PugyUtalasTipusID")->asInteger(), atutalas);

    // A voucher without the voucher type: the grant's transfer type and payee.
    fr->FrDSInsert->trigger();
    beir(fr, "LevonasJogcimID", erzsebet);
    EXPECT_TRUE(ment(fr).isEmpty());
    // With no transfer type for vouchers in the table, the row falls back on the grant's m_postai.
    // The payee becomes the target all the same.
    EXPECT_EQ(mezo(fr, "PugyUtalasTipusID")->asInteger(), m_postai);
    EXPECT_EQ(mezo(fr, "CelUgyfelID")->asInteger(), kedvezmenyezett);
    // With the voucher type, that one.
    exec(QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Utalvány')"));
    const int utalvany = value(QStringLiteral("SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus")).toInt();
    // Editing and posting again runs the completion anew, and the voucher type is looked up at
    // that moment. The row's stored m_postai gives way to the type added since.
    fr->FrDSEdit->trigger();
    EXPECT_TRUE(ment(fr).isEmpty());
    EXPECT_EQ(mezo(fr, "PugyUtalasTipusID")->asInteger(), utalvany);

    // A row with both targets warns when edited.
    exec(QStringLiteral("UPDATE %1 SET CelJogiSzemelyID = ? WHERE LevonasJogcimID = ?").arg(fr->TableName()),
         {vizmu, erzsebet});
    // The row was changed by SQL behind the open dataset, so the frame has to read its table again
    // before the row with both targets can be chosen.
    fr->RefreshtbFrTable();
    ASSERT_TRUE(chooseRowByKeys(fr->dbgFrGrid1, fr->tbFrTable, QStringLiteral("LevonasJogcimID"), erzsebet));
    ScriptedMessageBoxes boxes;
    fr->FrDSEdit->trigger();
    EXPECT_EQ(admintest::shownTexts(boxes),
              QStringList{QStringLiteral("Nem lehet egyszerre ügyfélnek és jogi személynek utalni, kérem törölje az "
                                         "egyiket.")});
    // Both controls stay enabled here, unlike on a row with a single target, so that either of the
    // two can be cleared.
    EXPECT_TRUE(fr->luCelJogiSzemely->isEnabled());
    EXPECT_TRUE(fr->luCelUgyfel->isEnabled());
    fr->FrDSCancel->trigger();
}

// Gives the client four grants, of which one may appear: the opened grant, one that ended too
// early and one of form 4000 are each left out for a reason of their own.
TEST_P(TamFelvLapokFrameTest, OtherGrantsOfTheClient)
{
    exec(QStringLiteral("INSERT INTO EllForma (EllFormaID, EllForma, EllFormaTeljesNev, Fizetes, ModulID)"
                        " VALUES (4000, 'Sablon', 'Sablon', 'P', 14)"));
    const int sablon = addTitle(4000, QStringLiteral("Sablon jogcím"), QStringLiteral("R"));
    const int aktualis = felvetel({.kiadmanyozas = QDate(2026, 1, 2)});
    // With today at 2026-05-05 the list begins on 2025-01-01. An end of 2024-12-31 misses it by
    // one day, and the next grant's end of 2025-01-01 just meets it.
    felvetel({.kezdete = QDate(2024, 1, 1), .vege = QDate(2024, 12, 31), .megszunt = true});
    felvetel({.kezdete = QDate(2024, 2, 2), .vege = QDate(2025, 1, 1), .megszunt = true});
    felvetel({.jogcim = sablon, .forma = 4000});
    auto w = open<TfrmTamFelvSz>();
    w->aAktivEllatasok->trigger();
    ASSERT_TRUE(valaszt(*w, aktualis));
    EXPECT_TRUE(chooseTab(w->pageMaster, w->tsEgyebEllatasok));
    EXPECT_EQ(w->pageMaster->tabText(w->pageMaster->indexOf(w->tsEgyebEllatasok)), QStringLiteral("Egyéb ellátás"));
    Dataset *q = w->frEgyebTam->qSelect;
    ASSERT_TRUE(q->isActive());
    QStringList megszunt;
    for (const QVariant &v : column(*q, QStringLiteral("MegszunesDatuma")))
        megszunt << v.toDateTime().date().toString(Qt::ISODate);
    // The end date identifies the row: the grant listed is the one that ended on the first day of
    // the range.
    EXPECT_EQ(megszunt, QStringList{QStringLiteral("2025-01-01")});
    EXPECT_EQ(q->fieldByName(QStringLiteral("FelvUgyiratszam"))->displayLabel(), QStringLiteral("Határozatszám"));
    // A title click sorts by the column clicked.
    w->frEgyebTam->TitleClick(0);
    EXPECT_EQ(column(*q, QStringLiteral("FelvUgyiratszam")).size(), 1);
}

// Enters two reviews one after the other, because the second changes the first: its post resets
// the earlier row's register state and moves the grant's next review date.
TEST_P(TamFelvLapokFrameTest, ReviewPeriodRegisterStateAndNextReview)
{
    // The kind may already be among the base data, and a second row with the same key would fail,
    // so it is inserted only when it is missing.
    if (count(QStringLiteral("SELECT COUNT(*) FROM EllForma WHERE EllFormaID = 2221")) == 0)
        exec(QStringLiteral("INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (2221, 'FHT', 'P', 14)"));
    const int jogcim = addTitle(2221, QStringLiteral("Foglalkoztatást helyettesítő"), QStringLiteral("R"));
    const int felv = felvetel({.jogcim = jogcim, .forma = 2221});
    auto w = szerkeszt(felv, &TfrmTamFelvSz::tsFelulvizsgalat);
    TframeFelulvizsg1 *fr = w->frFelulvizsg;
    ASSERT_TRUE(fr);
    EXPECT_FALSE(fr->cbSubReady->isVisibleTo(fr));
    EXPECT_FALSE(fr->cbFelulvizsgOka->isVisibleTo(fr));
    fr->FrDSInsert->trigger();
    EXPECT_EQ(mezo(fr, "Datum")->asDateTime().date(), QDate(2026, 3, 15));
    EXPECT_EQ(mezo(fr, "SubReady")->value().toBool(), false);
    beir(fr, "VegezteDolgozoID", m_dolgozo);
    nap(fr, "ErvenyesTol", QDate(2026, 3, 1));
    nap(fr, "ErvenyesIG", QDate(2026, 2, 27));
    EXPECT_EQ(szovegek(ment(fr)), QStringList{QStringLiteral("Az időszak vége nem lehet nagyobb mint a kezdete")});
    EXPECT_EQ(fr->tbFrTable->state(), DatasetState::Insert);
    // A period that ends on the day it starts is accepted.
    nap(fr, "ErvenyesIG", QDate(2026, 3, 1));
    EXPECT_TRUE(ment(fr).isEmpty());
    // The row has the default SubReady of 0 and no ElbirAzon, and for that the answer is 4, as in
    // the service test of Ready. There is no terminating decision yet, so hasMeszunteto is still
    // false.
    EXPECT_EQ(fr->getReady(), 4);
    EXPECT_FALSE(fr->hasMeszunteto());
    // A second review: the first row's unreported 0 turns NULL.
    fr->FrDSInsert->trigger();
    beir(fr, "VegezteDolgozoID", m_dolgozo);
    beir(fr, "DONTES_TIPUSA", QStringLiteral("M"));
    nap(fr, "ErvenyesIG", QDate(2027, 6, 30));
    EXPECT_TRUE(ment(fr).isEmpty());
    EXPECT_TRUE(fr->hasMeszunteto());
    // Counted in the frame's work table, before the grant is saved. One null means that the
    // earlier row was reset and the new row kept its own 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SubReady IS NULL").arg(fr->TableName())), 1);
    // The next review of a 2221 grant: a year after the period's end.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("KovFelulVizsg"))->asDateTime().date(), QDate(2028, 6, 30));
    // This calculation takes a day off: four years after 2028-02-29 is 2032-02-29, and the day
    // before is 2032-02-28. The date set on the grant above keeps the day, from 2027-06-30 to
    // 2028-06-30.
    EXPECT_EQ(fr->calcNextFelulv(QDateTime(QDate(2028, 2, 29), QTime(0, 0)), 4).toDateTime().date(), QDate(2032, 2, 28));
    // The terminating review without a termination: "No" to stopping the save.
    EXPECT_EQ(mentGrant(w.get(), {IDNO}).value(0),
              QStringLiteral("A megszüntető felülvizsgálathoz hiányzik a megszüntetés, Megszakítsuk a mentést?"));
    // The question offers to break off the save, so "No" lets it go on, and both reviews reach the
    // stored table.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelulvizsgalat WHERE FelvetelID = ?"), {felv}), 2);
}

// Opens a grant of each kind in a window of its own. The reason box and its label go together and
// depend on the kind. The register state box is expected in the round of kind 2102, the one opened
// as the service user.
TEST_P(TamFelvLapokFrameTest, ReviewReasonAndRegisterStateShowByKindAndUser)
{
    struct Eset {
        int forma;
        bool ok;
    } esetek[] = {{2102, true}, {2222, true}, {2116, false}, {2223, false}};
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.forma);
        if (count(QStringLiteral("SELECT COUNT(*) FROM EllForma WHERE EllFormaID = ?"), {e.forma}) == 0)
            exec(QStringLiteral("INSERT INTO EllForma (EllFormaID, EllForma, Fizetes, ModulID) VALUES (?, 'A', 'P', 14)"),
                 {e.forma});
        const int jogcim = addTitle(e.forma, QStringLiteral("J %1").arg(e.forma), QStringLiteral("R"));
        const int felv = felvetel({.jogcim = jogcim, .forma = e.forma});
        auto w = szerkeszt(felv, &TfrmTamFelvSz::tsFelulvizsgalat, e.forma == 2102 ? ServiceUserID : 0);
        // isVisibleTo asks whether the control would show if the frame did, so the answer does not
        // depend on the frame being on the screen.
        EXPECT_EQ(w->frFelulvizsg->cbFelulvizsgOka->isVisibleTo(w->frFelulvizsg), e.ok);
        EXPECT_EQ(w->frFelulvizsg->lbFelulvizsgOka->isVisibleTo(w->frFelulvizsg), e.ok);
        EXPECT_EQ(w->frFelulvizsg->cbSubReady->isVisibleTo(w->frFelulvizsg), e.forma == 2102);
        // The grant is open for editing, so the edit is dropped before the window is destroyed and
        // the next round opens another.
        trigger(w.get(), w->aCancelDS);
    }
}

// Moves the two study dates around the payment's start of 2025-03-10, a day too early and then on
// the limit, with one row kept open through the refused posts.
TEST_P(TamFelvLapokFrameTest, EnvironmentStudyDates)
{
    const int felv = lakasFelvetel({.kezdete = QDate(2025, 3, 10)});
    auto w = szerkeszt(felv, &TfrmTamFelvSz::tsKornyezet);
    EXPECT_EQ(w->pageMaster->tabText(w->pageMaster->indexOf(w->tsKornyezet)), QStringLiteral("Környezetvizsgálat"));
    TframeKornyezettanulmany *fr = w->frKornyezet;
    fr->FrDSInsert->trigger();
    EXPECT_EQ(mezo(fr, "Datum1")->asDateTime().date(), QDate(2026, 3, 15));
    beir(fr, "Vegezte1", m_dolgozo);
    beir(fr, "Eredmeny1", QStringLiteral("Megfelelt"));
    nap(fr, "Datum1", QDate(2025, 3, 9));
    auto shown = ment(fr);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("A Folyósítás dátuma nagyobb mint a Vizsgálat dátuma!"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("HIBA"));
    EXPECT_EQ(shown[0].icon, MB_ICONHAND);
    // The first date now equals the payment's start and passes, so the post gets as far as the
    // second date, which is one day before the first.
    nap(fr, "Datum1", QDate(2025, 3, 10));
    nap(fr, "Datum2", QDate(2025, 3, 9));
    shown = ment(fr);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("A második vizsgálat dátuma kissebb mint az első Vizsgálat dátuma!"));
    nap(fr, "Datum2", QDate(2025, 3, 10));
    // Equal dates pass both rules: the payment's start, the first study and the second all fall on
    // 2025-03-10.
    EXPECT_TRUE(ment(fr).isEmpty());
    // The next row starts with the staff member used last.
    fr->FrDSInsert->trigger();
    EXPECT_EQ(mezo(fr, "Vegezte1")->asInteger(), m_dolgozo);
    fr->FrDSCancel->trigger();
}

TEST_P(TamFelvLapokFrameTest, MoneyMovementListsTheGrantsItemsNewestFirst)
{
    const int felv = felvetel({});
    // January gets a paid item of 1000 and February an unpaid one of 2000, so the amount alone
    // tells which month a listed row belongs to.
    for (const auto &[honap, fizetve] : {std::pair{1, "F"}, std::pair{2, "N"}})
        exec(QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID,"
                            " PugyUtalasTipusID) VALUES (?, ?, ?, ?, 1, ?)"),
             {felv, when(QDate(2025, honap, 1)), d().currencyToSql(Currency::fromInt(1000 * honap)),
              QString::fromLatin1(fizetve), m_postai});
    // The frame runs by itself, without the grant window. It is opened for the user first and then
    // given the grant whose items it lists.
    TframePenzmozg fr;
    fr.Open(m_admin);
    fr.SetFelvetel(felv);
    ASSERT_TRUE(fr.qSelect->isActive());
    QStringList sorok;
    for (const QVariant &v : column(*fr.qSelect, QStringLiteral("UtalasOsszeg")))
        sorok << v.value<Currency>().toPlainString();
    // February's 2000 comes before January's 1000. Both sides are compared as Currency's plain
    // text, so the way an engine writes a decimal plays no part.
    EXPECT_EQ(sorok, (QStringList{Currency::fromInt(2000).toPlainString(), Currency::fromInt(1000).toPlainString()}));
    EXPECT_EQ(fr.qSelect->fieldByName(QStringLiteral("EsedekesDatum"))->displayLabel(), QStringLiteral("Hó"));
    EXPECT_FALSE(fr.plSzinmagyarazat->isVisibleTo(&fr));
}

// The five frames' rows follow the grant: empty on a new grant, stored with its save, reloaded,
// and two windows use tables of their own.
TEST_P(TamFelvLapokOnBothEnginesTest, FramesStoreWithTheGrantAndReload)
{
    const int jogcim = addLevonasJogcim(m_csoport, QStringLiteral("Lakbér"), 10);
    const int felv = lakasFelvetel();
    // This row is in the stored table before the window opens, so the test can follow it through
    // loading and saving and see whether it keeps its key.
    exec(QStringLiteral("INSERT INTO EllOnkentesMunka (FelvetelID, Kezdete, Oraszam) VALUES (?, ?, 12)"),
         {felv, when(QDate(2025, 1, 5))});
    const int onkentesID = value(QStringLiteral("SELECT MAX(ID) FROM EllOnkentesMunka")).toInt();
    auto w = szerkeszt(felv, &TfrmTamFelvSz::tsBontas);
    auto masik = open<TfrmTamFelvSz>();
    // Each of the four frames is compared with all four of the other window, sixteen pairs in all,
    // so no two frames may share a work table even across different pages.
    for (TframeBase *a : std::initializer_list<TframeBase *>{w->frOsszBontas, w->frFelulvizsg, w->frKornyezet, w->frOnkentes})
        for (TframeBase *b :
             std::initializer_list<TframeBase *>{masik->frOsszBontas, masik->frFelulvizsg, masik->frKornyezet, masik->frOnkentes})
            EXPECT_NE(a->TableName(), b->TableName());
    // The second window goes first, and the work tables of the remaining one must still be usable
    // for all that follows.
    masik.reset();

    // Inserts a row in a frame, lets the caller fill it and posts it, expecting no box. The insert
    // has to come first, because the caller writes into the open row.
    const auto uj = [](TframeBase *fr, const std::function<void()> &kitolt) {
        fr->FrDSInsert->trigger();
        kitolt();
        ScriptedMessageBoxes boxes;
        fr->FrDSPost->trigger();
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList()) << fr->objectName().toStdString();
    };
    // The title alone is enough: its 10 percent is copied into the row, and the check for a
    // percent or an amount is met.
    uj(w->frOsszBontas, [&] { beir(w->frOsszBontas, "LevonasJogcimID", jogcim); });
    uj(w->frFelulvizsg, [&] { beir(w->frFelulvizsg, "VegezteDolgozoID", m_dolgozo); });
    uj(w->frKornyezet, [&] {
        beir(w->frKornyezet, "Vegezte1", m_dolgozo);
        beir(w->frKornyezet, "Eredmeny1", QStringLiteral("Megfelelt"));
    });
    EXPECT_EQ(w->frOnkentes->tbFrTable->recordCount(), 1);
    // No rule brings the voluntary-work page's tab up: its row is given on the frame's table.
    uj(w->frOnkentes, [&] {
        mezo(w->frOnkentes, "Kezdete")->setAsDateTime(QDateTime(QDate(2025, 2, 1), QTime(0, 0)));
        mezo(w->frOnkentes, "Oraszam")->setValue(8);
    });
    EXPECT_EQ(mentGrant(w.get()), QStringList());
    for (const char *tabla : {"PugyLevonas", "EllFelulvizsgalat", "EllKornyezetVizsgalat"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FelvetelID = ?").arg(QString::fromLatin1(tabla)), {felv}),
                  1)
            << tabla;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllOnkentesMunka WHERE FelvetelID = ?"), {felv}), 2);
    // The row stored beforehand is still found by its old key, so the save kept it instead of
    // deleting and inserting it anew.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllOnkentesMunka WHERE ID = ?"), {onkentesID}), 1);

    // A new grant starts with empty lists.
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    // The work tables are counted by SQL, so rows of the previous grant left behind in them would
    // show even if a frame did not display them.
    for (TframeBase *fr : std::initializer_list<TframeBase *>{w->frOsszBontas, w->frFelulvizsg, w->frKornyezet, w->frOnkentes})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(fr->TableName())), 0) << fr->objectName().toStdString();
    trigger(w.get(), w->aCancelDS);
    // Back on the grant its rows load again.
    w.reset();
    // A new window has work tables of its own, so the rows it shows must have come from the stored
    // tables.
    auto ujra = open<TfrmTamFelvSz>();
    ASSERT_TRUE(valaszt(*ujra, felv));
    for (QWidget *lap : {ujra->tsBontas, ujra->tsFelulvizsgalat, ujra->tsKornyezet})
        EXPECT_TRUE(chooseTab(ujra->pageMaster, lap));
    // This page's tab is not chosen in the loop above, so its frame is told to load by hand.
    ujra->frOnkentes->refresh();
    EXPECT_EQ(ujra->frOsszBontas->getCount(), 1);
    EXPECT_EQ(ujra->frFelulvizsg->tbFrTable->recordCount(), 1);
    EXPECT_EQ(ujra->frKornyezet->tbFrTable->recordCount(), 1);
    EXPECT_EQ(ujra->frOnkentes->tbFrTable->recordCount(), 2);
}

// A parameterised suite runs no tests until it is given its parameters. The two names of the one
// fixture class are registered here by different macros.
KALVORA_WINDOW_TEST_SUITE(TamFelvLapokFrameTest);
KALVORA_DB_TEST_SUITE(TamFelvLapokOnBothEnginesTest);
