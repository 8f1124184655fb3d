// The housing grant applications window and editor: only the list may open the editor, a new
// application's defaults, the per-head income of the couple and children, the age rule turning
// the judgement to 'N' with reason 4, the switch that leaves only the required fields, the
// picker's OK only on accepted rows and the settings written back only when changed; the
// household picker after "Háztartás adatai", the dwelling's pickers, a spouse's earlier local
// benefit, and the wealth and loan frames whose rows reach the database only with the
// application.

#include "tests/gyvszoc/PalyazatTestSupport.h"
#include "tests/support/TestGrid.h"
#include "platform/ui/DBGrid.h"

#include "common/model/base/DataModule.h"
#include "common/ui/base/Wait.h"
#include "common/ui/addresses/Telepules.h"
#include "common/ui/households/Haztartas.h"
#include "welfare/ui/tenders/FramePalyazatJovNyil.h"
#include "welfare/ui/tenders/FramePalyazatKolcsonok.h"
#include "welfare/ui/tenders/PalyazatAdatok.h"
#include "welfare/ui/tenders/Palyazatok.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestEvents.h"

#include <QLineEdit>
#include <QListWidget>
#include <stdexcept>

using namespace admintest;

// Drives the real list and editor forms against a test database and checks both what the windows
// show and what the tables hold. The fixture seeds a settlement, clients and households, then
// opens the list. A test registers a whenModalShown handler first and calls PalyazatSzerkeszt
// after it, because the editor runs modally inside that call and the handler does the typing,
// saving or discarding. PalyazatSzerkeszt(3) starts a new application, PalyazatSzerkeszt(2) edits
// the list's current row, and the result tells whether the editor ended with a save.
class PalyazatTest : public PalyazatDbTest {
protected:
    void SetUp() override
    {
        PalyazatDbTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone, so it
        // has to be tested here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('6720', 'Szeged')"));
        // The newest row is taken to be the one with the highest ID; the other seeding helpers
        // find their rows in the same way, right after the insert.
        m_telepules = value(QStringLiteral("SELECT MAX(TelepulesID) FROM CimTelepules")).toInt();
        grant(2, 13049);
    }
    // Inserts a client and returns its ID. The callers pass "1" as neme for the husband and "2"
    // for the wife. With lakcim false no SzeUgyfelCim row is written, which gives the list test a
    // client without an address.
    int addUgyfel(const QString &nev, const char *neme, const QDate &szul, bool lakcim = true)
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, neme, szulido) VALUES (?, ?, ?)"),
             {nev, QString::fromLatin1(neme), d().dateToSql(szul)});
        const int id = value(QStringLiteral("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toInt();
        if (lakcim)
            exec(QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, TelepulesID, Hazszam) VALUES (?, 1, ?,"
                                " '1')"),
                 {id, m_telepules});
        return id;
    }
    // The role is looked up by its name in SzeRokoniAg. MIN over no match yields NULL, so a
    // misspelt szerep does not fail in the lookup itself but leaves the member without a role.
    void addTag(int haztartas, int tag, const QString &szerep)
    {
        exec(QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum, RokoniAgID) VALUES (?, ?, ?,"
                            " (SELECT MIN(ID) FROM SzeRokoniAg WHERE MEGNEVEZES = ?))"),
             {haztartas, tag, d().dateTimeToSql(QDateTime(QDate(2020, 1, 1), QTime(0, 0))), szerep});
    }
    // A couple (husband born on ferjSzul) with children; the wife is the applicant.
    int addCsalad(const QDate &ferjSzul, int gyermekek)
    {
        exec(QStringLiteral("INSERT INTO SzeHaztartas (Aktiv) VALUES (1)"));
        const int h = value(QStringLiteral("SELECT MAX(HaztartasID) FROM SzeHaztartas")).toInt();
        addTag(h, addUgyfel(QStringLiteral("Kovács Péter"), "1", ferjSzul), QStringLiteral("apa"));
        const int feleseg = addUgyfel(QStringLiteral("Kovács Éva"), "2", QDate(1995, 1, 1));
        addTag(h, feleseg, QStringLiteral("anya"));
        // Birthdays run from 1 January 2020, a day later for each child, so the dates stay valid
        // for up to 31 children.
        for (int i = 0; i < gyermekek; ++i)
            addTag(h, addUgyfel(QStringLiteral("Kovács Gyerek %1").arg(i), "1", QDate(2020, 1, 1 + i)),
                   QStringLiteral("Gyermek"));
        // The wife's ID is returned because the tests enter her as UgyfelID; the husband is
        // reached through the household.
        return feleseg;
    }
    FormPtr<TFrmPalyazatok> openList()
    {
        auto *w = CreateForm<TFrmPalyazatok>(nullptr, m_admin, 0, FormStyleMDIChild);
        w->Show();
        // Lets the events queued by Show run, so the list has settled before a test reads or
        // changes it.
        QApplication::processEvents();
        return FormPtr<TFrmPalyazatok>(w);
    }
    // Set in SetUp; addUgyfel uses it for addresses and the wealth test for a property's
    // settlement.
    int m_telepules = 0;
};

