// The issued invoices register from the invoicing main window, worked as a clerk does: the
// supplier combo, the kind boxes of the legend, the year and serial filters and their clearing,
// the row colours and the colour dialog kept at the next opening, the sums with the rounded gross
// and the arrears, the serials given at the opening, and a new item of an unprinted invoice. Then
// the installed fixes window and the coloured check box.

#include "tests/common/administration/RegisterTestSupport.h"

#include "invoicing/model/invoices/SzlaTetelID.h"
#include "invoicing/model/settings/SzlaContext.h"
#include "invoicing/ui/fixes/JavitasokBrowse.h"
#include "invoicing/ui/register/ColorCheckBox.h"
#include "invoicing/ui/register/Szamlak.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowHost.h"
#include "programs/billaro/MainBillaro.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

using namespace admintest;

namespace {

// Settings section of the register's window. The supplier test writes DEFSZALLITOID2 here before
// the opening and reads it back after the closing, so both sides must use the same section.
const QString Szekcio = QStringLiteral("Classes\\TfrmSzamlak");

// An issued invoice as the fixture writes it.
struct Szamla {
    int id;
    QString szam;
    // A null serial also leaves the invoice's year null when szamla() writes the row; the test of
    // the serials given at the opening starts from such rows.
    QVariant sorszam;
    int szallito = 3;
    // Written both as the day of issue and as the day of performance, and its year becomes
    // SzamlaEv when there is a serial.
    QDate teljesites = QDate(2026, 3, 1);
    // Lies before the 10 April 2026 that SetUp fixes as today, so an unpaid invoice with the
    // defaults is already past its deadline.
    QDate hatarido = QDate(2026, 3, 9);
    // With all four flags false the invoice is an ordinary one, listed under the Normál box.
    bool stornoSzamla = false, stornoKeszult = false, jovairoSzamla = false, jovairoKeszult = false;
    bool fizetve = false;
    // Printed by default; a test that wants to add an item has to set 0, since a printed invoice
    // takes none.
    int nyomtatva = 1;
    QVariant eredeti = QVariant();
};

// Clicks the caption of a coloured check box, as a clerk does.
void clickCaption(TColorCheckBox *box)
{
    // The click goes to the label, not to the box, three pixels from its left edge and at half
    // height, so it lands on the caption however wide the label is.
    QTest::mouseClick(box->label(), Qt::LeftButton, {}, QPoint(3, box->label()->height() / 2));
}

// Colours of the grid's picture compared within a step.
bool near(const QColor &x, const QColor &y)
{
    // Each channel may differ by 2 at most: 128 against 130 still matches, 128 against 131 does
    // not.
    return std::abs(x.red() - y.red()) < 3 && std::abs(x.green() - y.green()) < 3 && std::abs(x.blue() - y.blue()) < 3;
}

} // namespace

