/*
 * Loads and stores the contract row of a grant and works out from its dates whether the client
 * must repay. Betolt fills a Szerzodes and Ment writes one back under the same FelvetelID, while
 * Kiertekeles judges the struct it is handed and does not read the stored row. Day and month
 * shifts are computed by the database in a SELECT of expressions; the comparisons are then made
 * here on QDate. Kerdes words the resulting deadline as a question.
 */
#include "welfare/model/grants/SzerzodesService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace SzerzodesService {

namespace {

// The order is shared with Ment, whose bound values follow this list one for one, FelvetelID
// first; a column added or moved here must be added or moved there as well.
const QStringList &szerzodesOszlopok()
{
    static const QStringList oszlopok{QStringLiteral("FelvetelID"),        QStringLiteral("SzerzodesDatum"),
                                      QStringLiteral("HasznVetelEng"),     QStringLiteral("Elidegenites"),
                                      QStringLiteral("ElidegenitesModja"), QStringLiteral("ElidegenitesDatum"),
                                      QStringLiteral("UjIngatlan")};
    return oszlopok;
}

// Binds the day as midnight. An invalid day becomes a null value, which szerzodesNapOlvas turns
// back into an invalid QDate, so an empty date survives saving and loading.
QVariant szerzodesNap(const Dialect &d, const QDate &nap)
{
    return nap.isValid() ? d.dateTimeToSql(QDateTime(nap, QTime(0, 0))) : QVariant();
}

QDate szerzodesNapOlvas(const Dialect &d, const QVariant &v)
{
    return v.isNull() ? QDate() : d.dateTimeFromSql(v).date();
}

} // namespace

QString PalyazatListaSql()
{
    return QStringLiteral("SELECT P.ID, P.Datum, P.Iktatoszam, P.UgyfelID, P.EgyFoJov FROM EllPalyazatok P"
                          " WHERE P.ElbiralasModja = 'E' ORDER BY P.Datum DESC, P.ID DESC");
}

// Kiertekeles exempts A, B and C by name, so a key added here would count as obliging to repay
// until it is excluded there too.
QList<QPair<QString, QString>> ElidegenitesModjai()
{
    return {{QStringLiteral("A"), QStringLiteral("vérszerinti, örökbefogadott, vagy nevelt gyermekük javára idegenítik el")},
            {QStringLiteral("B"), QStringLiteral("házasságuk megszűnése esetén bírósági végzés, vagy hatósági határozat "
                                                 "alapjánvagyonközösség megszüntetése érdekében idegenítik el")},
            {QStringLiteral("C"), QStringLiteral("másik lakás építése vagy vásárlása esetén akkor, ha ezzel a javukra "
                                                 "értékkülönbözet nem származik")},
            {QStringLiteral("D"), QStringLiteral("egyéb okból")}};
}

Szerzodes Betolt(const QSqlDatabase &db, const QVariant &felvetelID)
{
    Szerzodes sz;
    // toInt would turn a null key into 0 and the query would look for that grant.
    if (felvetelID.isNull())
        return sz;
    const Dialect &d = Dialect::of(db);
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT ID, SzerzodesDatum, HasznVetelEng, Elidegenites, ElidegenitesModja,"
                                              " ElidegenitesDatum, UjIngatlan FROM EllFelvetelFHELJPlus"
                                              " WHERE FelvetelID = ?"),
                               {felvetelID.toInt()});
    if (!q.next())
        return sz;
    sz.ID = q.value(0).toInt();
    sz.SzerzodesDatum = szerzodesNapOlvas(d, q.value(1));
    sz.HasznVetelEng = szerzodesNapOlvas(d, q.value(2));
    sz.Elidegenites = !q.value(3).isNull() && q.value(3).toInt() != 0;
    sz.ElidegenitesModja = q.value(4).toString().trimmed();
    sz.ElidegenitesDatum = szerzodesNapOlvas(d, q.value(5));
    sz.UjIngatlan = szerzodesNapOlvas(d, q.value(6));
    return sz;
}