// The form is created with no list as its caller, and the constructor is expected to throw.
// Reaching the line after it is the failure, and the exact message is checked so that another
// runtime_error does not pass for this one.
TEST_P(PalyazatTest, OnlyTheListOpensTheEditor)
{
    try {
        FormPtr<TFRMPalyazatAdatok> w(CreateForm<TFRMPalyazatAdatok>(nullptr, m_admin, QVariant(), 3));
        ADD_FAILURE() << "opened without the list";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("A hívónak csak TFrmPalyazatok tipus megengedett!"));
    }
}

// Three editing rounds on one list: a new application accepted on the husband's birthday, the same
// one reopened and rejected a day later, then a second one saved with the checks off. The rounds
// build on each other, as the last count relies on the first application having become 'N'.
TEST_P(PalyazatTest, NewApplicationIsComputedCheckedAndRejectedByTheAgeRule)
{
    ScriptedMessageBoxes boxes;
    addKedvOsszeg(QDate(2026, 1, 1), 30000);
    const int feleseg = addCsalad(QDate(1991, 6, 15), 2);
    auto lista = openList();
    EXPECT_EQ(lista->NyugdijMinimum, Currency::fromInt(30000));
    // Set on the open list before the editor is started. The first two rounds' dates fall inside
    // these deadlines, so the age rule is the one check left to trip.
    lista->Beallitasok.beadasHatarido = QDate(2026, 12, 31);
    lista->Beallitasok.elbiralasHatarido = QDate(2027, 3, 31);

    // "Háztartás adatai" shows the applicant's household in the household picker.
    QVariant latottHaztartas;
    // Registered before the editor's handler runs, since HaztartasExecute opens this picker
    // modally from within it. The picker is cancelled, yet the spouse and child lists are still
    // expected to be filled afterwards.
    whenModalShown<TfrmHaztartas>([&](TfrmHaztartas &h) {
        latottHaztartas = h.quMaster->fieldByName(QStringLiteral("HaztartasID"))->value();
        h.actMegsem->trigger();
    });
    whenModalShown<TFRMPalyazatAdatok>([&](TFRMPalyazatAdatok &e) {
        EXPECT_EQ(e.quMaster->fieldByName(QStringLiteral("ElbiralasModja"))->asString(), QStringLiteral("E"));
        EXPECT_EQ(e.quMaster->fieldByName(QStringLiteral("Datum"))->asDate(), QDate::currentDate());
        EXPECT_FALSE(e.aEllenorzesKi->isChecked());
        // The income limit is the stored amount times the default percentage: 30000 * 300 / 100 =
        // 90000.
        EXPECT_EQ(e.lbHatar->text(), QStringLiteral("90000"));
        // An ASSERT inside a handler returns from the lambda alone; the test body carries on after
        // the modal call.
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("UgyfelID"), feleseg));
        e.HaztartasExecute();
        // Had the picker never opened, latottHaztartas would still be an invalid QVariant, whose
        // toInt() gives 0, and the comparison would fail.
        EXPECT_EQ(latottHaztartas.toInt(), value(QStringLiteral("SELECT HaztartasID FROM SzeTag WHERE TagID = ?"),
                                                 {feleseg}).toInt());
        EXPECT_EQ(e.lwFerj->item(0)->text(), QStringLiteral("név: Kovács Péter"));
        EXPECT_EQ(e.lwGyermekek->count(), 2);
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("EgyHaviJov1"), 120000));
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("EgyHaviJov2"), 90000));
        e.SzamolasExecute();
        // The two monthly incomes are shared among the couple and two children: (120000 + 90000) /
        // 4 = 52500, which is under the limit of 90000.
        EXPECT_EQ(e.quMaster->fieldByName(QStringLiteral("EgyFoJov"))->asCurrency(), Currency::fromInt(52500));
        // The husband's yearly figure is twelve times his monthly one: 120000 * 12 = 1440000.
        EXPECT_EQ(e.quMaster->fieldByName(QStringLiteral("JovNyil1"))->asCurrency(), Currency::fromInt(1440000));
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("DontesDatum"), QDateTime(QDate(2026, 7, 1), QTime(0, 0))));
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("LakhelyTol2"), QDateTime(QDate(2020, 1, 1), QTime(0, 0))));
        // Submitted on the 35th birthday: accepted.
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("Datum"), QDateTime(QDate(2026, 6, 15), QTime(0, 0))));
        e.aMent->trigger();
    });
    // The handler above runs during this call. Any message boxes are added to the failure text,
    // since an unexpected one is the likely reason for a refused save.
    ASSERT_TRUE(lista->PalyazatSzerkeszt(3)) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(frmWait.isNull()); // the checks' wait window is closed
    const int elso = value(QStringLiteral("SELECT MAX(ID) FROM EllPalyazatok")).toInt();
    EXPECT_EQ(value(QStringLiteral("SELECT ElbiralasModja FROM EllPalyazatok WHERE ID = ?"), {elso}).toString(),
              QStringLiteral("E"));
    // The application's row in EllPalyazatokText is written by the same save and shares its ID.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllPalyazatokText WHERE ID = ?"), {elso}), 1);
    // The list picks up the new application without being reopened.
    EXPECT_EQ(lista->quMaster->recordCount(), 1);

    // A day later: 'N' with reason 4 and the message; saved as rejected at the second try.
    whenModalShown<TFRMPalyazatAdatok>([&](TFRMPalyazatAdatok &e) {
        // On a stored application the spouses are shown without calling HaztartasExecute. The
        // applicant herself appears in the wife's list.
        EXPECT_EQ(e.lwFeleseg->item(0)->text(), QStringLiteral("név: Kovács Éva"));
        // The husband was born on 15 June 1991, so 15 June 2026 still passed and the 16th is the
        // first date that fails.
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("Datum"), QDateTime(QDate(2026, 6, 16), QTime(0, 0))));
        // This first save writes nothing final: it switches the judgement to 'N', fills in the
        // reason and leaves the editor open. The second trigger then stores the rejection.
        e.aMent->trigger();
        EXPECT_EQ(e.quMaster->fieldByName(QStringLiteral("ElbiralasModja"))->asString(), QStringLiteral("N"));
        EXPECT_EQ(e.quMaster->fieldByName(QStringLiteral("ElutOkaID"))->asInteger(), 4);
        EXPECT_TRUE(e.luElutOka->isVisibleTo(&e));
        e.aMent->trigger();
    });
    ASSERT_TRUE(lista->PalyazatSzerkeszt(2));
    // Exactly one message over two save attempts, so an application already set to 'N' is not
    // warned about again.
    EXPECT_EQ(
        shownTexts(boxes),
        QStringList{QStringLiteral("Kovács Péter már betöltötte a 35. életévét, ezért elutasítással rögzíthető")});
    EXPECT_EQ(value(QStringLiteral("SELECT ElbiralasModja FROM EllPalyazatok WHERE ID = ?"), {elso}).toString(),
              QStringLiteral("N"));
    EXPECT_EQ(value(QStringLiteral("SELECT ElutOkaID FROM EllPalyazatok WHERE ID = ?"), {elso}).toInt(), 4);
    EXPECT_EQ(TFrmPalyazatok::SorSzin(QStringLiteral("N")), QColor(Qt::red));

    // Checks switched off: only the required fields.
    boxes.clear();
    whenModalShown<TFRMPalyazatAdatok>([&](TFRMPalyazatAdatok &e) {
        // Must come before the save. The 2030 date is past the submission deadline set above and
        // the husband would be 38, so with the checks on this application would not go through as
        // 'E'.
        e.aEllenorzesKi->trigger();
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("UgyfelID"), feleseg));
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("Datum"), QDateTime(QDate(2030, 1, 1), QTime(0, 0))));
        // Refused because DontesDatum is still empty; required fields hold even with the checks
        // off. The message names the field by its label, "Jogerőre emelkedett".
        e.aMent->trigger();
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("DontesDatum"), QDateTime(QDate(2030, 2, 1), QTime(0, 0))));
        e.aMent->trigger();
    });
    ASSERT_TRUE(lista->PalyazatSzerkeszt(3));
    EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("A mező kitöltése kötelező: Jogerőre emelkedett.")});
    // The first application is 'N' by now, so the single 'E' is the one just saved, which the age
    // rule left alone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllPalyazatok WHERE ElbiralasModja = 'E'")), 1);
}

