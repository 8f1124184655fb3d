// The client criteria: the condition of the ticked boxes in order, the ages that set the birth
// range, the lookups, and a full statement over the client view on both engines.

#include "tests/gyvszoc/lista/ListaTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include "common/ui/controls/DateFromTo.h"
#include "welfare/ui/lists/FrameListaUgyfel.h"
#include "welfare/model/lists/FrameListaUgyfelService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>

namespace ugy = FrameListaUgyfel;

// Checks the client criteria, from single conditions to the rows they find. The service cases fill
// a ugy::Feltetel and compare whereStr with exact text, then put the same text into a query over
// EllUgyfelListView and compare the client ids. The ages are turned into birth dates by korKezdete
// and korVege, whose results feed the same range. The window case ticks the frame's boxes and
// expects the text that the service gives for equal settings.
class FrameListaUgyfelTest : public ListaDbTest { };
// Adds nothing to the base; the separate name lets the window case be registered with its own
// suite.
class FrameListaUgyfelWindowTest : public ListaDbTest { };

TEST_P(FrameListaUgyfelTest, ConditionsInOrder)
{
    // Character 13 closes every condition, and a following one starts with " AND ". The text
    // therefore ends in a carriage return even when there is only one condition.
    const QString cr(QChar(13));
    ugy::Feltetel vegzettseg;
    vegzettseg.Vegzettseg = true;
    vegzettseg.VegzettsegID = 3;
    // The sex is left at its default, which the expected UV.Neme=1 shows to be male.
    vegzettseg.Neme = true;
    ugy::Feltetel noUgyfel;
    noUgyfel.Neme = true;
    // With the male flag off the condition becomes UV.Neme=2.
    noUgyfel.Ferfi = false;
    noUgyfel.Ugyfel = true;
    noUgyfel.UgyfelID = 42;
    ugy::Feltetel mind;
    mind.SzulDatum = true;
    mind.SzulTol = QDate(1995, 1, 1);
    mind.SzulIg = QDate(2000, 12, 31);
    mind.Utca = true;
    mind.UtcaID = 5;
    mind.UtcaCsoport = true;
    mind.CsoportID = 2;
    mind.KozoktInt = true;
    mind.KozoktIntTipus = str("K");
    mind.Szakkepzettseg = true;
    mind.SzakkepzettsegID = 8;
    // The box is ticked but the kind stays empty. The condition is then left out instead of
    // comparing the column with an empty text.
    ugy::Feltetel nincsTipus;
    nincsTipus.KozoktInt = true;
    struct Case {
        const char *name;
        ugy::Feltetel f;
        QString expected;
    };
    // The text is matched exactly, including the two spaces before UV.UgyfelID. The last case
    // fixes the order of the conditions: birth, street, street group, school kind, qualification.
    // The qualification is bracketed because it contains an or, which would otherwise loosen the
    // conditions joined before it.
    const Case cases[] = {
        {"nothing ticked", ugy::Feltetel(), QString()},
        {"education and sex", vegzettseg, str("UV.VegzettsegID=3") + cr + str(" AND UV.Neme=1") + cr},
        {"female and one client", noUgyfel, str("UV.Neme=2") + cr + str(" AND  UV.UgyfelID=42") + cr},
        {"school kind box without a kind", nincsTipus, QString()},
        {"birth, street, group, school kind and qualification", mind,
         str("UV.SzulIdo Between ") + d().dateLiteral(QDate(1995, 1, 1)) + str(" AND ")
             + d().dateLiteral(QDate(2000, 12, 31)) + cr + str(" AND UV.UtcaID=5") + cr
             + str(" AND UV.UtcaID in (select utcaid from CimUtca where CsoportID=2)") + cr
             + str(" AND UV.KozoktIntTipus='K'") + cr
             + str(" AND (UV.UgyfelID in (SELECT USz.ugyfelid from SzeugyfelSzakkepzettseg USz where "
                   "USz.SzakkepzettsegID=8) or UV.SzakkepzettsegID=8)")
             + cr},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ugy::whereStr(d(), c.f), c.expected) << c.name;
}