// A test writes its rows first, then calls main() and open(), because the register reads its list
// at the opening. After that it works the controls and compares the list, the labels or the stored
// rows. The window returned by main() has to outlive the register pointer taken from it.
class SzamlakAblakTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's own SetUp, so it has
        // to be asked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("billaro")));
        // The main window takes its user and password from these arguments, so they must be set
        // before main() creates it.
        SetMainProgramArguments({str("billaro"), str("/U") + AdminName, str("/P") + AdminPassword});
        // A fixed day keeps the results the same whenever the tests run: the year filter opens at
        // 2026 and the default deadline of 9 March is past.
        SzlaContext::SetToday(QDate(2026, 4, 10));
        exec(str("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('8000', 'Erdőfalva')"));
        // Read back after the insert as the highest id. It must be known before the first
        // szallito() call, which writes it into the supplier's row.
        m_telepules = value(str("SELECT MAX(TelepulesID) FROM CimTelepules")).toInt();
        szallito(3, str("Városgondnokság"));
        // Deleted before the insert, so that exactly one row of the parameter is left whatever the
        // base has put there.
        exec(str("DELETE FROM DBParams WHERE ParamName = 'SzlaKerekites'"));
        exec(str("INSERT INTO DBParams (ParamName, ParamFloat) VALUES ('SzlaKerekites', 3)"));
    }
    void TearDown() override
    {
        // The chooser is static and would outlive the test, while the one set in the colour test
        // holds a reference to a local variable of that test.
        TfrmSzamlak::SzinValaszto = nullptr;
        // Takes back the fixed day, which is also shared state and would otherwise reach the tests
        // that run after this one.
        SzlaContext::SetToday(QDate());
        RegisterTest::TearDown();
    }

    const Dialect &d() const { return Dialect::of(conn()); }
    void szallito(int id, const QString &nev)
    {
        exec(str("INSERT INTO SzlaSzallito (SzallitoID, SzallitoNev, SzallitoTelepulesID, SzallitoAdoszam, "
                 "SzallitoSzamlaszam) VALUES (?, ?, ?, '12345678-1-12', '11773016-11111111')"),
             {id, nev, m_telepules});
    }
    // Writes only the invoice's head; its items come from tetel(). The copies are fixed at 2,
    // which the first test reads back in the field's text, and the supplier's name is fixed too,
    // even when s.szallito is another supplier.
    void szamla(const Szamla &s)
    {
        exec(str("INSERT INTO SzlaKimentSzamlaFej (SzamlaID, Szamlaszam, SzamlaSorszam, SzamlaEv, SzallitoID, "
                 "SzallitoNev, VevoNev, VevoIrsz, VevoTelepules, VevoUtca, VevoHazszam, SzamlaKelte, TeljesitesIdeje, "
                 "FizetesiHatarido, Peldanyszam, Nyomtatva, Fizetve, StornoSzamla, StornoKeszult, JovairoSzamla, "
                 "JovairoKeszult, EredetiSzamla, KerekitesMerteke, PenzNemRovidNev) VALUES (?, ?, ?, ?, ?, "
                 "'Városgondnokság', 'Erdei Kft.', '8000', 'Erdőfalva', 'Kert utca', '5.', ?, ?, ?, 2, ?, ?, ?, ?, "
                 "?, ?, ?, ?, 'HUF')"),
             {s.id, s.szam, s.sorszam, s.sorszam.isNull() ? QVariant() : QVariant(s.teljesites.year()), s.szallito,
              d().dateToSql(s.teljesites), d().dateToSql(s.teljesites), d().dateToSql(s.hatarido), s.nyomtatva,
              s.fizetve ? 1 : 0, s.stornoSzamla ? 1 : 0, s.stornoKeszult ? 1 : 0, s.jovairoSzamla ? 1 : 0,
              s.jovairoKeszult ? 1 : 0, s.eredeti, d().currencyToSql(Currency::fromInt(5))});
    }
    // Draws an id from the same source as the register's item editor, and each call uses one up.
    // The new item test relies on this: it draws one, lets the register take the next and then
    // draws again.
    qint64 ujTetelID()
    {
        QSqlDatabase c = conn();
        return SzlaTetelID::next(c);
    }
    // The quantity is 1, so the net is also the unit price. The rate is written as 27 and nothing
    // is calculated here, so the caller gives amounts that agree: 2400 net, 648 VAT, 3048 gross.
    void tetel(int szamla, qint64 netto, qint64 afa, qint64 brutto)
    {
        exec(str("INSERT INTO SzlaKimentSzamlaTetel (TetelID, SzamlaID, AruCikkNev, EgysegAr, Mennyiseg, MEgyseg, "
                 "AfaTartalom, Netto, AfaErtek, Brutto) VALUES (?, ?, 'Bérleti díj', ?, 1, 'db', ?, ?, ?, ?)"),
             {ujTetelID(), szamla, d().currencyToSql(Currency::fromInt(netto)),
              d().currencyToSql(Currency::fromInt(27)), d().currencyToSql(Currency::fromInt(netto)),
              d().currencyToSql(Currency::fromInt(afa)), d().currencyToSql(Currency::fromInt(brutto))});
    }
    // One invoice of each kind, all of supplier 3 performed in 2026.
    void fajtak()
    {
        szamla({.id = 1, .szam = str("E-0001/2026"), .sorszam = 1});
        // Points to invoice 3, the cancelled one, whose row is written only after this one.
        szamla({.id = 2, .szam = str("E-0002/2026"), .sorszam = 2, .stornoSzamla = true, .eredeti = 3});
        szamla({.id = 3, .szam = str("E-0003/2026"), .sorszam = 3, .stornoKeszult = true});
        szamla({.id = 4, .szam = str("E-0004/2026"), .sorszam = 4, .jovairoSzamla = true});
        szamla({.id = 5, .szam = str("E-0005/2026"), .sorszam = 5, .jovairoKeszult = true});
    }

    // Creates the main window with the arguments set in SetUp. A failed start would leave it
    // Terminated, which is reported here and not later as a missing menu entry.
    FormPtr<TfrmMainBillaro> main()
    {
        auto w = FormPtr<TfrmMainBillaro>(CreateForm<TfrmMainBillaro>(nullptr));
        EXPECT_FALSE(w->Terminated());
        return w;
    }
    // "Elkészült számlák" chosen in the main window.
    TfrmSzamlak *open(TfrmMainBillaro &w)
    {
        QAction *entry = w.entry(str("aElkeszultSzamlak"));
        EXPECT_TRUE(entry->isVisible());
        entry->trigger();
        // Lets the events of the opening run before the active child is asked for.
        QApplication::processEvents();
        // Gives null when the active child is not the register, so callers check the result before
        // they use it.
        return qobject_cast<TfrmSzamlak *>(w.ActiveMDIChild());
    }
    static QStringList szamok(TfrmSzamlak *r)
    {
        QStringList out = column(r->quMaster, str("Szamlaszam"));
        // Sorted, so that a test compares which invoices are listed and does not depend on the
        // order of the rows.
        out.sort();
        return out;
    }
    // The picture of a cell of the list: the colour beside its left edge.
    static QColor cella(TfrmSzamlak *r, const QString &szam, const QString &mezo)
    {
        // The row number found in the dataset is used as the row of the grid's model, so the two
        // must run in the same order.
        const int row = r->quMaster->findRow(str("Szamlaszam"), szam);
        int col = -1;
        // The column is looked up by its field, not by a fixed position; a column without a field
        // is passed over.
        for (int c = 0; c < r->dbgMaster->model()->columnCount(); ++c)
            if (const Field *f = r->dbgMaster->columnField(c); f && f->fieldName() == mezo)
                col = c;
        // An invalid colour stands for a row or column that was not found.
        if (row < 0 || col < 0)
            return QColor();
        // The cell must be inside the viewport before its rectangle is taken, since only the
        // visible part of the grid gets into the grabbed picture.
        r->dbgMaster->scrollTo(r->dbgMaster->model()->index(row, col));
        QApplication::processEvents();
        const QRect rect = r->dbgMaster->visualRect(r->dbgMaster->model()->index(row, col));
        const QImage image = r->dbgMaster->viewport()->grab().toImage();
        // Two pixels in from the corner, to read the background clear of the cell's border and its
        // text.
        return image.pixelColor(rect.left() + 2, rect.top() + 2);
    }

    int m_telepules = 0;
};

