// The grant criteria: the pieces of each criterion as text, the same pieces in full statements
// over a fixture on both engines, and the frame's controls.

#include "tests/gyvszoc/lista/ListaTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include "common/ui/controls/DateFromTo.h"
#include "welfare/ui/lists/FrameListaTamogatas.h"
#include "welfare/model/lists/FrameListaTamogatasService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace tam = FrameListaTamogatas;

namespace {

// Checks how ticked grant criteria become the SELECT, FROM and WHERE pieces of one statement. The
// text cases fill a tam::Feltetel and compare whereStr, fromStr and selectStr with exact strings,
// so a changed space or alias fails them even if the same grants would be listed. The fixture
// cases join those pieces into a full query and compare the grant ids that come back. Additional
// data is read back through the same pieces, by control kind. The window case drives the frame's
// boxes and combos, then reads the pieces through the frame's own getters.
tam::Feltetel tamFebruar()
{
    tam::Feltetel f;
    f.EllatastKap = true;
    f.KapTol = QDate(2025, 2, 1);
    f.KapIg = QDate(2025, 2, 28);
    return f;
}

// The state criterion over the same February range. A reason of 0 stands for no reason chosen, so
// the piece then carries no condition on it; a case that needs another range overwrites the two
// dates afterwards.
tam::Feltetel tamAllapot(int allapot, int ok = 0)
{
    tam::Feltetel f;
    f.Allapot = true;
    f.AllapotIndex = allapot;
    f.AllapotTol = QDate(2025, 2, 1);
    f.AllapotIg = QDate(2025, 2, 28);
    f.OkID = ok;
    return f;
}

} // namespace

class FrameListaTamogatasTest : public ListaDbTest {
protected:
    QString L(const QDate &date) const { return d().dateLiteral(date); }
    // The column cut to its day through the engine's own dialect, so an expected text built with
    // it follows whichever engine the case runs on.
    QString day(const char *column) const { return d().dateTrim(QLatin1String(column)); }
    // A column's day within a range, as the pieces write it.
    QString days(const char *column, const QDate &a, const QDate &b) const
    {
        // The upper bound is the day after b with a strict less-than, so a value late on the last
        // day still counts. For 1 to 28 February 2025 the text asks for >= 1 February and < 1
        // March.
        return str("(%1 >= %2 AND %1 < %3)").arg(QLatin1String(column), L(a), L(b.addDays(1)));
    }
    QString cur(qint64 forint) const { return d().currencyLiteral(Currency::fromInt(forint)); }
    // The grants a full statement over the grant frame's pieces lists.
    QList<int> listed(const tam::Feltetel &f, const QString &select = str("F.FelvetelID"))
    {
        // The grant table must carry the alias F here, because the pieces refer to F.FelvetelID
        // and fromStr looks for this exact text before it adds tables.
        QString from = str("EllFelvetel F");
        // fromStr returns just the tables still missing, with no leading comma, so the comma is
        // added here and only when there is something to add.
        const QString piece = tam::fromStr(f, from);
        if (!piece.isEmpty())
            from += str(",") + piece;
        QString s = select;
        if (!tam::selectStr(f).isEmpty())
            s += str(",") + tam::selectStr(f);
        // The WHERE piece goes in as it is, so the criterion must yield at least one condition; an
        // empty one would leave WHERE directly before ORDER BY. The fixed order lets the callers
        // compare whole lists of ids.
        return ids(str("SELECT %1 FROM %2 WHERE %3 ORDER BY F.FelvetelID").arg(s, from, tam::whereStr(d(), f)));
    }
};

// Inherits the literal and range helpers, but is a type of its own so that the window case can be
// registered with a different suite at the end.
class FrameListaTamogatasWindowTest : public FrameListaTamogatasTest { };

