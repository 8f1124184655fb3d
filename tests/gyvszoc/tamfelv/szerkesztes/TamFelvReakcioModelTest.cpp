// Which values a field's change sets in a grant's row, computed without a window: the welfare
// grant's reactions and the payee pair both windows share.

#include "welfare/model/grants/TamFelvReakcio.h"

#include <QMap>
#include <gtest/gtest.h>

using TamFelvReakcio::Beiras;

namespace {

// A row held in a map, the default currency and the kinds' list counted as they are read.
struct Sor {
    // Field names are looked up case-sensitively, and a field not inserted reads as an invalid
    // QVariant, the same as an empty one.
    QMap<QString, QVariant> ertekek;
    // Holds the columns of the one kind a test works with; left empty, it plays a kind that is not
    // in the list.
    QMap<QString, QVariant> forma;
    // Lets a test prove that the default currency is fetched only when a reaction needs it.
    int penznemOlvasas = 0;
    // The callbacks capture this and read the maps when called, so the Sor must outlive the
    // SzocSor it returns, and values inserted later are still seen.
    TamFelvReakcio::SzocSor sor()
    {
        TamFelvReakcio::SzocSor s;
        s.ertek = [this](const QString &n) { return ertekek.value(n); };
        s.alapPenznem = [this] {
            ++penznemOlvasas;
            return QVariant(1);
        };
        s.forma = [this](const QString &n) { return forma.value(n); };
        return s;
    }
};

} // namespace

