#pragma once
// The data supplies' fixture: representatives with their address, children with child-protection
// grants of a one-off and a regular title of the kind 1101, their payment items, and children
// with birth dates and names for the treasury lists.

#include "tests/gyvszoc/GeneralasTestSupport.h"

#include <utility>

class AdatszolgaltatasDbTest : public GeneralasDbTest {
protected:
    void SetUp() override
    {
        GeneralasDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_egyszeri = addJogcim(1101, QStringLiteral("Egyszeri pótlék"), 0, QStringLiteral("E"));
        m_rendszeres = addJogcim(1101, QStringLiteral("Rendszeres kedvezmény"), 0, QStringLiteral("R"));
    }

    // A representative living at "Fő utca" + hazszam in 9999 Példafalva.
    int kepviselo(const QString &nev, const QString &hazszam)
    {
        const int id = addUgyfel(nev);
        addCim(id, 1, true, hazszam);
        return id;
    }

    // A child's grant of the title in the module, represented by kepv, with items (due day,
    // amount).
    int tamogatas(int kepv, const QString &nev, int jogcim, const QList<std::pair<QDate, qint64>> &tetelek,
                  int modul = 13)
    {
        const int f = addGrant(jogcim, nev, QDate(2026, 1, 1), {}, modul);
        exec(QStringLiteral("UPDATE EllFelvetel SET KepviseloID = ? WHERE FelvetelID = ?"), {kepv, f});
        for (const auto &[nap, osszeg] : tetelek)
            addTetel(f, nap, osszeg);
        return f;
    }

    // A child born on szul with a grant of the title from start to end (open when invalid);
    // family and given name, the mother's, a tax and a TAJ number from the birth date.
    int gyermek(const QString &vez, const QString &uto, const QDate &szul, int jogcim, const QDate &start,
                const QDate &end = {}, bool aktiv = true)
    {
        const int f = addGrant(jogcim, vez + QLatin1Char(' ') + uto, start, end, 13);
        const int ugyfel = value(QStringLiteral("SELECT UgyfelID FROM EllFelvetel WHERE FelvetelID = ?"), {f}).toInt();
        exec(QStringLiteral("UPDATE SzeUgyfel SET szulido = ?, vez_nev = ?, uto_nev = ?, adoszam = ?, AnyjaVezNev = ?, "
                            "AnyjaUtoNev = ?, anyjaneve = ?, tajszam = ?, aktiv = ? WHERE UgyfelID = ?"),
             {date(szul.year(), szul.month(), szul.day()), vez, uto,
              QStringLiteral("8") + szul.toString(u"yyyyMMdd") + u'0', QStringLiteral("Nagy"), QStringLiteral("Éva"),
              QStringLiteral("Nagy Éva"), QStringLiteral("0") + szul.toString(u"yyyyMMdd"), aktiv ? 1 : 0, ugyfel});
        return ugyfel;
    }

    int m_egyszeri = 0;
    int m_rendszeres = 0;
};