TEST_P(FrameListaTamogatasTest, PiecesAsText)
{
    struct Case {
        const char *name;
        tam::Feltetel f;
        QString where;
        QString from; // against "EllFelvetel F"
    };
    // With payments ticked, the February range moves from the running time of the grant to the due
    // date of the payment. Amount state 2 is expected as Fizetve='R', and transfer type 3 adds its
    // own condition.
    tam::Feltetel penzugy = tamFebruar();
    penzugy.Penzugy = true;
    penzugy.OsszegAllapot = 2;
    penzugy.UtalasTipusID = 3;
    tam::Feltetel nincsFizetve = penzugy;
    nincsFizetve.OsszegAllapot = 3;
    // The value for every transfer type must drop the PugyUtalasTipusID condition altogether, so
    // the expected text ends at Fizetve='N'.
    nincsFizetve.UtalasTipusID = tam::MindenUtalasTipus;
    tam::Feltetel kozeEsik;
    kozeEsik.Jovedelem = true;
    // The operator is held as the text the combo shows. This one is turned into Between with both
    // amounts, while ">=" goes into the SQL as it stands.
    kozeEsik.JovOperator = str("közé esik");
    kozeEsik.Jov1 = 20000;
    kozeEsik.Jov2 = 45000;
    // Jov2 keeps 45000 from the copy on purpose of the case: an operator with one operand must
    // leave the second amount out, giving F.FelvEgyFoJov>= 30000 alone.
    tam::Feltetel legalabb = kozeEsik;
    legalabb.JovOperator = str(">=");
    legalabb.Jov1 = 30000;
    tam::Feltetel megallapitva = tamAllapot(0);
    // Both the grant date box and state 0 bound F.FelvetelDatuma. The ranges differ, 2024 against
    // February 2025, so the expected text shows which one wins: the state's range, written once.
    megallapitva.Megallapitas = true;
    megallapitva.MegallapitasTol = QDate(2024, 1, 1);
    megallapitva.MegallapitasIg = QDate(2024, 12, 31);
    // The state box is ticked while no state is chosen; the expected piece is the same as for
    // state 0.
    tam::Feltetel nincsAllapot = tamAllapot(tam::NincsAllapot);
    tam::Feltetel szuneteltetve = tamAllapot(1);
    szuneteltetve.AllapotTol = QDate(2024, 3, 1);
    szuneteltetve.AllapotIg = QDate(2024, 3, 31);
    // Three independent criteria at once. The expected text joins them with AND in the order
    // review, payment date, action, which is the order whereStr writes them in.
    tam::Feltetel intezkedes;
    intezkedes.EgyebIntezkedes = true;
    intezkedes.IntezkedesID = 4;
    intezkedes.Folyositas = true;
    intezkedes.FolyositasTol = QDate(2025, 1, 1);
    intezkedes.FolyositasIg = QDate(2025, 1, 31);
    intezkedes.KovFelulvizsg = true;
    intezkedes.FelulvizsgTol = QDate(2025, 1, 1);
    intezkedes.FelulvizsgIg = QDate(2025, 12, 31);
    // The texts are compared character by character, so the doubled spaces and the mixed case of
    // "And" belong to the expectation. A grant without an end counts as running to the last day of
    // the year in which the range ends: for February 2025 that is 31 December 2025. For state 2
    // the chosen reason 5 is absent from the expected text, while states 3, 6 and 7 do write
    // theirs.
    const Case cases[] = {
        {"nothing ticked", tam::Feltetel(), QString(), QString()},
        {"receiving without payments", tamFebruar(),
         str("IsSameInterval(F.FolyositasDatum,coalesce(F.MegszunesDatuma,LastDayOfYear(%1)),%2,%1)=1")
             .arg(L(QDate(2025, 2, 28)), L(QDate(2025, 2, 1))),
         QString()},
        {"receiving with payments", penzugy,
         str("F.FelvetelID=P.FelvetelID AND ") + days("P.EsedekesDatum", QDate(2025, 2, 1), QDate(2025, 2, 28))
             + str(" AND P.Fizetve='R' And P.PugyUtalasTipusID=3"),
         str("PugyPenzugy P")},
        {"unpaid, any transfer type", nincsFizetve,
         str("F.FelvetelID=P.FelvetelID AND ") + days("P.EsedekesDatum", QDate(2025, 2, 1), QDate(2025, 2, 28))
             + str(" AND P.Fizetve='N'"),
         str("PugyPenzugy P")},
        {"income between", kozeEsik, str("F.FelvEgyFoJov Between %1 AND %2").arg(cur(20000), cur(45000)), QString()},
        {"income at least", legalabb, str("F.FelvEgyFoJov>=") + cur(30000), QString()},
        {"terminated with a reason", tamAllapot(3, 7),
         days("F.MegszunesDatuma", QDate(2025, 2, 1), QDate(2025, 2, 28)) + str(" AND F.MegszOkaID=7"), QString()},
        {"suspended", szuneteltetve,
         str("F.FelvetelID=V.FelvetelID  AND ") + days("V.Kezdete", QDate(2024, 3, 1), QDate(2024, 3, 31)),
         str("EllSzunet V")},
        {"continued with a reason", tamAllapot(2, 5),
         str("F.FelvetelID=V.FelvetelID  AND ") + days("V.Vege", QDate(2025, 2, 1), QDate(2025, 2, 28)),
         str("EllSzunet V")},
        {"not suspended: the reason inside the sub-select", tamAllapot(7, 5),
         str("((select count(V.FelvetelID) from EllSzunet V where  V.FelvetelID=F.FelvetelID  and "
             "(IsSameInterval(V.Kezdete,V.Vege,%1,%2)=1 ) AND V.SzunetOkaID=5 )=0)")
             .arg(L(QDate(2025, 2, 1)), L(QDate(2025, 2, 28))),
         QString()},
        {"suspended in the range", tamAllapot(6, 5),
         str("F.FelvetelID=V.FelvetelID  AND IsSameInterval(V.Kezdete,V.Vege,%1,%2)=1  AND V.SzunetOkaID=5")
             .arg(L(QDate(2025, 2, 1)), L(QDate(2025, 2, 28))),
         str("EllSzunet V")},
        {"able to work", tamAllapot(5),
         str("F.EllFormaID in (2114,2115,2116) and %1<%3 and (F.MegszunesDatuma is null or %2>%3) and "
             "ELLRSzSAllapot(F.FelvetelID,%3)='M'")
             .arg(day("F.FolyositasDatum"), day("F.MegszunesDatuma"), L(QDate(2025, 2, 1))),
         QString()},
        {"end of the grant", tamAllapot(8),
         str(" (coalesce(%1,%2) between %3 and %4) ")
             .arg(day("F.MegszunesDatuma"), L(QDate(9999, 12, 1)), L(QDate(2025, 2, 1)), L(QDate(2025, 2, 28))),
         QString()},
        {"granted bounds the grant date once", megallapitva,
         days("F.FelvetelDatuma", QDate(2025, 2, 1), QDate(2025, 2, 28)), QString()},
        {"state box with no state is granted", nincsAllapot,
         days("F.FelvetelDatuma", QDate(2025, 2, 1), QDate(2025, 2, 28)), QString()},
        {"review, payment date and action", intezkedes,
         days("F.KovFelulVizsg", QDate(2025, 1, 1), QDate(2025, 12, 31)) + str(" AND ")
             + days("F.FolyositasDatum", QDate(2025, 1, 1), QDate(2025, 1, 31)) + str(" AND F.EgyebIntezkedesID=4"),
         QString()},
    };
    for (const Case &c : cases) {
        // The dialect is passed to whereStr alone, since dates and amounts are written differently
        // by engine; the other two pieces need no literals.
        EXPECT_EQ(tam::whereStr(d(), c.f), c.where) << c.name;
        EXPECT_EQ(tam::fromStr(c.f, str("EllFelvetel F")), c.from) << c.name;
        // Nothing in these cases sets AddTorzsID, and that is what would add a column to the
        // select list.
        EXPECT_EQ(tam::selectStr(c.f), QString()) << c.name;
    }
    // The tables already in the from part are not repeated; the containment is exact.
    EXPECT_EQ(tam::fromStr(penzugy, str("EllFelvetel F,PugyPenzugy P")), QString());
    // The lower-case spelling does not count as the same table, so the piece is returned again.
    // Callers have to write table and alias exactly as the pieces do.
    EXPECT_EQ(tam::fromStr(penzugy, str("EllFelvetel F,pugypenzugy p")), str("PugyPenzugy P"));
    // Another table under the alias F does not stand in for the grant table: the whole
    // "EllFelvetel F" text has to be present, or it is added.
    EXPECT_EQ(tam::fromStr(tamFebruar(), str("EllKerelem F")), str("EllFelvetel F"));
    // Receiving, payments and a suspension state together need two extra tables. The date range of
    // the receiving box can stay unset because fromStr is the only function called with this
    // criterion from here on.
    szuneteltetve.EllatastKap = true;
    szuneteltetve.Penzugy = true;
    EXPECT_EQ(tam::fromStr(szuneteltetve, str("EllFelvetel F")), str("PugyPenzugy P,EllSzunet V"));
    // With the suspension table already there, the payment table is returned alone and without a
    // stray comma.
    EXPECT_EQ(tam::fromStr(szuneteltetve, str("EllFelvetel F,EllSzunet V")), str("PugyPenzugy P"));
}

