/*
 * Stores and reads the debt settlement row attached to a request or a grant, and works out the end
 * of its instalments. Values travel as a map keyed by column name: Beolvas turns database values
 * into integers, Currency or date-times by the kind fajta gives, and Ment converts them back by
 * the same rule. Mezok fixes the column order for reading, binding and writing. TaroltSor finds
 * the ID that Beolvas, Ment and Torol work with, and Ures tells whether a map holds anything
 * besides its keys and Keletkezes.
 */
#include "welfare/model/grants/AdossagRendService.h"

#include "platform/core/Currency.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {

enum class Fajta { Egesz, Penz, Datum };

// Any name not listed here is handled as an integer, so a new money or date column needs an entry;
// otherwise Beolvas and Ment would push it through toInt.
Fajta fajta(const QString &mezo)
{
    if (mezo == QLatin1String("Adossag") || mezo == QLatin1String("Onresz"))
        return Fajta::Penz;
    if (mezo == QLatin1String("Keletkezes") || mezo.startsWith(QLatin1String("ReszlFizKezdet"))
        || mezo == QLatin1String("ReszlFizVege"))
        return Fajta::Datum;
    return Fajta::Egesz;
}

// An empty string counts as empty, but 0 does not: a debt of 0 is a filled field.
bool ures(const QVariant &v)
{
    return v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

} // namespace

AdossagRendService::AdossagRendService(const QSqlDatabase &db)
    : m_db(db)
{
}

const QStringList &AdossagRendService::Mezok()
{
    // The order is binding: Beolvas reads the columns by index in this list, and Ment builds both
    // its values and its column names from it.
    static const QStringList mezok{QStringLiteral("KerelemID"),      QStringLiteral("FelvetelID"),
                                   QStringLiteral("Adossag"),        QStringLiteral("JogiSzemelyID"),
                                   QStringLiteral("Keletkezes"),     QStringLiteral("Onresz"),
                                   QStringLiteral("ReszlFizKezdet"), QStringLiteral("ReszlFizHonapok"),
                                   QStringLiteral("ReszlFizVege"),   QStringLiteral("ElozoKerelemID")};
    return mezok;
}

const QStringList &AdossagRendService::MegtartoMezok()
{
    // KerelemID, FelvetelID and Keletkezes are left out, so a row holding nothing but these passes
    // as empty in Ures.
    static const QStringList mezok{QStringLiteral("JogiSzemelyID"), QStringLiteral("Adossag"),
                                   QStringLiteral("Onresz"),        QStringLiteral("ReszlFizKezdet"),
                                   QStringLiteral("ReszlFizVege"),  QStringLiteral("ReszlFizHonapok"),
                                   QStringLiteral("ElozoKerelemID")};
    return mezok;
}

bool AdossagRendService::Ures(const QVariantMap &adat)
{
    for (const QString &mezo : MegtartoMezok())
        if (!ures(adat.value(mezo)))
            return false;
    return true;
}

QVariant AdossagRendService::ReszletfizetesVege(const QVariant &kezdet, const QString &honapok)
{
    if (ures(kezdet))
        return QVariant();
    bool ok = false;
    const int n = honapok.trimmed().toInt(&ok);
    if (!ok)
        return QVariant();
    const QDateTime start = kezdet.toDateTime();
    if (!start.isValid())
        return QVariant();
    // The starting month is itself the first instalment, hence n - 1: 6 months from 15 January end
    // on 15 June. addMonths falls back to the last day of a shorter month, so 2 months from 31
    // January end on the last day of February. The time of day is kept.
    return QDateTime(start.date().addMonths(n - 1), start.time());
}

QString AdossagRendService::ElozoKerelemSql()
{
    // :KID 0 lifts the limit on the ID. Otherwise requests with an ID below :KID2 remain, so
    // giving the current request's ID in both leaves out that request and later ones.
    return QStringLiteral("SELECT K.KerelemID, K.BeadasDatuma, K.Ugyiratszam, J.Jogcim"
                          " FROM EllKerelem K LEFT OUTER JOIN EllJogcim J ON J.JogcimID = K.JogcimID"
                          " WHERE K.UgyfelID = :ID AND (K.EllFormaID = :EFID OR K.EllFormaID = :EFID2)"
                          " AND (:KID = 0 OR K.KerelemID < :KID2)"
                          " ORDER BY K.BeadasDatuma DESC, K.KerelemID DESC");
}

