#pragma once
// Grants for the monthly generation and the payment items register: a grant of a title with its
// module, start, end and payee, its prescriptions and its items.

#include "tests/gyvszoc/RiportTestSupport.h"

#include "common/model/base/EventTable.h"
#include "platform/data/SqlRows.h"

class GeneralasDbTest : public RiportDbTest {
protected:
    // A title of the kind with its DBTipus and payment form ('R' regular, 'E' one-off).
    int addJogcim(int kind, const QString &name, int dbTipus = 0, const QString &folyositas = QStringLiteral("R"))
    {
        const int jogcim = addTitle(kind, name, folyositas);
        exec(QStringLiteral("UPDATE EllJogcim SET DBTipus = ? WHERE JogcimID = ?"), {dbTipus, jogcim});
        return jogcim;
    }
    // A grant of the title paying its client (or no payee), from start to end (open when invalid).
    int addGrant(int jogcim, const QString &nev, const QDate &start, const QDate &end = {}, int modul = 14,
                 bool payee = true)
    {
        const int ugyfel = addUgyfel(nev);
        const int kind = value(QStringLiteral("SELECT EllFormaID FROM EllJogcim WHERE JogcimID = ?"), {jogcim}).toInt();
        return ins(QStringLiteral("EllFelvetel"),
                   {QStringLiteral("UgyfelID"), QStringLiteral("FelvetelDatuma"), QStringLiteral("FolyositasDatum"),
                    QStringLiteral("MegszunesDatuma"), QStringLiteral("FelvUgyiratszam"), QStringLiteral("EllFormaID"),
                    QStringLiteral("JogcimID"), QStringLiteral("UgyintezoID"), QStringLiteral("UtalasTipusID"),
                    QStringLiteral("PFelvUgyfelID"), QStringLiteral("ModulID")},
                   {ugyfel, dateTime(start), dateTime(start), end.isValid() ? dateTime(end) : none(),
                    QStringLiteral("H-") + nev, kind, jogcim, m_dolgozo, m_utalas,
                    payee ? QVariant(ugyfel) : QVariant(QMetaType::fromType<int>()), modul},
                   QStringLiteral("FelvetelID"));
    }
    void addEloiras(int felvetel, const QDate &datum, qint64 forint)
    {
        exec(QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID) VALUES (?, ?, ?, 1)"),
             {felvetel, dateTime(datum), money(forint)});
    }
    int addTetel(int felvetel, const QDate &esedekes, qint64 forint, const QString &fizetve = QStringLiteral("N"),
                 bool egyedi = false)
    {
        return ins(QStringLiteral("PugyPenzugy"),
                   {QStringLiteral("FelvetelID"), QStringLiteral("EsedekesDatum"), QStringLiteral("UtalasOsszeg"),
                    QStringLiteral("Fizetve"), QStringLiteral("UtalasPenznemID"), QStringLiteral("PugyUtalasTipusID"),
                    QStringLiteral("EgyediOsszeg")},
                   {felvetel, dateTime(esedekes), money(forint), fizetve, 1, m_utalas, egyedi ? 1 : 0},
                   QStringLiteral("PugyID"));
    }
    // The items of a grant as "yyyy-MM-dd amount state individual".
    QStringList tetelek(int felvetel)
    {
        QStringList out;
        for (const QVariantList &r : runRows(conn(), QStringLiteral("SELECT EsedekesDatum, UtalasOsszeg, Fizetve, EgyediOsszeg"
                                                         " FROM PugyPenzugy WHERE FelvetelID = ? ORDER BY EsedekesDatum"),
                                          {felvetel}))
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(d().dateFromSql(r.at(0)).toString(Qt::ISODate), d().currencyFromSql(r.at(1)).format(),
                            r.at(2).toString(), r.at(3).toString());
        return out;
    }
};