// Covers what the list shows, what it writes back when it closes, and its second use as a picker
// that returns an accepted application.
TEST_P(PalyazatTest, ListShowsApplicantsWithAnAddressAndWritesChangedSettings)
{
    ScriptedMessageBoxes boxes;
    const int van = addUgyfel(QStringLiteral("Lakcímes"), "1", QDate(1995, 1, 1));
    const int nincs = addUgyfel(QStringLiteral("Lakcím nélküli"), "1", QDate(1995, 1, 1), false);
    // Three applications are stored, two for the client with an address and one for the client
    // without. The list must show two, so the missing address hides the third.
    for (const auto &[ugyfel, elbiralas] : {std::pair{van, "E"}, std::pair{van, "N"}, std::pair{nincs, "E"}})
        exec(QStringLiteral("INSERT INTO EllPalyazatok (UgyfelID, Datum, ElbiralasModja) VALUES (?, ?, ?)"),
             {ugyfel, d().dateTimeToSql(QDateTime(QDate(2026, 1, 1), QTime(0, 0))), QString::fromLatin1(elbiralas)});
    {
        auto lista = openList();
        EXPECT_EQ(lista->quMaster->recordCount(), 2);
        // Put together from the postcode, the settlement name and the house number that addUgyfel
        // stored.
        EXPECT_EQ(lista->quMaster->fieldByName(QStringLiteral("LakCim"))->asString(), QStringLiteral("6720 Szeged 1"));
        EXPECT_EQ(lista->BetoltottBeallitasok.szazalek, 300);
        // Beallitasok is the set the test changes, while BetoltottBeallitasok keeps the values as
        // loaded. The list is destroyed at the end of this block, and that is when the change from
        // 300 to 250 is written.
        lista->Beallitasok.szazalek = 250;
    }
    // Must stay outside the block above, since the parameter is stored by the closing of the list.
    // The default of 0 makes a missing row show up as a failure.
    EXPECT_EQ(DataModule1->GetIntDBParam(QStringLiteral("PAONYMSZZ"), 0), 250);
    // A setting that was not touched gets no row at all.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DBParams WHERE ParamName = 'PAHATIDO'")), 0);

    // The picker: OK only on an accepted application.
    FormPtr<TFrmPalyazatok> picker(new TFrmPalyazatok(nullptr, m_admin, 0, FormStyleModal));
    // The picker is built with plain new, so the test makes the set-up calls itself: the ID
    // column's name first, then AfterConstruction.
    picker->SetTableIDName(QStringLiteral("ID"));
    picker->AfterConstruction();
    ASSERT_TRUE(chooseRowByKeys(picker->dbgMaster, picker->quMaster, QStringLiteral("ElbiralasModja"), QStringLiteral("N")));
    // Called directly so that the button reflects the row just chosen before it is checked.
    picker->RefreshOkBtn();
    EXPECT_FALSE(picker->actOK->isEnabled());
    ASSERT_TRUE(chooseRowByKeys(picker->dbgMaster, picker->quMaster, QStringLiteral("ElbiralasModja"), QStringLiteral("E")));
    picker->RefreshOkBtn();
    EXPECT_TRUE(picker->actOK->isEnabled());
}

