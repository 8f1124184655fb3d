/*
 * Fills the test database with a small archive plan and keeps the new rows' keys in fields, so
 * that tests can refer to codes and branches by key. SetUp inserts the codes, then each group
 * before its branch, because a branch row stores its group's key. It creates no items: a test adds
 * those itself through tetel, passing one of the stored branch and code keys.
 */
#pragma once
// The local plan of 2026 the archive item tests share: group "K" with branch K1 (own) and
// group "M" with an adopted branch M2 of the central plan, disposal codes of 10 and 15 years,
// archive-transfer codes of 15 and 30 years.

#include "tests/programs/tavrin/irattar/IrattarTestSupport.h"

namespace irattartest {

class IrattarijelTest : public IrattarTest {
protected:
    void SetUp() override
    {
        IrattarTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it must be
        // checked here before any SQL runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("DELETE FROM IKTkselejtido"));
        exec(str("INSERT INTO IKTkselejtido (kod, Megnevezes, ev, honap, nap) VALUES "
                 "('10', 'Tíz év', 10, 0, 0), ('15', 'Tizenöt év', 15, 0, 0)"));
        s15 = lastID("ID", "IKTkselejtido");
        // Relies on the two rows of the single INSERT getting consecutive keys in the order
        // listed; swapping them would swap s10 and s15.
        s10 = s15 - 1;
        exec(str("DELETE FROM IKTkLevido"));
        exec(str("INSERT INTO IKTkLevido (kod, ev, honap, nap, Megnevezes) VALUES ('A', 15, 0, 0, '15 év után'), "
                 "('B', 30, 0, 0, '30 év után')"));
        lt30 = lastID("ID", "IKTkLevido");
        lt15 = lt30 - 1;
        gK = csoport(2026, "K", "Közigazgatás", true);
        k1 = agazat(gK, "K1", "Igazgatás", true);
        gM = csoport(2026, "M", "Műszaki", false);
        m2 = agazat(gM, "M2", "Építésügy", false);
        kM2 = kozpontiAgazat(kozpontiCsoport(2026, "M", "Műszaki"), "M", 2, "Építésügy");
    }

    qint64 csoport(int ev, const char *betu, const char *nev, bool sajat)
    {
        exec(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, ACSajat, Ev, Aktiv) VALUES (?, ?, ?, ?, 1)"),
             {str(betu), str(nev), int(sajat), ev});
        return lastID("AgazatCsoportID", "IktAgazatCsoport");
    }

    qint64 agazat(qint64 cs, const char *kod, const char *nev, bool sajat)
    {
        exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGAgazat, AGNev, AGSajat, Aktiv, ev) "
                 "VALUES (?, ?, ?, ?, ?, 1, 2026)"),
             {cs, str(kod).left(1), str(kod), str(nev), int(sajat)});
        return lastID("IktAgazatID", "IktAgazatok");
    }

    // An item of the local plan; its key.
    qint64 tetel(qint64 ag, const char *szam, const char *nev, const QVariant &selejt, bool kozponti = false,
                 int ev = 2026, bool aktiv = true)
    {
        // The code ignores the branch and selejt: "9" under M2 with s15 still gives K910, and a
        // central "001" gives Z00110.
        const QString kod = str(kozponti ? "Z" : "K") + str(szam) + str("10");
        exec(str("INSERT INTO IktIrattariJel (Kod, Ugykorszam, Megnevezes, Aktiv, ev, Bmjel, IktAgazatID, selejtid, "
                 "KozpontiAgazatID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {kod, str(szam), str(nev), int(aktiv), ev, int(kozponti), ag, selejt,
              kozponti ? QVariant(kM2) : QVariant()});
        return lastID("ID", "IktIrattariJel");
    }

    qint64 s10 = 0, s15 = 0, lt15 = 0, lt30 = 0, gK = 0, gM = 0, k1 = 0, m2 = 0, kM2 = 0;
};

} // namespace irattartest
