/*
 * Computes dates and finds overlaps for status periods, words the messages about them and loads
 * two pick lists. The date and overlap functions keep no state: ElsoAtfedes checks a new period
 * against a list, AtfedoPar checks a list against itself, and both rest on Atfed. They return
 * indexes into the list they were given, which lead to the periods the message functions take.
 */
#include "common/model/clients/Frame2H3HService.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "common/model/lib/CommFunc.h"

namespace Frame2H3HService {

namespace {

QDate legkesobbVege(const Idoszak &i)
{
    return i.vege.isValid() ? i.vege : QDate(9999, 12, 31);
}

// Expects the key in the first selected column and the name in the second; the key stays a
// QVariant as the query delivered it.
Lista lista(QSqlDatabase db, const QString &sql)
{
    Lista rows;
    QSqlQuery q = runStatement(db, sql);
    while (q.next())
        rows << qMakePair(q.value(0), q.value(1).toString());
    return rows;
}

} // namespace

QDate AutoVege(const QDate &kezdete)
{
    // A start of 2023-09-01 gives 2024-08-31; an invalid start gives an invalid date.
    return kezdete.isValid() ? kezdete.addYears(1).addDays(-1) : QDate();
}

QDate KovFelulv(const QDate &jelenlegi, const QDate &kezdete, const QDate &vege)
{
    // For a period from 2023-09-01 to 2024-08-31 both branches arrive at 2024-09-01.
    if (!jelenlegi.isValid())
        return kezdete.isValid() ? kezdete.addYears(1) : QDate();
    return vege.isValid() ? vege.addDays(1) : jelenlegi;
}

bool Atfed(const Idoszak &a, const Idoszak &b)
{
    if (!a.kezdete.isValid() || !b.kezdete.isValid())
        return false;
    // Both ends are inclusive: a period ending on 2024-08-31 overlaps one starting that day, but
    // not one starting on 2024-09-01.
    return a.kezdete <= legkesobbVege(b) && b.kezdete <= legkesobbVege(a);
}

std::optional<int> ElsoAtfedes(const Idoszak &uj, const QList<Idoszak> &idoszakok)
{
    for (int i = 0; i < idoszakok.size(); ++i)
        if (Atfed(uj, idoszakok[i]))
            return i;
    return std::nullopt;
}

std::optional<QPair<int, int>> AtfedoPar(const QList<Idoszak> &idoszakok)
{
    // j starts after i, so no period is compared with itself and no pair is tested twice.
    for (int i = 0; i < idoszakok.size(); ++i)
        for (int j = i + 1; j < idoszakok.size(); ++j)
            if (Atfed(idoszakok[i], idoszakok[j]))
                return qMakePair(i, j);
    return std::nullopt;
}

QString UjTetelAtfedes(const Idoszak &meglevo)
{
    return QStringLiteral("Nem vehet fel olyan tételt ami az alábbi időszakba esik:\r\r")
        + shortDateForm(meglevo.kezdete) + QStringLiteral(" - ") + shortDateForm(meglevo.vege) + QStringLiteral(" ,")
        + QStringLiteral("\r") + QStringLiteral("határozatszáma: ") + meglevo.hatszam;
}

QString AtfedoTetelek(const Idoszak &a, const Idoszak &b)
{
    auto sor = [](const Idoszak &i) {
        return QStringLiteral("határozatszám: ") + i.hatszam + QStringLiteral(", időszak: ") + shortDateForm(i.kezdete)
            + QStringLiteral(" - ") + shortDateForm(i.vege);
    };
    return QStringLiteral("Hibás adatok!\rAzonos időszakkal szerepelő 2H/3H tételek miatt átfedés van:\r\r") + sor(a)
        + QStringLiteral("\r") + sor(b);
}

Lista Okok(QSqlDatabase db)
{
    return lista(db,
                 QStringLiteral("SELECT HHHOKID, Rovidites FROM SzeHalomozottanHatranyoshelyzetOk ORDER BY %1")
                     .arg(Dialect::of(db).collateHu(QStringLiteral("Rovidites"))));
}

Lista Intezmenyek(QSqlDatabase db)
{
    QList<CatalogColumn> columns;
    QSqlError error;
    if (!Dialect::of(db).tableColumns(db, QStringLiteral("JogiSzemely"), &columns, &error))
        throw DatasetError(error.text(), Dialect::of(db).errorCode(error));
    bool kulcs = false, nev = false;
    for (const CatalogColumn &c : columns) {
        kulcs = kulcs || c.name.compare(QLatin1String("JogiSzemelyID"), Qt::CaseInsensitive) == 0;
        nev = nev || c.name.compare(QLatin1String("Nev"), Qt::CaseInsensitive) == 0;
    }
    // A catalog query that succeeds without finding both columns gives an empty list, so the
    // SELECT is not sent where it would fail; a failed catalog query raises DatasetError above.
    if (!kulcs || !nev)
        return {};
    return lista(db,
                 QStringLiteral("SELECT JogiSzemelyID, Nev FROM JogiSzemely ORDER BY %1")
                     .arg(Dialect::of(db).collateHu(QStringLiteral("Nev"))));
}

} // namespace Frame2H3HService
