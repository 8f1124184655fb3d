// The household move: the checks of the new address, the rewrite of each operation's address
// kinds of the members only, bound values, one transaction, the dialog's own table, and the
// dialog's messages and result.

#include "HaztartasCimTestSupport.h"
#include "tests/support/TestFields.h"

#include "common/ui/households/Atkoltoztetes.h"
#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestModal.h"

#include <QPushButton>
#include <QRadioButton>

using namespace admintest;
using namespace haztartascimtest;

namespace {

// Null telep or utca stands for a lookup the user left empty. The parcel number comes before the
// building because epulet is the one with a default. Both are plain character pointers, so
// swapping them compiles and silently fills the wrong field.
AtkoltozesCim cim(const QVariant &telep, const QVariant &utca, const char *hazSz, const char *hrsz,
                  const char *epulet = "")
{
    AtkoltozesCim c;
    c.telep = telep;
    c.utca = utca;
    c.HazSz = QString::fromUtf8(hazSz);
    c.Epulet = QString::fromUtf8(epulet);
    c.Helyrajziszam = QString::fromUtf8(hrsz);
    return c;
}

} // namespace

// Ellenoriz is called without an instance or a database and answers with the message to show, or
// with an empty string when the address is accepted. QString() compares equal to any empty string,
// so the accepted rows pass for null and for empty alike.
TEST(AtkoltoztetesEllenorzesTest, EachMissingOrDoubleFieldHasItsMessage)
{
    const QString telepules = QStringLiteral("Kérem töltse ki a \"Település\" mezőt.");
    const QString utca = QStringLiteral("Kérem töltse ki a \"Utca\", vagy a \"Helyrajzi szám\" mezőt.");
    const QString mindketto = QStringLiteral("A házszám és a helyrajzi szám mezők közül csak az egyiket kell megadni.");
    const QString egyik = QStringLiteral("Kérem töltse ki a \"Házszám\", vagy a \"Helyrajzi szám\" mezőt.");
    struct Case {
        AtkoltozesCim cim;
        QString expected;
    };
    // The rows fix which message wins. Without a street, house number 1 alone still asks for
    // street or parcel number, since a house number needs a street. A parcel number clashes with a
    // building too: "123/4" with building B is refused although the house number is empty. Fields
    // holding spaces count as empty.
    const Case cases[] = {
        {cim(QVariant(), 3, "1", ""), telepules},
        {cim(QStringLiteral("  "), 3, "1", ""), telepules},
        {cim(7, QVariant(), "1", ""), utca},
        {cim(7, QVariant(), "1", "   "), utca},
        {cim(7, 3, "1", "123/4"), mindketto},
        {cim(7, 3, "", "123/4", "B"), mindketto},
        {cim(7, 3, "", ""), egyik},
        {cim(7, 3, "  ", " "), egyik},
        // A parcel number without a street is accepted, so is a house number with a street.
        {cim(7, QVariant(), "", "123/4"), QString()},
        {cim(7, 3, "12", ""), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AtkoltoztetesService::Ellenoriz(c.cim), c.expected)
            << c.cim.telep.toString().toStdString() << "|" << c.cim.utca.toString().toStdString() << "|"
            << c.cim.HazSz.toStdString() << "|" << c.cim.Helyrajziszam.toStdString();
}

// Builds one household in which the primary flag and the address type point at different rows, so
// that an operation choosing by the wrong one gives a different list. Client kivul, in a second
// household, shows whether a rewrite leaves the household it was asked for.
class AtkoltoztetesTest : public HaztartasCimTest {
protected:
    void SetUp() override
    {
        HaztartasCimTest::SetUp();
        // A skip or fatal failure in the base SetUp ends that function alone and control returns
        // here, so without this check the inserts below would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        harmadik = addUgyfel(QStringLiteral("Kiss Péter"));
        kivul = addUgyfel(QStringLiteral("Tóth Anna"));
        haztartas = addHaztartas();
        // ugyfel and masik come from the base fixture. With harmadik they are the three members
        // whose addresses Atir may touch.
        for (int tag : {ugyfel, masik, harmadik})
            addTag(haztartas, tag);
        addTag(addHaztartas(), kivul);
        // ugyfel: primary permanent address, a place of stay and a transfer address;
        // masik: a permanent address and a primary place of stay; harmadik: no primary
        // address; kivul lives in another household.
        addCim(ugyfel, CimTipusLakohely, true, QStringLiteral("1"));
        addCim(ugyfel, CimTipusTartozkodasiHely, false, QStringLiteral("2"));
        // Type 4 belongs to no operation. Neither ugyfel:4 nor harmadik:4 stands in an expected
        // list, so a rewrite that ignored the type would show up at once.
        addCim(ugyfel, 4, false, QStringLiteral("3"));
        addCim(masik, CimTipusLakohely, false, QStringLiteral("4"));
        // The flags are the reverse of ugyfel's: here the place of stay is primary and the
        // permanent address is not. Choosing by primary flag therefore gives masik:2, while
        // masik:1 is reached just by the operation that takes permanent addresses by type.
        addCim(masik, CimTipusTartozkodasiHely, true, QStringLiteral("5"));
        addCim(harmadik, 4, false, QStringLiteral("6"));
        addCim(kivul, CimTipusLakohely, true, QStringLiteral("7"));
    }

    // "client:type" of every address rewritten to Szeged, by client and type.
    QStringList atirtak()
    {
        // Szeged serves as the mark of a rewritten row, which works as long as no address holds it
        // beforehand. The expected lists name ugyfel before masik, so they also lean on ugyfel
        // having the lower ID.
        QSqlQuery q = runTestSql(conn(),
                                 QStringLiteral("SELECT UgyfelID, CimTipusID FROM SzeUgyfelCim WHERE TelepulesID = ?"
                                                " ORDER BY UgyfelID, CimTipusID"),
                                 {szeged});
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1:%2").arg(nev(q.value(0).toInt())).arg(q.value(1).toInt());
        return out;
    }
    QString nev(int id) const
    {
        // Any ID other than the three members is reported as kivul, so a rewrite that strayed
        // outside the household appears in the list under that name.
        return id == ugyfel  ? QStringLiteral("ugyfel")
            : id == masik    ? QStringLiteral("masik")
            : id == harmadik ? QStringLiteral("harmadik")
                             : QStringLiteral("kivul");
    }
    // Hazszam, HazSz, Epulet, UtcaID and Helyrajziszam of an address.
    QStringList cimAdat(int ugyfelID, int tipus)
    {
        // The column order is part of the helper's contract: callers compare the whole list by
        // position, or take first() for Hazszam.
        QSqlQuery q = runTestSql(conn(),
                                 QStringLiteral("SELECT Hazszam, HazSz, Epulet, UtcaID, Helyrajziszam FROM SzeUgyfelCim"
                                                " WHERE UgyfelID = ? AND CimTipusID = ?"),
                                 {ugyfelID, tipus});
        // next() also places the query on the row, so it must run before the values are read.
        // EXPECT is used since ASSERT returns without a value, which does not compile in a
        // function returning a list.
        EXPECT_TRUE(q.next());
        QStringList out;
        // Null is spelled out as "NULL" so that it differs from an empty text. The tests rely on
        // this: an unused house number is stored as "", a missing street as NULL.
        for (int i = 0; i < 5; ++i)
            out << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        return out;
    }
    // An address that Ellenoriz would accept: street, house number 12 and building A, no parcel
    // number. Written to a row, its Hazszam becomes "12 A ép.".
    AtkoltozesCim szegedi() const { return cim(szeged, kossuth, "12", "", "A"); }

    int harmadik = 0, kivul = 0, haztartas = 0;
};

using AtkoltoztetesOnBothEnginesTest = AtkoltoztetesTest;

TEST_P(AtkoltoztetesOnBothEnginesTest, EachOperationRewritesItsAddressKindsOfTheMembersOnly)
{
    // One operation and the rows it must reach, in the "client:type" form and the order that
    // atirtak() returns.
    struct Case {
        AtkoltozesMuvelet muvelet;
        QStringList expected;
    };
    const Case cases[] = {
        // Members without a primary address keep theirs.
        {AtkoltozesMuvelet::Alapertelmezett, {"ugyfel:1", "masik:2"}},
        {AtkoltozesMuvelet::AlapertelmezettEsTartozkodasi, {"ugyfel:1", "ugyfel:2", "masik:2"}},
        // A primary address is rewritten only when it is a place of stay.
        {AtkoltozesMuvelet::Tartozkodasi, {"ugyfel:2", "masik:2"}},
        {AtkoltozesMuvelet::LakcimEsTartozkodasi, {"ugyfel:1", "ugyfel:2", "masik:1", "masik:2"}},
    };
    for (const Case &c : cases) {
        // Moves every address back to Pécs so that each operation starts with an empty atirtak().
        // The other columns keep what earlier rounds wrote, which does no harm because the list
        // looks at the settlement alone.
        exec(QStringLiteral("UPDATE SzeUgyfelCim SET TelepulesID = ?"), {pecs});
        AtkoltoztetesService s(conn());
        s.Atir(haztartas, c.muvelet, szegedi());
        EXPECT_EQ(atirtak(), c.expected) << int(c.muvelet);
    }
    // Hazszam is put together from house number and building, while HazSz and Epulet keep the
    // parts. The empty parcel number arrives as NULL. The extra parentheses keep the macro from
    // splitting the list at its commas.
    EXPECT_EQ(cimAdat(ugyfel, CimTipusLakohely),
              (QStringList{"12 A ép.", "12", "A", QString::number(kossuth), "NULL"}));
    // What was not rewritten keeps its values.
    EXPECT_EQ(cimAdat(kivul, CimTipusLakohely), (QStringList{"7", "7", "NULL", QString::number(fo), "NULL"}));
}

TEST_P(AtkoltoztetesOnBothEnginesTest, ValuesAreBoundAndAParcelNumberNeedsNoStreet)
{
    AtkoltoztetesService s(conn());
    // The parcel number has spaces around it and a quote inside. The spaces are trimmed before
    // writing and the quote is kept, giving 12'3/4. The null street is stored as NULL, and the
    // missing house number and building as empty texts.
    s.Atir(haztartas, AtkoltozesMuvelet::Alapertelmezett, cim(szeged, QVariant(), "", " 12'3/4 "));
    EXPECT_EQ(cimAdat(ugyfel, CimTipusLakohely), (QStringList{"", "", "", "NULL", "12'3/4"}));

    s.Atir(haztartas, AtkoltozesMuvelet::Alapertelmezett, cim(szeged, kossuth, "1'); DROP x; --", ""));
    // Without a building the composed Hazszam is the house number itself, with no "ép." ending, so
    // the text must come back character for character, quote and semicolon included.
    EXPECT_EQ(cimAdat(ugyfel, CimTipusLakohely).first(), QStringLiteral("1'); DROP x; --"));
    // Four membership rows: the three members of the household and kivul in the other one.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzeTag")).toInt(), 4);
}

TEST_P(AtkoltoztetesOnBothEnginesTest, AFailingStatementUndoesTheWholeRewrite)
{
    // The statement of the places of stay fails after the primary addresses were written.
    if (Dialect::of(conn()).engineName() == QLatin1String("sqlite")) {
        // Type 2 with Elsodleges 0 matches ugyfel's place of stay but not masik's, which is
        // primary and is written by the first statement. ABORT cancels the failing statement alone
        // and leaves earlier ones in the open transaction, so undoing them is left to the
        // service's rollback.
        exec(QStringLiteral("CREATE TEMP TRIGGER hw_hiba BEFORE UPDATE ON SzeUgyfelCim WHEN NEW.CimTipusID = 2"
                            " AND OLD.Elsodleges = 0 BEGIN SELECT RAISE(ABORT, 'hiba'); END"));
    } else {
        // PostgreSQL needs a function behind the trigger. It has to return NEW for the rows that
        // do not fail, since a null from a BEFORE row trigger would skip their update without an
        // error and the test would prove nothing.
        exec(QStringLiteral("CREATE FUNCTION hw_hiba() RETURNS trigger AS $$ BEGIN IF NEW.CimTipusID = 2 AND"
                            " OLD.Elsodleges = 0 THEN RAISE EXCEPTION 'hiba'; END IF; RETURN NEW; END $$"
                            " LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER hw_hiba BEFORE UPDATE ON SzeUgyfelCim FOR EACH ROW"
                            " EXECUTE FUNCTION hw_hiba()"));
    }
    AtkoltoztetesService s(conn());
    EXPECT_THROW(s.Atir(haztartas, AtkoltozesMuvelet::AlapertelmezettEsTartozkodasi, szegedi()), DatasetError);
    // An empty list means the primary addresses written by the first statement, ugyfel:1 and
    // masik:2, were taken back as well.
    EXPECT_EQ(atirtak(), QStringList());
    // The service has to end its transaction on the error path too; otherwise the next work on
    // this connection would run inside the failed one.
    EXPECT_FALSE(Dialect::of(conn()).inTransaction(conn()));
}

TEST_P(AtkoltoztetesOnBothEnginesTest, TheAddressTableIsTheDialogsOwnAndGoesWithIt)
{
    // Kept outside the block so that the name is still known after both services are destroyed.
    QString nev1;
    {
        AtkoltoztetesService s1(conn());
        AtkoltoztetesService s2(conn());
        nev1 = s1.tableName();
        EXPECT_TRUE(nev1.startsWith(QLatin1String("temp_"))) << nev1.toStdString();
        EXPECT_NE(nev1, s2.tableName());
        // The table holds one row from construction on. The dialog edits that row, and Olvas reads
        // it back.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ") + nev1).toInt(), 1);
        // A table name cannot be a bound value, so it goes in through arg(), while the address
        // values are bound.
        exec(QStringLiteral("UPDATE %1 SET telep = ?, utca = ?, HazSz = ?, Helyrajziszam = ?").arg(nev1),
             {szeged, kossuth, QStringLiteral("9"), QStringLiteral("1/2")});
        const AtkoltozesCim c = s1.Olvas();
        EXPECT_EQ(c.telep.toInt(), szeged);
        EXPECT_EQ(c.utca.toInt(), kossuth);
        EXPECT_EQ(c.HazSz, QStringLiteral("9"));
        EXPECT_EQ(c.Helyrajziszam, QStringLiteral("1/2"));
        // The other service's row still has no settlement, so two dialogs open on the same
        // connection do not see each other's input.
        EXPECT_EQ(
            value(QStringLiteral("SELECT COUNT(*) FROM ") + s2.tableName() + QStringLiteral(" WHERE telep IS NULL"))
                .toInt(),
            1);
    }
    // Dropping the table is tied to the service's lifetime: it is gone as soon as the block has
    // ended.
    EXPECT_FALSE(tableExists(nev1));
}

TEST_P(AtkoltoztetesOnBothEnginesTest, AHouseholdWithoutMembersChangesNothing)
{
    const int ures = addHaztartas();
    AtkoltoztetesService s(conn());
    // Uses the operation that reaches the most rows, so an empty member list treated as "no
    // restriction" would rewrite the other households' addresses and show here.
    s.Atir(ures, AtkoltozesMuvelet::LakcimEsTartozkodasi, szegedi());
    EXPECT_EQ(atirtak(), QStringList());
}

// ---------------------------------------------------------------------------
// The dialog.

class AtkoltoztetesDialogTest : public AtkoltoztetesTest {
protected:
    FormPtr<TfAtkoltoztetes> dialog(int haztartasID)
    {
        return openForm(CreateForm<TfAtkoltoztetes>(nullptr, m_admin, haztartasID));
    }
    // The settlement and the street are entered through the dataset, the text fields by retyping
    // in their edits.
    static void set(TfAtkoltoztetes &d, const char *field, const QVariant &v)
    {
        EXPECT_TRUE(enterField(d.quAtkoltozes, QString::fromLatin1(field), v)) << field;
    }
};

TEST_P(AtkoltoztetesDialogTest, ARefusedAddressShowsItsMessageWritesNothingAndKeepsTheDialogOpen)
{
    // telep and utca are flags here, not IDs: null leaves the field empty and any other value
    // becomes Szeged or Kossuth in the loop. The 0 in the first row therefore still means that a
    // street is given.
    struct Case {
        QVariant telep, utca;
        const char *hazSz, *hrsz, *message;
    };
    const Case cases[] = {
        {QVariant(), 0, "1", "", "Kérem töltse ki a \"Település\" mezőt."},
        {1, QVariant(), "1", "", "Kérem töltse ki a \"Utca\", vagy a \"Helyrajzi szám\" mezőt."},
        {1, 1, "1", "5/2", "A házszám és a helyrajzi szám mezők közül csak az egyiket kell megadni."},
        {1, 1, "", "", "Kérem töltse ki a \"Házszám\", vagy a \"Helyrajzi szám\" mezőt."},
    };
    for (const Case &c : cases) {
        auto d = dialog(haztartas);
        set(*d, "telep", c.telep.isNull() ? QVariant() : QVariant(szeged));
        set(*d, "utca", c.utca.isNull() ? QVariant() : QVariant(kossuth));
        retype(d->edHazSz, QString::fromUtf8(c.hazSz));
        retype(d->edHelyrajziszam, QString::fromUtf8(c.hrsz));
        d->SetMuvelet(AtkoltozesMuvelet::LakcimEsTartozkodasi);
        // Must exist before the click, because the message box opens inside it and has to be
        // answered there.
        ScriptedMessageBoxes boxes;
        d->btnAlkalmaz->click();
        EXPECT_EQ(texts(boxes), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(boxes.shown().value(0).icon, MB_ICONASTERISK);
        // A modal result of 0 means the dialog was not closed. Together with the dataset still
        // being in edit state and the text still in its field, the user can correct the address
        // and apply again.
        EXPECT_EQ(d->ModalResult(), 0);
        EXPECT_TRUE(d->quAtkoltozes->isEditing());
        EXPECT_EQ(d->edHazSz->text(), QString::fromUtf8(c.hazSz));
        EXPECT_EQ(atirtak(), QStringList());
    }
}

TEST_P(AtkoltoztetesDialogTest, ApplyRewritesTheChosenKindsAndReportsIt)
{
    auto d = dialog(haztartas);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Háztartás... - Átköltöztetés:"));
    EXPECT_TRUE(d->rbMuvelet[0]->isChecked());
    set(*d, "telep", szeged);
    set(*d, "utca", kossuth);
    retype(d->edHazSz, QStringLiteral("12"));
    retype(d->edEpulet, QStringLiteral("A"));
    // The third button stands for the places of stay: the rows expected below, ugyfel:2 and
    // masik:2, are those of the Tartozkodasi operation.
    d->rbMuvelet[2]->click();
    ScriptedMessageBoxes boxes;
    d->btnAlkalmaz->click();
    EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("Címek átírása megtörtént.")});
    EXPECT_EQ(d->ModalResult(), IDOK);
    EXPECT_EQ(atirtak(), (QStringList{"ugyfel:2", "masik:2"}));
    EXPECT_EQ(cimAdat(masik, CimTipusTartozkodasiHely).first(), QStringLiteral("12 A ép."));
    // Applying also stores the composed house number in the dialog's own table. It can be read
    // here because the dialog, and with it the table, is still alive.
    EXPECT_EQ(value(QStringLiteral("SELECT hazszam FROM ") + d->service().tableName()).toString(),
              QStringLiteral("12 A ép."));
}