// Each case changes one field and compares the whole list of resulting values, so a reaction that
// sets something additional fails as well.
TEST(TamFelvReakcio, TheWelfareGrantsFieldsSetTheirValues)
{
    const QVariant nincs;
    struct Eset {
        const char *nev;
        QString mezo;
        QVariant ertek;
        QVariant penznem; // the row's income currency
        QList<Beiras> beirasok;
        // Stays 0 unless a case says otherwise, so every case but the typed income without a
        // currency also demands that the default currency is not read.
        int penznemOlvasas = 0;
    };
    const QDate jogero(2026, 5, 31);
    // For a typed income of 52000 the row's currency decides: with none, the default 1 is set
    // after one read; with 3 already there, nothing is set or read. Clearing the income removes
    // the 3 without asking for the default. The client's field is given as "ugyfelid" on purpose,
    // since field names must match in any letter case.
    const QList<Eset> esetek{
        {"the final date ends the entitlement", QStringLiteral("Megsz_HatJogero"), jogero, nincs,
         {{QStringLiteral("JogosultsagVege"), jogero}}},
        {"a cleared final date clears it", QStringLiteral("Megsz_HatJogero"), nincs, nincs,
         {{QStringLiteral("JogosultsagVege"), nincs}}},
        {"a typed income takes the default currency", QStringLiteral("FelvEgyFoJov"), 52000, nincs,
         {{QStringLiteral("FelvPenznemID"), 1}}, 1},
        {"... but keeps one already set", QStringLiteral("FelvEgyFoJov"), 52000, 3, {}},
        {"a cleared income loses its currency", QStringLiteral("FelvEgyFoJov"), nincs, 3,
         {{QStringLiteral("FelvPenznemID"), nincs}}},
        {"the client is the entitled person", QStringLiteral("ugyfelid"), 44,
         nincs, {{QStringLiteral("PFelvUgyfelID"), 44}}},
        {"a field without a reaction", QStringLiteral("Megjegyzes"), QStringLiteral("x"), nincs, {}},
        {"the payee pair is not the welfare rule's", QStringLiteral("PFelvUgyfelID"), 44, nincs, {}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // A new row for each case starts the read counter at 0 again.
        Sor s;
        // Inserted for every case, even as null, which reads the same as a field the map does not
        // have.
        s.ertekek.insert(QStringLiteral("FelvPenznemID"), e.penznem);
        EXPECT_EQ(TamFelvReakcio::Szoc(e.mezo, e.ertek, s.sor()), e.beirasok);
        // Checked after the reaction has run, as the counter moves only when the callback is
        // called.
        EXPECT_EQ(s.penznemOlvasas, e.penznemOlvasas);
    }
}

// The kind's two columns come from the forma callback, which is given only a column name; the
// kind's id therefore plays no part in what the map answers.
TEST(TamFelvReakcio, TheKindsComputationKindsGoIntoTheRowAsTheCodesOwn)
{
    Sor s;
    s.forma.insert(QStringLiteral("JovSzamolas"), 2);
    s.forma.insert(QStringLiteral("SzamolasTip"), QStringLiteral("F"));
    // Both entries carry true as their third member, which the other expected lists in these tests
    // leave at its default.
    const QList<Beiras> beirasok{{QStringLiteral("JovSzamolas"), 2, true},
                                 {QStringLiteral("SzamolasTip"), QStringLiteral("F"), true}};
    EXPECT_EQ(TamFelvReakcio::Szoc(QStringLiteral("EllFormaID"), 2223, s.sor()), beirasok);

    // A kind not listed, or none picked, clears them.
    const QList<Beiras> torles{{QStringLiteral("JovSzamolas"), QVariant(), true},
                               {QStringLiteral("SzamolasTip"), QVariant(), true}};
    // An empty map answers null for both columns, and the reaction must still write them:
    // otherwise the values of the kind chosen before would stay in the row.
    Sor ures;
    EXPECT_EQ(TamFelvReakcio::Szoc(QStringLiteral("EllFormaID"), 2223, ures.sor()), torles);
    // This row still answers 2 and "F", so the nulls can only come from the kind being null, not
    // from the list.
    EXPECT_EQ(TamFelvReakcio::Szoc(QStringLiteral("EllFormaID"), QVariant(), s.sor()), torles);
}

TEST(TamFelvReakcio, ThePayeePairExcludesEachOther)
{
    // Either name leads to the other. The second call uses lower case but expects the name back in
    // its usual spelling, so callers can use the result as a field name.
    EXPECT_EQ(TamFelvReakcio::FizetoParMasik(QStringLiteral("PFelvUgyfelID")), QStringLiteral("PFelvJogiSzemelyID"));
    EXPECT_EQ(TamFelvReakcio::FizetoParMasik(QStringLiteral("pfelvjogiszemelyid")), QStringLiteral("PFelvUgyfelID"));
    // A field outside the pair gives a result that tests as false, so callers have to check it
    // before using it.
    EXPECT_FALSE(TamFelvReakcio::FizetoParMasik(QStringLiteral("UgyfelID")));

    const QList<Beiras> torles{{QStringLiteral("PFelvUgyfelID"), QVariant()}};
    // Only the other field is in the list: setting the legal person to 8 empties PFelvUgyfelID and
    // does not repeat the 8, which the row gets from the change itself.
    EXPECT_EQ(TamFelvReakcio::FizetoPar(QStringLiteral("PFelvJogiSzemelyID"), 8), torles);
    // Clearing one leaves the other; a field not of the pair sets nothing.
    EXPECT_TRUE(TamFelvReakcio::FizetoPar(QStringLiteral("PFelvJogiSzemelyID"), QVariant()).isEmpty());
    // Even with a value of 8 nothing is cleared, because the field has no counterpart.
    EXPECT_TRUE(TamFelvReakcio::FizetoPar(QStringLiteral("UgyfelID"), 8).isEmpty());
}

// The child-protection rule gets more from its caller than the welfare one: whether the user chose
// the representative, a lookup for the client's own representative, and the currency to use.
TEST(TamFelvReakcio, TheChildProtectionGrantsFieldsSetTheirValues)
{
    const QVariant nincs;
    struct Eset {
        const char *nev;
        QString mezo;
        QVariant ertek;
        QVariant kepviselo; // the row's representative
        // True when the user picked the row's representative, false when the program did; it
        // matters only while the row has a representative.
        bool direkt;
        QVariant sajat; // the client's own representative
        QVariant penznem;
        QList<Beiras> beirasok;
    };
    // The first cases weigh the row's representative 5 against the client's own 9. With direkt
    // false the 9 replaces the 5; with direkt true the 5 stays; with an empty row the 9 goes in
    // either way. A chosen representative sets the payee and empties the other kind of
    // representative, but a cleared one empties just the payee. For an income the currency is a
    // ready value, and a null one sets nothing.
    const QList<Eset> esetek{
        {"the client brings a representative", QStringLiteral("UgyfelID"), 44, nincs, false, 9, nincs,
         {{QStringLiteral("KepviseloID"), 9}}},
        {"... over one the program chose", QStringLiteral("UgyfelID"), 44, 5, false, 9, nincs,
         {{QStringLiteral("KepviseloID"), 9}}},
        {"... not over one the user chose", QStringLiteral("UgyfelID"), 44, 5, true, 9, nincs, {}},
        {"... into an empty one even so", QStringLiteral("UgyfelID"), 44, nincs, true, 9, nincs,
         {{QStringLiteral("KepviseloID"), 9}}},
        {"a client without one", QStringLiteral("UgyfelID"), 44, nincs, false, nincs, nincs, {}},
        {"no client", QStringLiteral("UgyfelID"), nincs, nincs, false, 9, nincs, {}},
        {"a representative is the payee, not the legal one", QStringLiteral("KepviseloID"), 9, nincs, false,
         nincs, nincs, {{QStringLiteral("PFelvUgyfelID"), 9}, {QStringLiteral("JogiKepviseloID"), nincs}}},
        {"a cleared representative clears the payee", QStringLiteral("KepviseloID"), nincs, nincs, false, nincs,
         nincs, {{QStringLiteral("PFelvUgyfelID"), nincs}}},
        {"a legal representative is the payee, not the person", QStringLiteral("JogiKepviseloID"), 3, nincs,
         false, nincs, nincs, {{QStringLiteral("PFelvJogiSzemelyID"), 3}, {QStringLiteral("KepviseloID"), nincs}}},
        {"a typed income takes the remembered currency", QStringLiteral("FelvEgyFoJov"), 52000, nincs, false,
         nincs, 2, {{QStringLiteral("FelvPenznemID"), 2}}},
        {"... none remembered: nothing", QStringLiteral("FelvEgyFoJov"), 52000, nincs, false, nincs, nincs, {}},
        {"a cleared income loses its currency", QStringLiteral("FelvEgyFoJov"), nincs, nincs, false, nincs, 2,
         {{QStringLiteral("FelvPenznemID"), nincs}}},
        {"a field without a reaction", QStringLiteral("Megszunt"), true, nincs, false, nincs, nincs, {}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // Counts the lookups of the client's own representative, from 0 in each case.
        int olvasas = 0;
        TamFelvReakcio::GyvSor sor;
        // Only KepviseloID has an answer; each other field reads as null, so a case cannot quietly
        // depend on a value it does not list.
        sor.ertek = [&e](const QString &n) { return n == QLatin1String("KepviseloID") ? e.kepviselo : QVariant(); };
        sor.direktKepviselo = e.direkt;
        // The lookup must receive the newly chosen client, which is the changed value itself, and
        // not whatever the row held before.
        sor.sajatKepviselo = [&](const QVariant &ugyfel) {
            ++olvasas;
            EXPECT_EQ(ugyfel, e.ertek);
            return e.sajat;
        };
        sor.penznem = e.penznem;
        EXPECT_EQ(TamFelvReakcio::Gyv(e.mezo, e.ertek, sor), e.beirasok);
        // The client's representative is read only for a client that may bring one.
        if (e.mezo != QLatin1String("UgyfelID") || e.ertek.isNull() || (e.direkt && !e.kepviselo.isNull())) {
            // This covers the "no client" case too: a representative of 9 is on offer there, but
            // the lookup must not run for a null client. Where a lookup is allowed, the expected
            // list already shows whether its answer was used.
            EXPECT_EQ(olvasas, 0);
        }
    }
}