// The frames load on their page's first visit; their rows stay in memory until the application
// is saved, and a cancelled editor leaves the stored rows as they were.
TEST_P(PalyazatTest, WealthRowsAndLoansReachTheDatabaseOnlyWithTheApplication)
{
    ScriptedMessageBoxes boxes;
    const int feleseg = addCsalad(QDate(1995, 6, 15), 0);
    // The kinds of property and loan are stored before the list and editor open, and their IDs are
    // kept for the entries below.
    exec(QStringLiteral("INSERT INTO EllPalyazatVagyonNyilMegjelolesek (NEV) VALUES ('Üdülő')"));
    const int megj = value(QStringLiteral("SELECT MAX(ID) FROM EllPalyazatVagyonNyilMegjelolesek")).toInt();
    exec(QStringLiteral("INSERT INTO EllPalyazatKolcsonFajtak (NEV) VALUES ('Banki')"));
    const int fajta = value(QStringLiteral("SELECT MAX(ID) FROM EllPalyazatKolcsonFajtak")).toInt();
    auto lista = openList();
    EXPECT_TRUE(frmWait.isNull()); // the opening's wait window is closed
    // A table name cannot be bound as a query parameter, so it is pasted into the text; pass
    // literals here.
    const auto rows = [&](const char *table) {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)));
    };

    whenModalShown<TFRMPalyazatAdatok>([&](TFRMPalyazatAdatok &e) {
        // This test is about the rows, so the judgement checks are off and the application needs
        // its required fields alone.
        e.aEllenorzesKi->trigger();
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("UgyfelID"), feleseg));
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("DontesDatum"), QDateTime(QDate(2026, 7, 1), QTime(0, 0))));
        // Loads the household without showing the picker. The owner names checked on the wealth
        // page come from it.
        e.HaztartasBetolt();
        // Both flags are still false here: loading the household does not load the frames, opening
        // their pages does.
        EXPECT_FALSE(e.KolcsonokBetoltve);
        EXPECT_FALSE(e.JovNyilBetoltve);

        // Loans: the first visit loads the frame, its buttons follow the edited application.
        EXPECT_TRUE(chooseTab(e.PageControlPalyazat, e.tsPenzugy));
        EXPECT_EQ(e.focusWidget(), e.edSajatEro);
        ASSERT_TRUE(e.KolcsonokBetoltve);
        TFramePalyazatKolcsonok &k = *e.FramePalyazatKolcsonok1;
        EXPECT_TRUE(k.pnlBtn->isEnabled());
        k.aNew->trigger();
        EXPECT_EQ(e.focusWidget(), k.luFajta);
        k.aPost->trigger(); // nothing filled in: the kind is required
        EXPECT_TRUE(k.CDSDetail->isEditing());
        ASSERT_TRUE(enterField(k.CDSDetail, QStringLiteral("FajtaID"), fajta)) << "FajtaID";
        ASSERT_TRUE(enterField(k.CDSDetail, QStringLiteral("Osszeg"), 300000)) << "Osszeg";
        k.aPost->trigger();
        EXPECT_FALSE(k.CDSDetail->isEditing());
        // The kind's name follows from the FajtaID that was entered.
        EXPECT_EQ(k.CDSDetail->fieldByName(QStringLiteral("Fajta"))->asString(), QStringLiteral("Banki"));

        // Wealth rows: the owners carry the spouses' names; street or parcel number is required.
        EXPECT_TRUE(chooseTab(e.PageControlPalyazat, e.tsJovedelem));
        ASSERT_TRUE(e.JovNyilBetoltve);
        TFramePalyazatJovNyil &j = *e.FramePalyazatJovNyil1;
        EXPECT_EQ(column(*j.cdsTulajdonos, QStringLiteral("NEV")),
                  (QVariantList{QStringLiteral("A férj: Kovács Péter"), QStringLiteral("A feleség: Kovács Éva")}));
        j.aNew->trigger();
        EXPECT_EQ(e.focusWidget(), j.luMegjeloles);
        // A new row starts with HaszonJogNT off and the value box beside it locked; ticking the
        // field unlocks it.
        EXPECT_FALSE(j.CDSDetail->fieldByName(QStringLiteral("HaszonJogNT"))->asBoolean());
        EXPECT_FALSE(j.edHaszonJogNTForgErtek->isEnabled());
        ASSERT_TRUE(enterField(j.CDSDetail, QStringLiteral("HaszonJogNT"), true)) << "HaszonJogNT";
        EXPECT_TRUE(j.edHaszonJogNTForgErtek->isEnabled());
        ASSERT_TRUE(enterField(j.CDSDetail, QStringLiteral("ForgErtek"), 5000000)) << "ForgErtek";
        ASSERT_TRUE(enterField(j.CDSDetail, QStringLiteral("TelepulesID"), m_telepules)) << "TelepulesID";
        ASSERT_TRUE(enterField(j.CDSDetail, QStringLiteral("MegjelolesID"), megj)) << "MegjelolesID";
        ASSERT_TRUE(enterField(j.CDSDetail, QStringLiteral("Tulajdonos"), 1)) << "Tulajdonos";
        // Refused, because neither the street nor the parcel number is filled in. The row stays in
        // edit, so the parcel number can be added and the post repeated.
        j.aPost->trigger();
        EXPECT_TRUE(j.CDSDetail->isEditing());
        ASSERT_TRUE(enterField(j.CDSDetail, QStringLiteral("HelyrajziSzam"), QStringLiteral("123/4"))) << "HelyrajziSzam";
        j.aPost->trigger();
        EXPECT_FALSE(j.CDSDetail->isEditing());
        EXPECT_EQ(j.CDSDetail->fieldByName(QStringLiteral("TulajdonosNev"))->asString(),
                  QStringLiteral("A férj: Kovács Péter"));
        // The postcode is filled from the chosen settlement.
        EXPECT_EQ(j.CDSDetail->fieldByName(QStringLiteral("IrSzam"))->asString(), QStringLiteral("6720"));

        // Nothing is written before the application is saved.
        EXPECT_EQ(rows("EllPalyazatVagyonNyil"), 0);
        EXPECT_EQ(rows("EllPalyazatKolcsonok"), 0);
        e.aMent->trigger();
    });
    ASSERT_TRUE(lista->PalyazatSzerkeszt(3)) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    // One message for each refused post, in the order they happened; the save itself raised none.
    EXPECT_EQ(shownTexts(boxes),
              (QStringList{QStringLiteral("A mező kitöltése kötelező: Fajta"),
                           QStringLiteral("A \"Közterület\" és a \"Helyrajzi szám\" mezők közül az egyik kitöltése "
                                          "kötelező!")}));
    const int id = value(QStringLiteral("SELECT MAX(ID) FROM EllPalyazatok")).toInt();
    // FKID ties the loan and wealth rows to the application's ID, so the rows have to be stored
    // with the ID the new application receives.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllPalyazatKolcsonok WHERE FKID = ?"), {id}), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT HelyrajziSzam FROM EllPalyazatVagyonNyil WHERE FKID = ?"), {id}).toString(),
              QStringLiteral("123/4"));
    EXPECT_EQ(value(QStringLiteral("SELECT Tulajdonos FROM EllPalyazatVagyonNyil WHERE FKID = ?"), {id}).toInt(), 1);

    // Reopened: the saved rows load; a deleted loan stays in the database when the editor is
    // left without saving.
    boxes.clear();
    // Queued ahead for the delete question that aDel asks inside the editor.
    boxes.addAnswer(IDYES);
    // PalyazatSzerkeszt(2) works on the current row, so the row is chosen before the call.
    ASSERT_TRUE(chooseRowByKeys(lista->dbgMaster, lista->quMaster, QStringLiteral("ID"), id));
    whenModalShown<TFRMPalyazatAdatok>([&](TFRMPalyazatAdatok &e) {
        EXPECT_TRUE(chooseTab(e.PageControlPalyazat, e.tsPenzugy));
        TFramePalyazatKolcsonok &k = *e.FramePalyazatKolcsonok1;
        ASSERT_EQ(k.CDSDetail->recordCount(), 1);
        EXPECT_EQ(k.CDSDetail->fieldByName(QStringLiteral("Osszeg"))->asCurrency(), Currency::fromInt(300000));
        k.aDel->trigger();
        EXPECT_TRUE(k.CDSDetail->isEmpty());
        EXPECT_TRUE(chooseTab(e.PageControlPalyazat, e.tsJovedelem));
        EXPECT_EQ(e.FramePalyazatJovNyil1->CDSDetail->recordCount(), 1);
        // Leaves without saving. The delete emptied the dataset in memory, and dropping the editor
        // must drop that change too.
        e.aEldob->trigger();
    });
    EXPECT_FALSE(lista->PalyazatSzerkeszt(2));
    // The delete question is the one message, so discarding asks nothing even with a loan removed.
    EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("Biztosan törli?")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllPalyazatKolcsonok WHERE FKID = ?"), {id}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllPalyazatVagyonNyil WHERE FKID = ?"), {id}), 1);

    // Saved after the delete: the loan is gone, the wealth row kept.
    ASSERT_TRUE(chooseRowByKeys(lista->dbgMaster, lista->quMaster, QStringLiteral("ID"), id));
    // The earlier answer was used up by the first delete, so the second one needs its own.
    boxes.addAnswer(IDYES);
    whenModalShown<TFRMPalyazatAdatok>([&](TFRMPalyazatAdatok &e) {
        e.aEllenorzesKi->trigger();
        // The wealth page is not opened in this round. Its frame stays unloaded, and the save must
        // not take that for an empty set of rows; the count at the end checks that the stored one
        // survives.
        EXPECT_TRUE(chooseTab(e.PageControlPalyazat, e.tsPenzugy));
        e.FramePalyazatKolcsonok1->aDel->trigger();
        e.aMent->trigger();
    });
    ASSERT_TRUE(lista->PalyazatSzerkeszt(2));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllPalyazatKolcsonok WHERE FKID = ?"), {id}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllPalyazatVagyonNyil WHERE FKID = ?"), {id}), 1);
}