std::optional<int> AdossagRendService::TaroltSor(const QVariant &kerelemID, const QVariant &felvetelID) const
{
    const QVariant k = ures(kerelemID) ? QVariant() : QVariant(kerelemID.toInt());
    const QVariant f = ures(felvetelID) ? QVariant() : QVariant(felvetelID.toInt());
    if (k.isNull() && f.isNull())
        return std::nullopt;
    // An empty key is bound as NULL, which equals nothing in SQL, so the other key decides alone.
    // If the two keys hit different rows, the lowest ID wins. MIN returns NULL when there is no
    // match.
    const QVariant id = runScalar(m_db,
                                  QStringLiteral("SELECT MIN(ID) FROM EllFelvetelAdosRendPlus"
                                                 " WHERE KerelemID = ? OR FelvetelID = ?"),
                                  {k, f});
    if (id.isNull())
        return std::nullopt;
    return id.toInt();
}

QVariantMap AdossagRendService::Beolvas(int id) const
{
    const Dialect &d = Dialect::of(m_db);
    QSqlQuery q = runStatement(
        m_db, QStringLiteral("SELECT %1 FROM EllFelvetelAdosRendPlus WHERE ID = ?").arg(Mezok().join(QLatin1Char(','))),
        {id});
    QVariantMap adat;
    // An empty map means there is no such row; a row that exists gives an entry for each column,
    // with NULL columns as null values.
    if (!q.next())
        return adat;
    for (int i = 0; i < Mezok().size(); ++i) {
        const QString &mezo = Mezok()[i];
        const QVariant v = q.value(i);
        if (v.isNull()) {
            adat[mezo] = QVariant();
            continue;
        }
        switch (fajta(mezo)) {
        case Fajta::Penz: adat[mezo] = QVariant::fromValue(d.currencyFromSql(v)); break;
        case Fajta::Datum: adat[mezo] = d.dateTimeFromSql(v); break;
        case Fajta::Egesz: adat[mezo] = v.toInt(); break;
        }
    }
    return adat;
}

int AdossagRendService::Ment(std::optional<int> id, const QVariantMap &adat) const
{
    const Dialect &d = Dialect::of(m_db);
    QVariantList binds;
    // A field missing from the map is bound as NULL, so an update clears its column; pass the full
    // map and not just the changes. Money has to arrive as Currency, the form Beolvas gives.
    for (const QString &mezo : Mezok()) {
        const QVariant v = adat.value(mezo);
        if (ures(v)) {
            binds << QVariant();
            continue;
        }
        switch (fajta(mezo)) {
        case Fajta::Penz: binds << d.currencyToSql(v.value<Currency>()); break;
        case Fajta::Datum: binds << d.dateTimeToSql(v.toDateTime()); break;
        case Fajta::Egesz: binds << v.toInt(); break;
        }
    }
    int key = 0;
    runInTransaction(m_db, [&] {
        if (id) {
            QStringList sets;
            for (const QString &mezo : Mezok())
                sets << mezo + QStringLiteral(" = ?");
            // The ID goes last because the WHERE placeholder follows those of the SET list.
            binds << *id;
            runStatement(m_db,
                         QStringLiteral("UPDATE EllFelvetelAdosRendPlus SET %1 WHERE ID = ?")
                             .arg(sets.join(QStringLiteral(", "))),
                         binds);
            key = *id;
            // Leaves just the lambda; Ment goes on to return key, which here is the ID it was
            // given.
            return;
        }
        // The insert hands back the new row's ID, which the caller needs in order to update or
        // delete that row later.
        key = runScalar(m_db,
                        d.insertReturning(QStringLiteral("EllFelvetelAdosRendPlus"), Mezok(), QStringLiteral("ID")),
                        binds)
                  .toInt();
    });
    return key;
}

void AdossagRendService::Torol(int id) const
{
    // An ID without a row deletes nothing and raises no error.
    runInTransaction(
        m_db, [&] { runStatement(m_db, QStringLiteral("DELETE FROM EllFelvetelAdosRendPlus WHERE ID = ?"), {id}); });
}