TEST_P(SzamlakAblakTest, ASingleSupplierIsShownDisabledAndOnlyItsInvoicesAreListed)
{
    // Supplier 4 is added and deleted again, so supplier 3 is the only one left and the combo has
    // nothing to choose from.
    szallito(4, str("Másik szállító"));
    exec(str("DELETE FROM SzlaSzallito WHERE SzallitoID = 4"));
    fajtak();
    auto w = main();
    // Set up before the opening, so that a message shown while the register opens is recorded too;
    // the end of the test expects none.
    ScriptedMessageBoxes boxes;
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), str("Számlák"));
    EXPECT_EQ(r->cbSzallito->currentText(), str("Városgondnokság"));
    EXPECT_FALSE(r->cbSzallito->isEnabled());
    EXPECT_EQ(szamok(r).size(), 5);
    // The grid's columns, the serials hidden until shown.
    QStringList titles;
    for (int c = 0; c < r->dbgMaster->model()->columnCount(); ++c)
        titles << r->dbgMaster->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{str("Számla sorszáma"), str("Vevő neve"), str("Település neve"), str("Adószám"),
                                   str("Teljesítés ideje"), str("Számla kelte"), str("Fizetési határidő"),
                                   str("Rendezve")}));
    ASSERT_TRUE(chooseRowByKeys(r->dbgMaster, r->quMaster, str("Szamlaszam"), str("E-0001/2026")));
    EXPECT_EQ(r->quMaster->fieldByName(str("SzamlaKelte"))->displayText(), str("2026. 03. 01."));
    EXPECT_EQ(r->quMaster->fieldByName(str("Peldanyszam"))->displayText(), str("A számla 2 példányban készült."));
    EXPECT_EQ(r->quMaster->fieldByName(str("GyujtoTranzID"))->displayText(), str("Nincs"));
    EXPECT_EQ(r->quMaster->fieldByName(str("VevoCim"))->asString(), str("8000 Erdőfalva, Kert utca 5."));
    EXPECT_EQ(r->quMaster->fieldByName(str("CalNyomtatasStatus"))->asString(), str("Nyomtatva"));
    EXPECT_TRUE(r->FileSaveMasterAs->isVisible()) << "export allowed";
    // The same entry brings the register forward.
    w->entry(str("aElkeszultSzamlak"))->trigger();
    EXPECT_EQ(w->MDIChildCount(), 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_P(SzamlakAblakTest, TheRememberedSupplierIsListedUntilAllAreChosen)
{
    szallito(4, str("Bérlemények"));
    szallito(5, str("Sportcsarnok"));
    // The three invoices share the same serial and year and differ in their supplier, so the list
    // can change only by the supplier filter.
    for (int s : {3, 4, 5})
        szamla({.id = s, .szam = str("S%1-0001/2026").arg(s), .sorszam = 1, .szallito = s});
    // Must be written before the register opens, as the combo takes its first choice from it.
    SettingsKey::program(programRegistryKeyName()).writeInteger(Szekcio, str("DEFSZALLITOID2"), 3);
    auto w = main();
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->cbSzallito->isEnabled());
    EXPECT_EQ(r->cbSzallito->currentText(), str("Városgondnokság"));
    EXPECT_EQ(szamok(r), QStringList{str("S3-0001/2026")});
    ASSERT_TRUE(chooseByKeys(r->cbSzallito, str("<Mindegyik>")));
    EXPECT_EQ(szamok(r), (QStringList{str("S3-0001/2026"), str("S4-0001/2026"), str("S5-0001/2026")}));
    ASSERT_TRUE(chooseByKeys(r->cbSzallito, str("Sportcsarnok")));
    EXPECT_EQ(szamok(r), QStringList{str("S5-0001/2026")});
    r->Close();
    // The closed child leaves the main window only later, so the test waits for it before reading
    // what was kept.
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    // The default of 0 is not a supplier's id here, so a value that was never written fails the
    // check as well.
    EXPECT_EQ(SettingsKey::program(programRegistryKeyName()).readInteger(Szekcio, str("DEFSZALLITOID2"), 0), 5);
}