TEST_P(AtkoltoztetesDialogTest, AHouseholdWithoutMembersStillReportsTheRewrite)
{
    auto d = dialog(addHaztartas());
    set(*d, "telep", szeged);
    // A parcel number is enough without a street, so the address passes the check and the dialog
    // gets as far as the rewrite, which then finds no rows.
    retype(d->edHelyrajziszam, QStringLiteral("100/2"));
    ScriptedMessageBoxes boxes;
    d->btnAlkalmaz->click();
    EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("Címek átírása megtörtént.")});
    EXPECT_EQ(d->ModalResult(), IDOK);
    EXPECT_EQ(atirtak(), QStringList());
}

TEST_P(AtkoltoztetesDialogTest, TheOpenFunctionRunsModallyAndDropsItsTable)
{
    QString tabla;
    // The callback is registered first, since the open function blocks until the dialog closes. It
    // also notes the table name, which can be asked for only while the dialog lives.
    whenModalShown<TfAtkoltoztetes>([&](TfAtkoltoztetes &d) {
        tabla = d.service().tableName();
        set(d, "telep", szeged);
        set(d, "utca", kossuth);
        retype(d.edHazSz, QStringLiteral("3"));
        d.btnAlkalmaz->click();
    });
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(ShowAtkoltoztetesDlg(nullptr, haztartas), IDOK);
    EXPECT_EQ(atirtak(), (QStringList{"ugyfel:1", "masik:2"}));
    // Were the callback never run, the name would be empty and the check that the table is gone
    // would pass for no reason.
    ASSERT_FALSE(tabla.isEmpty());
    EXPECT_FALSE(tableExists(tabla));

    // "Eldob" writes nothing.
    whenModalShown<TfAtkoltoztetes>([&](TfAtkoltoztetes &d) {
        set(d, "telep", pecs);
        retype(d.edHazSz, QStringLiteral("3"));
        d.btnEldob->click();
    });
    EXPECT_EQ(ShowAtkoltoztetesDlg(nullptr, haztartas), IDCANCEL);
    // The discarded dialog held Pécs. Had it been written, these two rows would have left Szeged
    // and the list would be empty.
    EXPECT_EQ(atirtak(), (QStringList{"ugyfel:1", "masik:2"}));
}

// A TEST_P case runs only when its suite is instantiated, so each suite name used above needs its
// own line here.
KALVORA_DB_TEST_SUITE(AtkoltoztetesOnBothEnginesTest);
KALVORA_WINDOW_TEST_SUITE(AtkoltoztetesDialogTest);