QVariant Ment(const QSqlDatabase &db, const QVariant &felvetelID, const Szerzodes &sz)
{
    const Dialect &d = Dialect::of(db);
    // Only the first character is stored, and a missing mode goes in as NULL, not as an empty
    // string.
    const QVariant mod = sz.ElidegenitesModja.isEmpty() ? QVariant() : QVariant(sz.ElidegenitesModja.left(1));
    runStatement(db, d.upsert(QStringLiteral("EllFelvetelFHELJPlus"), {QStringLiteral("FelvetelID")}, szerzodesOszlopok()),
                 {felvetelID.toInt(), szerzodesNap(d, sz.SzerzodesDatum), szerzodesNap(d, sz.HasznVetelEng),
                  sz.Elidegenites ? 1 : 0, mod, szerzodesNap(d, sz.ElidegenitesDatum), szerzodesNap(d, sz.UjIngatlan)});
    // The upsert may have inserted or updated; looking the row up by FelvetelID gives its key in
    // both cases.
    return runScalar(db, QStringLiteral("SELECT ID FROM EllFelvetelFHELJPlus WHERE FelvetelID = ?"), {felvetelID.toInt()});
}

// Collects the shifts it needs, runs them in one SELECT, then compares. Example: contract
// 2015.03.10, disposal 2025.03.09 in mode D: the limit is 2025.03.10, so elidegenites becomes
// 2025.04.08 and, with no new home, hatarido 2025.05.08. A disposal on 2025.03.10 itself no longer
// counts for that contract date.
Visszafizetes Kiertekeles(const QSqlDatabase &db, const Szerzodes &sz, const QDate &hatarozat)
{
    Visszafizetes v;
    const Dialect &d = Dialect::of(db);
    const QString p = QStringLiteral("?");
    // The dates that take part, each shifted once by the database in one statement.
    QStringList kifejezesek;
    QVariantList ertekek;
    // Returns the position of the shifted date in the SELECT list, or -1 for an empty date.
    // Expression and value are appended together, which keeps each placeholder matched to its own
    // date.
    const auto eltol = [&](const QDate &nap, bool honap, int mennyi) {
        if (!nap.isValid())
            return -1;
        kifejezesek << (honap ? d.addMonths(p, QString::number(mennyi)) : d.addDays(p, QString::number(mennyi)));
        ertekek << szerzodesNap(d, nap);
        return int(kifejezesek.size() - 1);
    };
    const QString mod = sz.ElidegenitesModja.trimmed().toUpper();
    const bool elidegenites = sz.Elidegenites && !mod.isEmpty() && mod != QLatin1String("A")
                              && mod != QLatin1String("B") && mod != QLatin1String("C")
                              && sz.ElidegenitesDatum.isValid();
    const int szerzodes10 = elidegenites ? eltol(sz.SzerzodesDatum, true, 120) : -1;
    const int haszn10 = elidegenites ? eltol(sz.HasznVetelEng, true, 120) : -1;
    const int elid30 = elidegenites ? eltol(sz.ElidegenitesDatum, false, 30) : -1;
    const bool uj = sz.UjIngatlan.isValid() && hatarozat.isValid();
    const int hatarozat1 = uj ? eltol(hatarozat, true, 12) : -1;
    const int uj30 = uj ? eltol(sz.UjIngatlan, false, 30) : -1;
    if (kifejezesek.isEmpty())
        return v;
    QSqlQuery q = runStatement(db, QStringLiteral("SELECT ") + kifejezesek.join(QStringLiteral(", ")), ertekek);
    if (!q.next())
        return v;
    const auto nap = [&](int i) { return i < 0 ? QDate() : szerzodesNapOlvas(d, q.value(i)); };
    const QDate elid = sz.ElidegenitesDatum;
    // Either limit is enough: a disposal past ten years from the contract still counts when it
    // falls within ten years of the occupancy permit. An index of -1 takes that date out of the
    // test.
    if (elidegenites && ((szerzodes10 >= 0 && elid < nap(szerzodes10)) || (haszn10 >= 0 && elid < nap(haszn10))))
        v.elidegenites = nap(elid30);
    if (uj && sz.UjIngatlan < nap(hatarozat1))
        v.ujIngatlan = nap(uj30);
    // An invalid QDate sorts before every valid one, so the maximum is the one obligation that
    // exists, the later of two, or invalid when there is none.
    v.tudomas = std::max(v.elidegenites, v.ujIngatlan);
    if (!v.tudomas.isValid())
        return v;
    v.hatarido = szerzodesNapOlvas(
        d, runScalar(db, QStringLiteral("SELECT %1").arg(d.addDays(p, QStringLiteral("30"))), {szerzodesNap(d, v.tudomas)}));
    return v;
}

QString Kerdes(const QDate &hatarido)
{
    return QStringLiteral("A megadott adatok alapján az ügyfél köteles az ellátást visszafizetni.")
           + hatarido.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" nappal.") + QStringLiteral("\r")
           + QStringLiteral("Kívánja most felvinni a visszafizetésre kötelezését?");
}

} // namespace SzerzodesService