TEST_P(SzamlakAblakTest, TheKindBoxesListTheirKinds)
{
    fajtak();
    auto w = main();
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);
    // All five boxes start ticked, as every kind is listed.
    EXPECT_EQ(szamok(r).size(), 5);
    struct Case {
        const char *name;
        bool normal, storno, stornozva, jovairo, jovairva;
        QStringList listed;
    };
    const Case cases[] = {
        {"Normál alone", true, false, false, false, false, {str("E-0001/2026")}},
        {"none", false, false, false, false, false, {}},
        {"Stornó and Jóváírva", false, true, false, false, true, {str("E-0002/2026"), str("E-0005/2026")}},
        {"Stornózva and Jóváíró", false, false, true, true, false, {str("E-0003/2026"), str("E-0004/2026")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::pair<TColorCheckBox *, bool> want[] = {{r->cbNormal, c.normal},
                                                          {r->cbStorno, c.storno},
                                                          {r->cbStornozva, c.stornozva},
                                                          {r->cbJovairo, c.jovairo},
                                                          {r->cbJovairva, c.jovairva}};
        // The state carries over from the case before, so only the boxes that differ are clicked:
        // the first case takes four clicks, the second just one, on Normál.
        for (const auto &[box, on] : want)
            if (box->Checked() != on)
                clickCaption(box);
        EXPECT_EQ(szamok(r), c.listed);
    }
    // The boxes are kept for the next opening.
    r->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    // The boxes should stand as the last case left them, with Stornózva and Jóváíró ticked, which
    // gives invoices 3 and 4.
    r = open(*w);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->cbNormal->Checked());
    EXPECT_TRUE(r->cbStornozva->Checked());
    EXPECT_EQ(szamok(r), (QStringList{str("E-0003/2026"), str("E-0004/2026")}));
}

TEST_P(SzamlakAblakTest, TheYearAndTheSerialsNarrowTheListAndClearingLetsTheSerialsGo)
{
    // Five invoices for 2025, with serials 9 to 13, so that a range of 10 to 12 leaves one out at
    // each end. The number is padded to four digits: 9 gives E-0009/2025.
    for (int n = 9; n <= 13; ++n)
        szamla({.id = n, .szam = str("E-%1/2025").arg(n, 4, 10, QLatin1Char('0')), .sorszam = n,
                .teljesites = QDate(2025, 6, 1)});
    // The ids are moved up by 100 to 110–112, as 10 to 12 are already taken by the 2025 invoices.
    for (int n = 10; n <= 12; ++n)
        szamla({.id = 100 + n, .szam = str("E-%1/2026").arg(n, 4, 10, QLatin1Char('0')), .sorszam = n});
    auto w = main();
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->cbEv->isChecked());
    EXPECT_EQ(r->seEv->value(), 2026);
    EXPECT_FALSE(r->seSorszamTol->isEnabled());
    EXPECT_EQ(szamok(r).size(), 3);

    retype(r->seEv, str("2025"));
    EXPECT_EQ(szamok(r).size(), 5);
    tick(r->cbSorszam, true);
    ASSERT_TRUE(r->seSorszamTol->isEnabled());
    retype(r->seSorszamTol, str("10"));
    retype(r->seSorszamIg, str("12"));
    EXPECT_EQ(szamok(r), (QStringList{str("E-0010/2025"), str("E-0011/2025"), str("E-0012/2025")}));

    // With the year box off the year spin takes no key and the list is not read again: an
    // invoice recorded meanwhile elsewhere shows only at the next reading.
    tick(r->cbEv, false);
    // Without the year the serial range still holds: 10 to 12 of both years, three and three.
    EXPECT_EQ(szamok(r).size(), 6);
    // Serial 11 fits the range, so a new reading would list seven invoices; a count that stays at
    // six proves that none took place.
    szamla({.id = 500, .szam = str("E-0011/2024"), .sorszam = 11, .teljesites = QDate(2024, 5, 1)});
    EXPECT_FALSE(r->seEv->isEnabled());
    QTest::keyClicks(r->seEv, str("2024"));
    EXPECT_EQ(r->seEv->value(), 2025);
    EXPECT_EQ(szamok(r).size(), 6);

    // Clearing the filters lets the serials go too.
    r->UpdateActions();
    r->actClearMasterFilters->trigger();
    EXPECT_FALSE(r->cbSorszam->isChecked());
    EXPECT_EQ(r->seSorszamTol->value(), 1);
    EXPECT_EQ(r->seSorszamIg->value(), 1);
    // The five of 2025, the three of 2026 and the one of 2024 recorded meanwhile: the clearing has
    // read the list again.
    EXPECT_EQ(szamok(r).size(), 9);
}