TEST_P(FrameListaTamogatasTest, AdditionalDataKind)
{
    // One additional data kind touches all three pieces: the select list gets AF.AddValue, the
    // from part gets what addonsField builds under the alias AF, and the where part ties AF to the
    // grant. Using one without the others would leave AF undefined or unjoined.
    tam::Feltetel f;
    f.AddTorzsID = 39;
    f.AddControl = 4;
    EXPECT_EQ(tam::selectStr(f), str("AF.AddValue"));
    EXPECT_EQ(tam::fromStr(f, str("EllFelvetel F")), tam::addonsField(39, 4));
    EXPECT_TRUE(tam::addonsField(39, 4).endsWith(str(" AF")));
    EXPECT_EQ(tam::whereStr(d(), f), str("F.FelvetelID=AF.FelvetelID"));
    struct Align {
        int control;
        TListaParams::TAlignment alignment;
    };
    // Controls 1, 5 and 258 align left, and 2, 3 and 4 right. 0 and 7 stand for values outside
    // those groups, which fall back to the centre.
    const Align aligns[] = {{1, TListaParams::taLeftJustify},   {5, TListaParams::taLeftJustify},
                            {258, TListaParams::taLeftJustify}, {2, TListaParams::taRightJustify},
                            {3, TListaParams::taRightJustify},  {4, TListaParams::taRightJustify},
                            {0, TListaParams::taCenter},        {7, TListaParams::taCenter}};
    for (const Align &a : aligns)
        EXPECT_EQ(tam::adatAlignment(a.control), a.alignment) << a.control;
}