// A spouse with an earlier local benefit stops the save with the message; the judgement stays.
TEST_P(PalyazatTest, SpousesEarlierLocalBenefitStopsTheSave)
{
    ScriptedMessageBoxes boxes;
    addKedvOsszeg(QDate(2026, 1, 1), 30000);
    const int feleseg = addCsalad(QDate(1995, 6, 15), 0);
    // The benefit belongs to the wife, and its reference and start date reappear in the expected
    // message.
    addFelvetel(feleseg, 2116, QStringLiteral("FHT-7"), QDate(2026, 2, 1), {QDate(2026, 2, 5)});
    auto lista = openList();
    lista->Beallitasok.beadasHatarido = QDate(2026, 12, 31);
    lista->Beallitasok.elbiralasHatarido = QDate(2027, 3, 31);
    whenModalShown<TFRMPalyazatAdatok>([&](TFRMPalyazatAdatok &e) {
        // The checks stay on in this test. The husband, born on 15 June 1995, is 30 at submission,
        // so the age rule stays out of the way and the benefit alone stops the save.
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("UgyfelID"), feleseg));
        e.HaztartasBetolt();
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("Datum"), QDateTime(QDate(2026, 6, 1), QTime(0, 0))));
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("DontesDatum"), QDateTime(QDate(2026, 7, 1), QTime(0, 0))));
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("LakhelyTol1"), QDateTime(QDate(2020, 1, 1), QTime(0, 0))));
        e.aMent->trigger();
        EXPECT_TRUE(e.quMaster->isEditing());
        // Unlike the age rule, this check does not turn the application into a rejection, so a
        // second save would not get it through as 'N'.
        EXPECT_EQ(e.quMaster->fieldByName(QStringLiteral("ElbiralasModja"))->asString(), QStringLiteral("E"));
        e.aEldob->trigger();
    });
    EXPECT_FALSE(lista->PalyazatSzerkeszt(3));
    // The expected text is matched whole, with bare \r as its line break.
    EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("Kovács Éva-nak már van helyi ellátása: \r"
                                                            "Foglalkoztatást helyettesítő támogatás / Pénzben\r"
                                                            "FHT-7\r2026.02.01")});
    // The wait window has to be closed on the refused path as well, not just after a successful
    // save.
    EXPECT_TRUE(frmWait.isNull());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllPalyazatok")), 0);
}