TEST_P(SzamlakAblakTest, RowsTakeTheirKindsColourAndAChangedColourIsKept)
{
    fajtak();
    // A storno invoice past its deadline is not overdue.
    auto w = main();
    // Both windows are made large enough for the cells checked below to be drawn, as their colours
    // are read from a picture of the grid.
    w->resize(1200, 800);
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);
    r->resize(1100, 700);
    QApplication::processEvents();
    // TColor keeps red in its lowest byte: 8388736 is hex 800080, so red 128, green 0, blue 128.
    const QColor stornozva = colorFromTColor(8388736);
    // Hex 6E6EFF, which is red 255 with green and blue 110.
    const QColor kesedelmes = colorFromTColor(7237375);
    ASSERT_TRUE(chooseRowByKeys(r->dbgMaster, r->quMaster, str("Szamlaszam"), str("E-0003/2026")));
    EXPECT_TRUE(near(cella(r, str("E-0003/2026"), str("Szamlaszam")), stornozva));
    // Unpaid and past its deadline, the ordinary invoice has the overdue colour in its deadline
    // cell, while its number cell keeps its own.
    EXPECT_TRUE(near(cella(r, str("E-0001/2026"), str("FizetesiHatarido")), kesedelmes));
    EXPECT_FALSE(near(cella(r, str("E-0001/2026"), str("Szamlaszam")), kesedelmes));
    EXPECT_FALSE(near(cella(r, str("E-0002/2026"), str("FizetesiHatarido")), kesedelmes));
    EXPECT_EQ(r->cbStornozva->TextColor(), stornozva);
    EXPECT_EQ(r->lbKesedelmes->palette().color(QPalette::Window), kesedelmes);

    // On an ordinary invoice there is no colour to choose.
    ASSERT_TRUE(chooseRowByKeys(r->dbgMaster, r->quMaster, str("Szamlaszam"), str("E-0001/2026")));
    r->UpdateActions();
    EXPECT_FALSE(r->ColorSelect1->isEnabled());
    // The credit invoice's colour is chosen in the dialog, shown at once and kept.
    ASSERT_TRUE(chooseRowByKeys(r->dbgMaster, r->quMaster, str("Szamlaszam"), str("E-0004/2026")));
    r->UpdateActions();
    ASSERT_TRUE(r->ColorSelect1->isEnabled());
    QColor kezdo;
    // Stands in for the colour dialog: it notes the colour offered at the start and answers with a
    // green at once, so no modal window holds up the test.
    TfrmSzamlak::SzinValaszto = [&kezdo](QWidget *, const QColor &k) {
        kezdo = k;
        return QColor(0, 128, 0);
    };
    r->ColorSelect1->trigger();
    // The starting colour offered is the one in use for the credit kind: TColor 128 is a dark red
    // of 128, 0, 0.
    EXPECT_EQ(kezdo, colorFromTColor(128));
    EXPECT_EQ(r->cbJovairo->TextColor(), QColor(0, 128, 0));
    EXPECT_TRUE(near(cella(r, str("E-0004/2026"), str("Szamlaszam")), QColor(0, 128, 0)));
    r->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    r = open(*w);
    ASSERT_NE(r, nullptr);
    // The register was closed and opened anew, so the green can only come from what was kept.
    EXPECT_EQ(r->Szin(SzamlakService::SzinFajta::Jovairo), QColor(0, 128, 0));
    EXPECT_EQ(r->cbJovairo->TextColor(), QColor(0, 128, 0));
}