TEST_P(FrameListaTamogatasTest, PiecesListTheFixturesGrants)
{
    const int ugyfel = addUgyfel(str("Kiss Anna"));
    // The three grants sit around February 2025. The open one covers it, the second ends on 31
    // January, one day too early, and the third starts on 28 February, the last day that still
    // overlaps. The first and third are listed.
    const int nyitott = addGrant(ugyfel, QDate(2024, 6, 1));
    const int lejart = addGrant(ugyfel, QDate(2024, 6, 1), QDate(2025, 1, 31));
    const int utolsoNap = addGrant(ugyfel, QDate(2025, 2, 28));
    EXPECT_EQ(listed(tamFebruar()), (QList<int>{nyitott, utolsoNap}));

    const int utalas3 = ins(str("PugyUtalasTipus"), {str("PugyUtalasTipus")}, {str("Banki")}, str("PugyUtalasTipusID"));
    // Only the first payment meets all conditions: due on the last day of the range, state 'R' and
    // the wanted transfer type. The second has a different type, and the third is due on 1
    // January, before the range.
    addPenzugy(nyitott, QDate(2025, 2, 28), str("R"), utalas3);
    addPenzugy(utolsoNap, QDate(2025, 2, 28), str("R"), m_utalas);
    addPenzugy(lejart, QDate(2025, 1, 1), str("R"), utalas3);
    tam::Feltetel penzugy = tamFebruar();
    penzugy.Penzugy = true;
    penzugy.OsszegAllapot = 2;
    penzugy.UtalasTipusID = utalas3;
    EXPECT_EQ(listed(penzugy), QList<int>{nyitott});
    // The payments were all added with 'R', so asking for amount state 1 finds none of them.
    penzugy.OsszegAllapot = 1;
    EXPECT_TRUE(listed(penzugy).isEmpty());

    exec(str("INSERT INTO EllMegszuntetesOka (MegszuntetesOka) VALUES ('Elköltözött')"));
    exec(str("INSERT INTO EllMegszuntetesOka (MegszuntetesOka) VALUES ('Elhunyt')"));
    // The keys are given by the database, so the two reasons are told apart by the smallest and
    // largest id instead of fixed numbers.
    const int okA = value(str("SELECT MIN(MegszOkaID) FROM EllMegszuntetesOka")).toInt();
    const int okB = value(str("SELECT MAX(MegszOkaID) FROM EllMegszuntetesOka")).toInt();
    // These two end on the last and the first day of February, which checks both edges of the
    // range.
    const int megszuntA = addGrant(ugyfel, QDate(2024, 1, 1), QDate(2025, 2, 28));
    const int megszuntB = addGrant(ugyfel, QDate(2024, 1, 1), QDate(2025, 2, 1));
    exec(str("UPDATE EllFelvetel SET MegszOkaID = ? WHERE FelvetelID = ?"), {okA, megszuntA});
    exec(str("UPDATE EllFelvetel SET MegszOkaID = ? WHERE FelvetelID = ?"), {okB, megszuntB});
    EXPECT_EQ(listed(tamAllapot(3, okA)), QList<int>{megszuntA});
    // Without a reason both are listed. The earlier grant that ended on 31 January stays out.
    EXPECT_EQ(listed(tamAllapot(3)), (QList<int>{megszuntA, megszuntB}));
    // State 8 puts 1 December 9999 in place of a missing end date, so open grants fall far outside
    // the range and only the two ended in February remain.
    EXPECT_EQ(listed(tamAllapot(8)), (QList<int>{megszuntA, megszuntB}));

    exec(str("INSERT INTO EllSzunetOka (SzunetOka) VALUES ('Keresőtevékenység')"));
    exec(str("INSERT INTO EllSzunetOka (SzunetOka) VALUES ('Kórházi ápolás')"));
    const int szokA = value(str("SELECT MIN(SzunetOkaID) FROM EllSzunetOka")).toInt();
    const int szokB = value(str("SELECT MAX(SzunetOkaID) FROM EllSzunetOka")).toInt();
    // One suspension starts on the last day of the range and the other on the first, each with its
    // own reason. The second has no end.
    addSzunet(nyitott, QDate(2025, 2, 28), QDate(2025, 3, 31), szokA);
    addSzunet(utolsoNap, QDate(2025, 2, 1), QDate(), szokB);
    EXPECT_EQ(listed(tamAllapot(1)), (QList<int>{nyitott, utolsoNap}));
    EXPECT_EQ(listed(tamAllapot(1, szokA)), QList<int>{nyitott});
    EXPECT_EQ(listed(tamAllapot(6, szokB)), QList<int>{utolsoNap});
    // No suspension for reason A in February. The open grant has one and drops out; the grant
    // suspended for reason B stays, because the reason is tested inside the count.
    tam::Feltetel nemSzunetel = tamAllapot(7, szokA);
    // The receiving box is ticked as well to keep out the grant that ended in January: it has no
    // suspension, so the state alone would list it.
    nemSzunetel.EllatastKap = true;
    nemSzunetel.KapTol = QDate(2025, 2, 1);
    nemSzunetel.KapIg = QDate(2025, 2, 28);
    EXPECT_EQ(listed(nemSzunetel), (QList<int>{utolsoNap, megszuntA, megszuntB}));
    // With no reason given, a suspension of either kind excludes the grant, so the one suspended
    // for reason B goes too.
    nemSzunetel.OkID = 0;
    EXPECT_EQ(listed(nemSzunetel), (QList<int>{megszuntA, megszuntB}));

    tam::Feltetel jov;
    jov.Jovedelem = true;
    jov.JovOperator = str("közé esik");
    jov.Jov1 = 20000;
    jov.Jov2 = 45000;
    // Five grants exist by now and their income is 30000 each, as the three operators show
    // together: between 20000 and 45000 finds five, at least 30001 finds none, and exactly 30000
    // finds five.
    EXPECT_EQ(listed(jov).size(), 5);
    jov.JovOperator = str(">=");
    jov.Jov1 = 30001;
    EXPECT_TRUE(listed(jov).isEmpty());
    jov.JovOperator = str("=");
    jov.Jov1 = 30000;
    EXPECT_EQ(listed(jov).size(), 5);
}