TEST_P(FrameListaUgyfelTest, AgesSetTheBirthRangeAndTheFirstDayIsListed)
{
    // The year minus the age gives the birth year, and the younger age gives the end of the range:
    // 2025 - 25 = 2000, so 31 December 2000. The older age gives the start: 2025 - 30 = 1995, so 1
    // January 1995.
    EXPECT_EQ(ugy::korVege(25, 2025), QDate(2000, 12, 31));
    EXPECT_EQ(ugy::korKezdete(30, 2025), QDate(1995, 1, 1));
    EXPECT_EQ(ugy::korKezdete(40, 2024), QDate(1984, 1, 1));
    EXPECT_EQ(ugy::korVege(20, 2024), QDate(2004, 12, 31));

    struct Client {
        const char *name;
        QDate szul;
        const char *neme;
        bool listed;
    };
    // Two men are born on the first and last day of the range and are listed; two more miss it by
    // one day on either side. The woman's birth date lies inside, so only her sex keeps her out.
    const Client clients[] = {{"Első Nap", {1995, 1, 1}, "1", true},
                              {"Utolsó Nap", {2000, 12, 31}, "1", true},
                              {"Korábbi", {1994, 12, 31}, "1", false},
                              {"Későbbi", {2001, 1, 1}, "1", false},
                              {"Nő Nap", {1996, 5, 5}, "2", false}};
    QList<int> expected;
    for (const Client &c : clients) {
        const int id = addUgyfel(str(c.name));
        // Everyone gets education 3, so that condition is part of the statement without deciding
        // who is listed.
        exec(str("UPDATE SzeUgyfel SET szulido = ?, neme = ?, vegzettsegid = 3 WHERE UgyfelID = ?"),
             {date(c.szul.year(), c.szul.month(), c.szul.day()), str(c.neme), id});
        if (c.listed)
            expected << id;
    }
    // The range comes from the age functions, not from fixed dates, so the case covers the way
    // from ages to listed clients.
    ugy::Feltetel f;
    f.SzulDatum = true;
    f.SzulTol = ugy::korKezdete(30, 2025);
    f.SzulIg = ugy::korVege(25, 2025);
    f.Neme = true;
    f.Vegzettseg = true;
    f.VegzettsegID = 3;
    // The expected ids were collected in the order of insertion, which matches the ascending order
    // asked for here as long as new clients get growing ids.
    EXPECT_EQ(ids(str("SELECT UV.UgyfelID FROM EllUgyfelListView UV WHERE %1 ORDER BY UV.UgyfelID")
                      .arg(ugy::whereStr(d(), f))),
              expected);
}

TEST_P(FrameListaUgyfelTest, StreetGroupQualificationAndSchoolKindList)
{
    const int csoport = ins(str("CimUtcaCsopNev"), {str("Csoportnev")}, {str("Belváros")}, str("ID"));
    // The group is an attribute of the street, so a client is found by group through the street of
    // the address.
    exec(str("UPDATE CimUtca SET CsoportID = ? WHERE UtcaID = ?"), {csoport, m_utca});
    const int lakik = addUgyfel(str("Lakó Lajos"));
    addCim(lakik, 1, true);
    const int szak = ins(str("SzeSzakkepzettseg"), {str("Megnevezes")}, {str("Ács")}, str("ID"));
    const int masodik = addUgyfel(str("Szakember Sára"));
    // A qualification can be recorded in two places: here in the linking table, and for the next
    // client in the client's own column. The condition must find both.
    exec(str("INSERT INTO SzeUgyfelSzakkepzettseg (UgyfelID, SzakkepzettsegID) VALUES (?, ?)"), {masodik, szak});
    const int harmadik = addUgyfel(str("Fő Szakember"));
    exec(str("UPDATE SzeUgyfel SET szakkepzettsegid = ?, KozoktIntTipus = 'F' WHERE UgyfelID = ?"), {szak, harmadik});
    // The condition follows WHERE directly, so each criterion passed in needs at least one box
    // that yields text.
    auto listed = [&](const ugy::Feltetel &f) {
        return ids(str("SELECT UV.UgyfelID FROM EllUgyfelListView UV WHERE %1 ORDER BY UV.UgyfelID")
                       .arg(ugy::whereStr(d(), f)));
    };
    ugy::Feltetel utca;
    utca.Utca = true;
    utca.UtcaID = m_utca;
    EXPECT_EQ(listed(utca), QList<int>{lakik});
    ugy::Feltetel cs;
    cs.UtcaCsoport = true;
    cs.CsoportID = csoport;
    EXPECT_EQ(listed(cs), QList<int>{lakik});
    ugy::Feltetel sz;
    sz.Szakkepzettseg = true;
    sz.SzakkepzettsegID = szak;
    EXPECT_EQ(listed(sz), (QList<int>{masodik, harmadik}));
    // School kind and client are joined with AND; the client carrying 'F' is the one named, so
    // exactly that id remains.
    ugy::Feltetel isk;
    isk.KozoktInt = true;
    isk.KozoktIntTipus = str("F");
    isk.Ugyfel = true;
    isk.UgyfelID = harmadik;
    EXPECT_EQ(listed(isk), QList<int>{harmadik});
}