TEST_P(SzamlakAblakTest, TheSumsShowTheRoundedGrossAndWhatIsLeftAfterThePartialPayments)
{
    szamla({.id = 1, .szam = str("E-0001/2026"), .sorszam = 1});
    szamla({.id = 2, .szam = str("E-0002/2026"), .sorszam = 2, .fizetve = true});
    tetel(1, 2400, 648, 3048);
    tetel(1, 1000, 270, 1270);
    tetel(2, 1000, 270, 1270);
    // Both invoices get 1500 in partial payments, so the difference in their arrears comes from
    // the paid flag of the second.
    for (int szamlaID : {1, 2})
        for (qint64 osszeg : {1000, 500})
            exec(str("INSERT INTO SzlaReszfizetes (SzamlaID, Osszeg, Datum) VALUES (?, ?, ?)"),
                 {szamlaID, d().currencyToSql(Currency::fromInt(osszeg)),
                  d().dateTimeToSql(QDateTime(QDate(2026, 3, 20), QTime(0, 0)))});
    auto w = main();
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(chooseRowByKeys(r->dbgMaster, r->quMaster, str("Szamlaszam"), str("E-0001/2026")));
    EXPECT_EQ(r->quDetail->recordCount(), 2);
    EXPECT_EQ(r->lbOsszesen->text(), str("Összesen:"));
    EXPECT_EQ(r->lbNetto->text(), str("Nettó: 3 400,00 HUF"));
    EXPECT_EQ(r->lbAfa->text(), str("Áfa: 918,00 HUF"));
    // The items add up to 3048 + 1270 = 4318, shown rounded as 4 320 and without decimals.
    EXPECT_EQ(r->lbBrutto->text(), str("Bruttó: 4 320 HUF"));
    EXPECT_FALSE(r->lbHatralek->isHidden());
    // Counted from the rounded gross: 4320 − 1500 = 2820, where the exact sum would leave 2818.
    EXPECT_EQ(r->lbHatralek->text(), str("Hátralék: 2 820 HUF"));
    // The item's VAT and gross from its net.
    EXPECT_EQ(r->quDetail->fieldByName(str("AfaErtek"))->asCurrency(), Currency::fromInt(648));
    EXPECT_EQ(r->quDetail->fieldByName(str("Brutto"))->asCurrency(), Currency::fromInt(3048));
    // A settled invoice has nothing left.
    ASSERT_TRUE(chooseRowByKeys(r->dbgMaster, r->quMaster, str("Szamlaszam"), str("E-0002/2026")));
    EXPECT_EQ(r->lbBrutto->text(), str("Bruttó: 1 270 HUF"));
    // isHidden() tells whether the label itself was hidden, whatever the state of the windows
    // around it.
    EXPECT_TRUE(r->lbHatralek->isHidden());
}

TEST_P(SzamlakAblakTest, OpeningGivesTheSerialsOfTheNumbersAndShowsNoError)
{
    szamla({.id = 1, .szam = str("XY-0031/2019"), .sorszam = QVariant()});
    szamla({.id = 2, .szam = str("0044/2020"), .sorszam = QVariant()});
    szamla({.id = 3, .szam = str("2019/0031"), .sorszam = QVariant()});
    szamla({.id = 4, .szam = str("ABC-X12/2019"), .sorszam = QVariant()});
    auto w = main();
    ScriptedMessageBoxes boxes;
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(str("\n")).toStdString();
    // Reads the table and not the list, to show that the opening has stored the serials.
    const auto sorszam = [&](int id) {
        return value(str("SELECT SzamlaSorszam FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?"), {id});
    };
    EXPECT_EQ(sorszam(1).toInt(), 31);
    EXPECT_EQ(sorszam(2).toInt(), 44);
    // The digits before the slash count, so 2019/0031 gives 2019 and not 31.
    EXPECT_EQ(sorszam(3).toInt(), 2019);
    // X12 after the hyphen is not a plain number, so the serial stays null and no error is shown.
    EXPECT_TRUE(sorszam(4).isNull());
    // The list shows them.
    ASSERT_TRUE(chooseRowByKeys(r->dbgMaster, r->quMaster, str("Szamlaszam"), str("0044/2020")));
    EXPECT_EQ(r->quMaster->fieldByName(str("SzamlaSorszam"))->asInteger(), 44);
}

