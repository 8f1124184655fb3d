#pragma once
// Housing grant application tests: a grant of a client with payment items due on given dates
// (what makes an earlier local benefit).

#include "tests/gyvszoc/KatalogusTestSupport.h"

class PalyazatDbTest : public KatalogusDbTest {
protected:
    // A grant of the client of the kind, paid from kezdet, with a payment item due on each date.
    void addFelvetel(int ugyfel, int kind, const QString &ugyiratszam, const QDate &kezdet,
                     const QList<QDate> &esedekes)
    {
        if (m_ugyintezo == 0) {
            exec(QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"));
            m_ugyintezo = value(QStringLiteral("SELECT MAX(DolgozoID) FROM Dolgozo")).toInt();
            exec(QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Posta')"));
            m_utalas = value(QStringLiteral("SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus")).toInt();
        }
        const int jogcim = addTitle(kind, QStringLiteral("Jogcím %1").arg(++m_jogcimek));
        const QVariant nap = d().dateTimeToSql(QDateTime(kezdet, QTime(0, 0)));
        exec(QStringLiteral("INSERT INTO EllFelvetel (UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam,"
                            " EllFormaID, JogcimID, UgyintezoID, UtalasTipusID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {ugyfel, nap, nap, ugyiratszam, kind, jogcim, m_ugyintezo, m_utalas});
        const int felvetel = value(QStringLiteral("SELECT MAX(FelvetelID) FROM EllFelvetel")).toInt();
        for (const QDate &e : esedekes)
            exec(QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, UtalasPenznemID,"
                                " PugyUtalasTipusID) VALUES (?, ?, ?, 1, ?)"),
                 {felvetel, d().dateTimeToSql(QDateTime(e, QTime(0, 0))), d().currencyToSql(Currency::fromInt(1000)),
                  m_utalas});
    }

private:
    int m_ugyintezo = 0, m_utalas = 0, m_jogcimek = 0;
};