TEST_P(FrameListaTamogatasTest, AbleToWorkLooksAtRunningUnsuspendedGrants)
{
    const int ugyfel = addUgyfel(str("Nagy Péter"));
    // State 5 looks at a single day, the start of the range, here 1 February 2025. This grant has
    // one of the accepted forms, started earlier, has no end and is not suspended, so it is the
    // one expected.
    const int fht = addGrant(ugyfel, QDate(2024, 1, 1), QDate(), 2116);
    const int szunetel = addGrant(ugyfel, QDate(2024, 1, 1), QDate(), 2116);
    // The suspension began on 15 January and has no end, so ELLRSzSAllapot does not give 'M' for 1
    // February.
    addSzunet(szunetel, QDate(2025, 1, 15), QDate());
    // Form 2103 is not among 2114, 2115 and 2116.
    addGrant(ugyfel, QDate(2024, 1, 1), QDate(), 2103);
    // The start is compared with a strict less-than, so a grant that starts on the very day is
    // left out.
    addGrant(ugyfel, QDate(2025, 2, 1), QDate(), 2116);
    EXPECT_EQ(listed(tamAllapot(5)), QList<int>{fht});
}

TEST_P(FrameListaTamogatasTest, AdditionalDataValuesByControl)
{
    const int ugyfel = addUgyfel(str("Kovács Éva"));
    const int felvetel = addGrant(ugyfel, QDate(2024, 6, 1));
    // The control decides which Field column of EllAddons holds the value, and in what form
    // AF.AddValue returns it.
    struct Kind {
        int control;
        const char *field;
        QVariant value;
        QVariant expected;
    };
    // A list kind needs two rows: the definition with control 258 and an item under it. The lambda
    // keeps the item's id, and the definition's id is read back from the item below.
    const int tetel = [&] {
        const int torzs = ins(str("EllAddTorzs"), {str("TorzsNev"), str("Control")}, {str("Lista"), 258},
                              str("AddTorzsID"));
        return ins(str("EllAddTetel"), {str("Megnevezes"), str("AddTorzsID")}, {str("Második tétel"), torzs},
                   str("AddTetelID"));
    }();
    const int listaTorzs = value(str("SELECT AddTorzsID FROM EllAddTetel WHERE AddTetelID = ?"), {tetel}).toInt();
    // The stored and the expected value differ where the piece converts: a 1 under control 5 comes
    // back as "Igen", and the date-time under control 4 as a day.
    const Kind kinds[] = {
        {1, "Field1", str("szöveg"), str("szöveg")},
        {2, "Field2", 12, 12},
        {4, "Field4", dateTime(QDate(2025, 3, 5)), QDate(2025, 3, 5)},
        {5, "Field5", 1, str("Igen")},
    };
    // Reads one value with a statement made only of the pieces, narrowed to the one grant of this
    // case.
    auto valueOf = [&](int torzs, int control) {
        tam::Feltetel f;
        f.AddTorzsID = torzs;
        f.AddControl = control;
        const QString sql = str("SELECT AF.AddValue FROM EllFelvetel F,%1 WHERE F.FelvetelID=%2 AND %3")
                                .arg(tam::fromStr(f, str("EllFelvetel F")))
                                .arg(felvetel)
                                .arg(tam::whereStr(d(), f));
        return value(sql);
    };
    for (const Kind &k : kinds) {
        const int torzs = ins(str("EllAddTorzs"), {str("TorzsNev"), str("Control")},
                              {str("Adat %1").arg(k.control), k.control}, str("AddTorzsID"));
        // A value row names its AddonsMov row, not the definition itself, so this link between
        // form and definition has to exist before the value can be inserted.
        const int mov = ins(str("EllAddonsMov"), {str("EllFormaID"), str("AddTorzsID")}, {2103, torzs},
                            str("AddonsMovID"));
        exec(str("INSERT INTO EllAddons (FelvetelID, AddonsMovID, %1) VALUES (?, ?, ?)").arg(QLatin1String(k.field)),
             {felvetel, mov, k.value});
        // Rows of earlier passes stay on the same grant, so the definition id has to pick out the
        // right one.
        const QVariant v = valueOf(torzs, k.control);
        // The date goes through the dialect first, so the comparison does not depend on how the
        // engine hands it over. The rest are compared as text, which makes a numeric 12 equal to
        // "12".
        if (k.expected.typeId() == QMetaType::QDate)
            EXPECT_EQ(d().dateFromSql(v), k.expected.toDate());
        else
            EXPECT_EQ(v.toString(), k.expected.toString()) << k.control;
    }
    const int mov = ins(str("EllAddonsMov"), {str("EllFormaID"), str("AddTorzsID")}, {2103, listaTorzs},
                        str("AddonsMovID"));
    // Field2 holds the item's id here, and the query must give back the item's name.
    exec(str("INSERT INTO EllAddons (FelvetelID, AddonsMovID, Field2) VALUES (?, ?, ?)"), {felvetel, mov, tetel});
    EXPECT_EQ(valueOf(listaTorzs, 258).toString(), str("Második tétel"));
}