TEST_P(SzamlakAblakTest, ANewItemOfAnUnprintedInvoiceTakesTheNextSharedIdAndItsAmounts)
{
    szamla({.id = 1, .szam = str("E-0001/2026"), .sorszam = 1, .nyomtatva = 0});
    szamla({.id = 2, .szam = str("E-0002/2026"), .sorszam = 2, .nyomtatva = 1});
    tetel(1, 1000, 270, 1270);
    // Two rates, so that the one a new item starts with can be changed to the other before it is
    // posted.
    exec(str("INSERT INTO AfaKulcs (Megnevezes, Kulcs, Aktiv) VALUES ('Általános', ?, 1), ('Húsz', ?, 1)"),
         {d().currencyToSql(Currency::fromInt(27)), d().currencyToSql(Currency::fromInt(20))});
    const QVariant altalanos = value(str("SELECT AfaKulcsID FROM AfaKulcs WHERE Megnevezes = 'Általános'"));
    const QVariant husz = value(str("SELECT AfaKulcsID FROM AfaKulcs WHERE Megnevezes = 'Húsz'"));
    auto w = main();
    ScriptedMessageBoxes boxes;
    TfrmSzamlak *r = open(*w);
    ASSERT_NE(r, nullptr);

    // A printed invoice takes no item.
    ASSERT_TRUE(chooseRowByKeys(r->dbgMaster, r->quMaster, str("Szamlaszam"), str("E-0002/2026")));
    EXPECT_FALSE(r->UjTetel());
    ASSERT_TRUE(chooseRowByKeys(r->dbgMaster, r->quMaster, str("Szamlaszam"), str("E-0001/2026")));
    r->UpdateActions();
    EXPECT_FALSE(r->aInsertDetailDS->isEnabled()) << "only the register's item actions insert";

    // Uses up one id just before the new item, so the item must get the very next one. Another
    // draw between the two would break the comparison below.
    const qint64 elozo = ujTetelID();
    // The item actions of the register call it.
    ASSERT_TRUE(r->UjTetel());
    EXPECT_EQ(r->edAruCikkNev->text(), str("<Új tétel>"));
    // The item starts with the 20 rate; choosing the 27 one below shows that the stored amounts
    // follow the choice.
    EXPECT_EQ(r->lucbAfa->keyValue().toInt(), husz.toInt());
    // While the new item is being edited the amount fields are hidden; they must be back after the
    // posting.
    for (QWidget *osszeg : r->osszegMezok)
        EXPECT_TRUE(osszeg->isHidden()) << osszeg->objectName().toStdString();
    retype(r->edAruCikkNev, str("Terembérlet"));
    retype(r->findChild<DBEdit *>(str("edMennyiseg")), str("3"));
    retype(r->findChild<DBEdit *>(str("edEgysegAr")), str("1500"));
    ASSERT_TRUE(chooseKeyByKeys(r->lucbAfa, altalanos));
    // Refreshes the posting action after the typing, before its button is clicked.
    r->UpdateActions();
    ASSERT_TRUE(r->aPostDetailDS->isEnabled());
    r->btnDetailPost->click();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(str("\n")).toStdString();
    EXPECT_FALSE(r->quDetail->isEditing());

    const QList<QVariant> uj = {value(str("SELECT TetelID FROM SzlaKimentSzamlaTetel WHERE AruCikkNev = 'Terembérlet'"))};
    ASSERT_FALSE(uj.first().isNull());
    EXPECT_EQ(uj.first().toLongLong(), elozo + 1);
    // Reads one amount of the new item from the table. The column's name is put into the
    // statement, as only values can be bound.
    const auto osszeg = [&](const char *col) {
        return d().currencyFromSql(value(
            str("SELECT %1 FROM SzlaKimentSzamlaTetel WHERE TetelID = ?").arg(QLatin1String(col)), {uj.first()}));
    };
    EXPECT_EQ(osszeg("AfaTartalom"), Currency::fromInt(27));
    // 3 × 1500 = 4500 net; 27 percent of it is 1215, and together they make 5715.
    EXPECT_EQ(osszeg("Netto"), Currency::fromInt(4500));
    EXPECT_EQ(osszeg("AfaErtek"), Currency::fromInt(1215));
    EXPECT_EQ(osszeg("Brutto"), Currency::fromInt(5715));
    // No unit was typed, so this is the one the new item came with.
    EXPECT_EQ(value(str("SELECT MEgyseg FROM SzlaKimentSzamlaTetel WHERE TetelID = ?"), {uj.first()}).toString(),
              str("db"));
    // The amounts show again; the sums take the new item.
    for (QWidget *o : r->osszegMezok)
        EXPECT_FALSE(o->isHidden()) << o->objectName().toStdString();
    // The old item's 1270 and the new 5715 make 6985, which the rounding leaves as it is.
    EXPECT_EQ(r->lbBrutto->text(), str("Bruttó: 6 985 HUF"));
    // The editor's next working item takes the id after it.
    EXPECT_EQ(ujTetelID(), elozo + 2);
}