TEST_P(FrameListaUgyfelWindowTest, BoxesLookupsAndAges)
{
    // The client has to exist before the frame opens, because the lookup checked below is expected
    // to contain it.
    const int ugyfel = addUgyfel(str("Kiss Anna"));
    TframeListaUgyfel frame;
    frame.Open(1, conn(), 14);
    const int ev = QDate::currentDate().year();
    EXPECT_EQ(frame.dftSzulDatum->GetStartDate(), QDate(ev, 1, 1));
    EXPECT_EQ(frame.dftSzulDatum->GetEndDate(), QDate(ev, 12, 31));
    // Street and education start on their first item, while the client combo starts with nothing
    // selected, at -1.
    EXPECT_EQ(frame.lucbUtca->currentIndex(), 0);
    EXPECT_GE(frame.lucbUtca->findData(m_utca), 0);
    EXPECT_EQ(frame.lucbVegzettseg->currentIndex(), 0);
    EXPECT_EQ(frame.cbxKozoktInt->count(), 4);
    EXPECT_EQ(frame.cbxKozoktInt->itemText(1), str("Általános iskolában tanul"));
    EXPECT_EQ(frame.lucbUgyfel->currentIndex(), -1);
    // The birth date follows the name in the item text, which tells clients of the same name
    // apart.
    EXPECT_EQ(frame.lucbUgyfel->itemText(frame.lucbUgyfel->findData(ugyfel)), str("Kiss Anna (1980.05.06)"));
    EXPECT_TRUE(frame.rbFerfi->isChecked());
    // A lookup stays disabled until its box is ticked, and the default male choice adds no
    // condition before then.
    EXPECT_FALSE(frame.lucbVegzettseg->isEnabled());
    EXPECT_EQ(frame.GetWhereStr(), QString());

    tick(frame.cbVegzettseg, true);
    EXPECT_TRUE(frame.lucbVegzettseg->isEnabled());
    // The item is found by its stored id, so the case does not rely on the position of education 3
    // in the list.
    EXPECT_TRUE(chooseIndexByKeys(frame.lucbVegzettseg, frame.lucbVegzettseg->findData(3)));
    tick(frame.cbNeme, true);
    const QString cr(QChar(13));
    EXPECT_EQ(frame.GetWhereStr(), str("UV.VegzettsegID=3") + cr + str(" AND UV.Neme=1") + cr);

    tick(frame.cbSzulDatum, true);
    // The two ages set opposite ends of the birth range: the lower age moves the end to 31
    // December of the year 25 years back, the higher one moves the start to 1 January 30 years
    // back.
    retype(frame.seKorTol, str("25"));
    retype(frame.seKorIg, str("30"));
    EXPECT_EQ(frame.dftSzulDatum->GetStartDate(), QDate(ev - 30, 1, 1));
    EXPECT_EQ(frame.dftSzulDatum->GetEndDate(), QDate(ev - 25, 12, 31));
    frame.Close();
}

KALVORA_DB_TEST_SUITE(FrameListaUgyfelTest);
KALVORA_WINDOW_TEST_SUITE(FrameListaUgyfelWindowTest);