TEST_P(FrameListaTamogatasWindowTest, ControlsAndDefaults)
{
    TframeListaTamogatas frame;
    frame.Open(1, conn());
    const QDate ma = QDate::currentDate();
    // A freshly opened frame proposes the current month for receiving and the current year for the
    // review. In February 2025 the first would run from the 1st to the 28th.
    EXPECT_EQ(frame.dftEllatastKap->GetStartDate(), QDate(ma.year(), ma.month(), 1));
    EXPECT_EQ(frame.dftEllatastKap->GetEndDate(), QDate(ma.year(), ma.month(), ma.daysInMonth()));
    EXPECT_EQ(frame.dftKovFelulvizsg->GetStartDate(), QDate(ma.year(), 1, 1));
    EXPECT_EQ(frame.lucbUtalasTipus->currentData().toInt(), tam::MindenUtalasTipus);
    EXPECT_EQ(frame.lucbUtalasTipus->currentText(), str("<Minden Tétel>"));
    EXPECT_EQ(frame.lucbEgyebAdat->currentText(), str("<Nincs>"));
    EXPECT_EQ(frame.edOsszegTol->text(), str("0"));
    EXPECT_EQ(frame.edOsszegIg->text(), str("2500"));
    // The dates and amounts already hold defaults, yet nothing is ticked, so they must not reach
    // the pieces.
    EXPECT_EQ(frame.GetWhereStr(), QString());
    EXPECT_EQ(frame.GetSelectStr(), QString());

    // The controls open in a chain: the receiving box enables the payment box, and that one
    // enables the amount state and the transfer type.
    EXPECT_FALSE(frame.cbPenzugy->isEnabled());
    tick(frame.cbEllatastKap, true);
    EXPECT_TRUE(frame.cbPenzugy->isEnabled());
    EXPECT_FALSE(frame.cbxOsszegAllapot->isEnabled());
    tick(frame.cbPenzugy, true);
    EXPECT_TRUE(frame.cbxOsszegAllapot->isEnabled());
    EXPECT_TRUE(frame.lucbUtalasTipus->isEnabled());
    EXPECT_TRUE(chooseIndexByKeys(frame.cbxOsszegAllapot, 3));
    frame.dftEllatastKap->SetStartDate(QDate(2025, 2, 1));
    frame.dftEllatastKap->SetEndDate(QDate(2025, 2, 28));
    // The transfer type still stands on all items, so the amount state is the last condition.
    // Index 3 of the combo gives the same 'N' as OsszegAllapot 3 in the text cases.
    EXPECT_TRUE(frame.GetWhereStr().endsWith(str(" AND P.Fizetve='N'")));
    EXPECT_EQ(frame.GetFromStr(str("EllFelvetel F")), str("PugyPenzugy P"));

    // Ticking the state box with no state chooses "Megállapítva".
    tick(frame.cbAllapot, true);
    EXPECT_EQ(frame.cbxAllapot->currentIndex(), 0);
    EXPECT_FALSE(frame.lucbOka->isEnabled());
    struct OkCase {
        int allapot;
        bool enabled;
        // The text of item 1, which tells which of the two reason tables the combo was filled
        // from; item 0 carries the id 0.
        const char *first;
    };
    exec(str("INSERT INTO EllSzunetOka (SzunetOka) VALUES ('Keresőtevékenység')"));
    exec(str("INSERT INTO EllMegszuntetesOka (MegszuntetesOka) VALUES ('Elköltözött')"));
    // The reasons were inserted while the frame was open, so it is closed and opened again to load
    // its lookups with them.
    frame.Close();
    frame.Open(1, conn());
    tick(frame.cbAllapot, true);
    // States 1, 6 and 7 offer the suspension reasons and state 3 the termination reasons. For
    // states 0 and 4 the combo is disabled but holds the termination list.
    const OkCase oks[] = {{1, true, "Keresőtevékenység"}, {3, true, "Elköltözött"},  {6, true, "Keresőtevékenység"},
                          {7, true, "Keresőtevékenység"}, {0, false, "Elköltözött"}, {4, false, "Elköltözött"}};
    for (const OkCase &c : oks) {
        // A reason chosen under a state that offers them, then the state of the case.
        EXPECT_TRUE(chooseIndexByKeys(frame.cbxAllapot, 1));
        // The last item is chosen so that a missed reset would show: after the state of the case
        // is picked, the reason must be back at 0, also when state 1 is picked a second time.
        EXPECT_TRUE(chooseIndexByKeys(frame.lucbOka, frame.lucbOka->count() - 1));
        EXPECT_TRUE(chooseIndexByKeys(frame.cbxAllapot, c.allapot));
        EXPECT_EQ(frame.lucbOka->isEnabled(), c.enabled) << c.allapot;
        EXPECT_EQ(frame.lucbOka->currentData().toInt(), 0) << c.allapot;
        EXPECT_EQ(frame.lucbOka->itemText(1), str(c.first)) << c.allapot;
    }
    // "Munkára fogható" uses one date, today.
    EXPECT_TRUE(chooseIndexByKeys(frame.cbxAllapot, 5));
    EXPECT_EQ(frame.dftAllapot->GetStartDate(), ma);
    // isHidden reads the widget's own hidden flag, so the result does not depend on whether its
    // parents are on screen.
    EXPECT_TRUE(frame.dftAllapot->dtpEnd->isHidden());
    EXPECT_TRUE(chooseIndexByKeys(frame.cbxAllapot, 4));
    EXPECT_FALSE(frame.dftAllapot->dtpEnd->isHidden());

    // A click that ticks one of the final boxes unticks the other.
    QTest::mouseClick(frame.cbJogeros, Qt::LeftButton);
    EXPECT_TRUE(frame.cbJogeros->isChecked());
    QTest::mouseClick(frame.cbNemJogeros, Qt::LeftButton);
    EXPECT_TRUE(frame.cbNemJogeros->isChecked());
    EXPECT_FALSE(frame.cbJogeros->isChecked());
    QTest::mouseClick(frame.cbNemJogeros, Qt::LeftButton);
    // Clicking the ticked box again leaves both empty, so unlike radio buttons the pair allows no
    // choice at all.
    EXPECT_FALSE(frame.cbNemJogeros->isChecked() || frame.cbJogeros->isChecked());

    // The income takes whole numbers of at most nine digits; "közé esik" shows the second.
    tick(frame.cbJovedelem, true);
    frame.edJov1->clear();
    // The letter, the minus and the point are refused. Of the thirteen digits typed the first nine
    // remain, 123456789.
    QTest::keyClicks(frame.edJov1, str("12a-3.4567890123"));
    EXPECT_EQ(frame.edJov1->text(), str("123456789"));
    EXPECT_TRUE(frame.edJov2->isHidden());
    EXPECT_TRUE(chooseByKeys(frame.cbxJovOperator, str("közé esik")));
    EXPECT_FALSE(frame.edJov2->isHidden());
    EXPECT_EQ(frame.dtVizsgaltTol->date(), ma);
    EXPECT_EQ(frame.dtVizsgaltIg->date(), ma);
    frame.Close();
}

// Parameterised cases run only when a suite is instantiated for their fixture, so a new fixture in
// this place needs a line like these.
KALVORA_DB_TEST_SUITE(FrameListaTamogatasTest);
KALVORA_WINDOW_TEST_SUITE(FrameListaTamogatasWindowTest);