TEST_P(SzamlakAblakTest, TheFixesWindowShowsTheNewestFixAndDeletesOnlyByItsRight)
{
    // Each fix is a day later than the one before, so JAV-3 is the newest and has to be the
    // current row at the opening.
    for (int i = 1; i <= 3; ++i)
        exec(str("INSERT INTO javitasok (Modulok, Javitas, Datum, Leiras) VALUES (6, ?, ?, ?)"),
             {str("JAV-%1").arg(i), d().dateTimeToSql(QDateTime(QDate(2026, 1, i), QTime(10, 30))),
              str("Leírás %1").arg(i)});
    auto w = main();
    w->entry(str("aTelepitettJavitasok"))->trigger();
    QApplication::processEvents();
    auto *f = qobject_cast<TfrmJavitasokBrowse *>(w->ActiveMDIChild());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), str("Telepített javítások"));
    EXPECT_EQ(f->lbJavitas->text(), str("Aktuális belső javítás verziója: IUSzla1010_050531b"));
    EXPECT_EQ(f->quMaster->fieldByName(str("Javitas"))->asString(), str("JAV-3"));
    EXPECT_EQ(f->quMaster->fieldByName(str("Datum"))->displayText(), str("2026.01.03. 10:30"));
    EXPECT_EQ(f->mmLeiras->toPlainText(), str("Leírás 3"));
    EXPECT_FALSE(f->CanInsert());
    EXPECT_FALSE(f->CanModify());
    EXPECT_TRUE(f->CanDelete());
    // Opened again: the first comes forward as it was.
    ShowJavitasokBrowse(w.get(), w->UserID(), str("MÁS"));
    EXPECT_EQ(w->MDIChildCount(), 1);
    EXPECT_EQ(f->lbJavitas->text(), str("Aktuális belső javítás verziója: IUSzla1010_050531b"));
    f->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);

    // A user without right 5012 deletes nothing, not even by the Delete key.
    const int user = addPlainUser(str("kovacs"));
    // The first window had to be gone by now; otherwise it would only come forward again, still
    // with the administrator's rights.
    auto *g = ShowJavitasokBrowse(w.get(), user, BillaroJavitasVerzio);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->CanDelete());
    // A question would be answered with yes, so only the missing right can keep the three rows.
    ScriptedMessageBoxes boxes({IDYES});
    press(g, g->dbgMaster, Qt::Key_Delete);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM javitasok")).toInt(), 3);
    g->Close();
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
}

KALVORA_DB_TEST_SUITE(SzamlakAblakTest);

// A plain TEST that needs neither the database nor the main window.
TEST(TColorCheckBoxTest, TheCaptionTogglesTheBoxAndEveryChangeFiresOnce)
{
    TColorCheckBox box;
    box.SetCaption(str("Stornó"));
    box.show(); // no control: the check box's own unit test, no window holds it
    int fired = 0;
    // Starts as null, so the comparison below proves that the handler was given the box itself.
    TColorCheckBox *sender = nullptr;
    box.OnChange = [&](TColorCheckBox *s) {
        ++fired;
        sender = s;
    };
    EXPECT_EQ(box.label()->text(), str("Stornó"));
    EXPECT_FALSE(box.Checked());

    clickCaption(&box);
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(sender, &box);
    // A double click on the caption (its first click, then the double click) toggles it twice.
    clickCaption(&box);
    QTest::mouseDClick(box.label(), Qt::LeftButton, {}, QPoint(3, box.label()->height() / 2));
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(fired, 3);
    // A click on the box itself.
    QTest::mouseClick(box.box(), Qt::LeftButton, {}, QPoint(4, box.box()->height() / 2));
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(fired, 4);
    // Setting the state fires when it changes, not when it stays.
    box.SetChecked(true);
    EXPECT_EQ(fired, 5);
    box.SetChecked(true);
    EXPECT_EQ(fired, 5);
    // The third state is allowed before it is set; going from ticked to partial counts as one more
    // change.
    box.SetAllowGrayed(true);
    box.SetState(Qt::PartiallyChecked);
    EXPECT_EQ(fired, 6);
    EXPECT_EQ(box.State(), Qt::PartiallyChecked);

    // The caption takes the control's colour.
    box.SetTextColor(QColor(128, 0, 128));
    EXPECT_EQ(box.label()->palette().color(QPalette::WindowText), QColor(128, 0, 128));
    // The tip is set on the control as a whole and must reach both of its parts, since the mouse
    // rests on one or the other.
    box.setToolTip(str("Stornó számlák megjelenítése"));
    EXPECT_EQ(box.label()->toolTip(), str("Stornó számlák megjelenítése"));
    EXPECT_EQ(box.box()->toolTip(), str("Stornó számlák megjelenítése"));
}
