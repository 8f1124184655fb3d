// Which values and required flags a field's change sets in an application's row, computed
// without a window.

#include "welfare/model/applications/KerelemReakcio.h"

#include <gtest/gtest.h>

using KerelemReakcio::Beiras;
using KerelemReakcio::Kotelezo;

namespace {

// A row with or without a legal-person applicant; the client 44 brings its representative 45.
KerelemReakcio::Sor kerelemSor(const QVariant &jogiSzemely, int &olvasas)
{
    // The two lookups capture olvasas by reference, so the caller's counter must live as long as
    // the returned row, while jogiSzemely is copied into its callback.
    KerelemReakcio::Sor s;
    // Fields other than JogiSzemelyID read as null here, so a reaction that asked for another one
    // would find it empty.
    s.ertek = [jogiSzemely](const QString &mezo) {
        return mezo == QLatin1String("JogiSzemelyID") ? jogiSzemely : QVariant();
    };
    // Client 44 gives 45; another value comes back unchanged, null included, which is why a
    // cleared client expects a null KerelmezoID and still one lookup.
    s.kerelmezo = [&olvasas](const QVariant &ugyfel) {
        ++olvasas;
        return ugyfel.toInt() == 44 ? QVariant(45) : ugyfel;
    };
    // Kind 1: per-capita income (0), kind 2: consumption units (1), kind 3: none (2).
    s.jovSzamolas = [&olvasas](const QVariant &forma) {
        // Both lookups add to the same counter, so a case's expected count is their sum.
        ++olvasas;
        // A null kind counts as 0, the same result as kind 1.
        return forma.isNull() ? 0 : forma.toInt() - 1;
    };
    return s;
}

// The order of the four entries matters, as the lists are compared element by element. The third
// flag drives two fields: allapot(true, false, true) requires Ugyiratszam, ElutKelte and
// ElutIktatoSzam, but not ElutOkaID.
QList<Kotelezo> allapot(bool ugyiratszam, bool elutOka, bool elutDontes)
{
    return {{QStringLiteral("Ugyiratszam"), ugyiratszam},
            {QStringLiteral("ElutOkaID"), elutOka},
            {QStringLiteral("ElutKelte"), elutDontes},
            {QStringLiteral("ElutIktatoSzam"), elutDontes}};
}

} // namespace

TEST(KerelemReakcio, AFieldsChangeSetsItsValuesAndRequiredFields)
{
    const QVariant nincs;
    struct Eset {
        const char *nev;
        QString mezo;
        QVariant ertek;
        QVariant jogiSzemely;
        QList<Beiras> beirasok;
        QList<Kotelezo> kotelezok;
        // The exact number of lookups the change may cost: with legal person 9 set it is 0, so the
        // representative of client 44 must not even be asked for.
        int olvasas;
    };
    // An empty flag list differs from flags set to false: state F must switch all four off
    // explicitly, while Megjegyzes must touch none.
    const QList<Eset> esetek{
        {"the client's representative applies",
         QStringLiteral("UgyfelID"),
         44,
         nincs,
         {{QStringLiteral("KerelmezoID"), 45}},
         {},
         1},
        {"a client without one applies himself",
         QStringLiteral("UgyfelID"),
         7,
         nincs,
         {{QStringLiteral("KerelmezoID"), 7}},
         {},
         1},
        {"a cleared client clears the applicant",
         QStringLiteral("UgyfelID"),
         nincs,
         nincs,
         {{QStringLiteral("KerelmezoID"), nincs}},
         {},
         1},
        {"a legal person keeps the applicant", QStringLiteral("UgyfelID"), 44, 9, {}, {}, 0},
        {"in progress nothing more is required",
         QStringLiteral("Allapot"),
         QStringLiteral("F"),
         nincs,
         {},
         allapot(false, false, false),
         0},
        {"approved: the file number",
         QStringLiteral("Allapot"),
         QStringLiteral("E"),
         nincs,
         {},
         allapot(true, false, false),
         0},
        {"refused: the reason and the decision",
         QStringLiteral("Allapot"),
         QStringLiteral("N"),
         nincs,
         {},
         allapot(true, true, true),
         0},
        {"terminated: the decision",
         QStringLiteral("Allapot"),
         QStringLiteral("M"),
         nincs,
         {},
         allapot(true, false, true),
         0},
        {"a per-capita kind requires the income",
         QStringLiteral("EllFormaID"),
         1,
         nincs,
         {},
         {{QStringLiteral("EgyfoJov"), true}},
         1},
        {"a consumption-unit kind too",
         QStringLiteral("EllFormaID"),
         2,
         nincs,
         {},
         {{QStringLiteral("EgyfoJov"), true}},
         1},
        {"a kind without income computation does not",
         QStringLiteral("EllFormaID"),
         3,
         nincs,
         {},
         {{QStringLiteral("EgyfoJov"), false}},
         1},
        {"a field without a reaction", QStringLiteral("Megjegyzes"), QStringLiteral("x"), nincs, {}, {}, 0},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // Starts at zero for each case, or the lookups of earlier cases would add up.
        int olvasas = 0;
        const KerelemReakcio::Valasz v = KerelemReakcio::Reakcio(e.mezo, e.ertek, kerelemSor(e.jogiSzemely, olvasas));
        EXPECT_EQ(v.beirasok, e.beirasok);
        EXPECT_EQ(v.kotelezok, e.kotelezok);
        EXPECT_EQ(olvasas, e.olvasas);
    }
}