// The dwelling's "..." pick a settlement, and the list and the field follow.
TEST_P(PalyazatTest, DwellingSettlementIsPicked)
{
    ScriptedMessageBoxes boxes;
    auto lista = openList();
    // Added after the list has opened, so the editor has to show a settlement that was not there
    // at that moment.
    exec(QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('7621', 'Pécs')"));
    const int pecs = value(QStringLiteral("SELECT MAX(TelepulesID) FROM CimTelepules")).toInt();
    whenModalShown<TFRMPalyazatAdatok>([&](TFRMPalyazatAdatok &e) {
        // Registered inside the editor's handler and before LakTelepulesExecute, which opens the
        // settlement picker modally.
        whenModalShown<TfrmTelepules>([&](TfrmTelepules &t) {
            ASSERT_TRUE(chooseRowByKeys(t.dbgMaster, t.quMaster, QStringLiteral("TelepulesID"), pecs));
            // Brings the actions up to date with the chosen row before OK is triggered.
            t.UpdateActions();
            t.actOK->trigger();
        });
        EXPECT_TRUE(chooseTab(e.PageControlPalyazat, e.tsLakas));
        EXPECT_EQ(e.focusWidget(), e.luLakTelepules);
        e.LakTelepulesExecute();
        // The field takes the picked ID, and the lookup box must show the matching name rather
        // than stay blank.
        EXPECT_EQ(e.quMaster->fieldByName(QStringLiteral("LakTelepulesID"))->asInteger(), pecs);
        EXPECT_EQ(e.luLakTelepules->displayText(), QStringLiteral("Pécs"));
        e.aEldob->trigger();
    });
    EXPECT_FALSE(lista->PalyazatSzerkeszt(3));
}

// A save the database refuses (a loan of a kind that is gone) writes nothing and leaves the
// editor with what was typed; mended, it saves.
TEST_P(PalyazatTest, RefusedSaveWritesNothingAndKeepsWhatWasTyped)
{
    ScriptedMessageBoxes boxes;
    const int feleseg = addCsalad(QDate(1995, 6, 15), 0);
    exec(QStringLiteral("INSERT INTO EllPalyazatKolcsonFajtak (NEV) VALUES ('Banki')"));
    const int fajta = value(QStringLiteral("SELECT MAX(ID) FROM EllPalyazatKolcsonFajtak")).toInt();
    exec(QStringLiteral("INSERT INTO EllPalyazatKolcsonFajtak (NEV) VALUES ('Megszűnő')"));
    // Read before the next insert could move MAX(ID): fajta is the kind that stays, megszuno the
    // one that will be deleted.
    const int megszuno = value(QStringLiteral("SELECT MAX(ID) FROM EllPalyazatKolcsonFajtak")).toInt();
    auto lista = openList();
    whenModalShown<TFRMPalyazatAdatok>([&](TFRMPalyazatAdatok &e) {
        e.aEllenorzesKi->trigger();
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("UgyfelID"), feleseg));
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("Iktatoszam"), QStringLiteral("123/2026")));
        ASSERT_TRUE(enterField(e.quMaster, QStringLiteral("DontesDatum"), QDateTime(QDate(2026, 7, 1), QTime(0, 0))));
        EXPECT_TRUE(chooseTab(e.PageControlPalyazat, e.tsPenzugy));
        TFramePalyazatKolcsonok &k = *e.FramePalyazatKolcsonok1;
        k.aNew->trigger();
        // A kind picked from the list, then deleted meanwhile at another desk.
        ASSERT_TRUE(enterField(k.CDSDetail, QStringLiteral("FajtaID"), megszuno)) << "FajtaID";
        exec(QStringLiteral("DELETE FROM EllPalyazatKolcsonFajtak WHERE ID = ?"), {megszuno});
        ASSERT_TRUE(enterField(k.CDSDetail, QStringLiteral("Osszeg"), 1000)) << "Osszeg";
        // Accepted, since posting changes the row in memory alone; the missing kind comes to light
        // when aMent writes to the database.
        k.aPost->trigger();
        e.aMent->trigger();
        EXPECT_EQ(boxes.shown().size(), 1);
        // Still Insert and not Edit, so the next save adds the application afresh. Together with
        // the zero count below, this shows that the failed save left no application row behind.
        EXPECT_EQ(e.quMaster->state(), DatasetState::Insert);
        EXPECT_EQ(e.quMaster->fieldByName(QStringLiteral("Iktatoszam"))->asString(), QStringLiteral("123/2026"));
        EXPECT_EQ(e.quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger(), feleseg);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllPalyazatok")), 0);
        // The same loan row is corrected in the same editor, and the second save has to succeed
        // without retyping the application.
        k.aModify->trigger();
        ASSERT_TRUE(enterField(k.CDSDetail, QStringLiteral("FajtaID"), fajta)) << "FajtaID";
        k.aPost->trigger();
        e.aMent->trigger();
    });
    ASSERT_TRUE(lista->PalyazatSzerkeszt(3)) << shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    // No WHERE is needed because this is the one application in the table; a leftover from the
    // refused save would upset that.
    EXPECT_EQ(value(QStringLiteral("SELECT Iktatoszam FROM EllPalyazatok")).toString(), QStringLiteral("123/2026"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllPalyazatKolcsonok WHERE FajtaID = ?"), {fajta}), 1);
}
// TEST_P bodies run only once their suite is instantiated with parameters, so this line naming the
// fixture has to stay.
KALVORA_DB_TEST_SUITE(PalyazatTest);
