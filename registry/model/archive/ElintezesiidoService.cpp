/*
 * Holds the list and lookup statements for handling times, the checks on the two day counts, and
 * the update that keeps the default and individual flags on a single row. Ellenoriz works on
 * values alone, while EgyetlenJelzok writes through the stored connection.
 */
#include "registry/model/archive/ElintezesiidoService.h"

#include "platform/data/SqlRun.h"

ElintezesiidoService::ElintezesiidoService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString ElintezesiidoService::ListSql()
{
    // NOT IN yields unknown for a NULL Megnevezes, so unnamed rows are left out too.
    return QStringLiteral("SELECT ID, Megnevezes, NapokSzama, Egyedi, Alapertelmezett, Munkanapokszama "
                          "FROM IktElintezesiIdo\n"
                          "WHERE Megnevezes NOT IN ('Egyedi', 'Azonnali')");
}

QString ElintezesiidoService::LookupSql()
{
    return QStringLiteral("SELECT ID, Megnevezes, NapokSzama, Munkanapokszama FROM IktElintezesiIdo "
                          "ORDER BY NapokSzama, ID");
}

ElintezesiidoService::Ellenorzes ElintezesiidoService::Ellenoriz(const QVariant &napok, const QVariant &munkanapok)
{
    const auto szam = [](const QVariant &v) { return v.isNull() ? 0 : v.toInt(); };
    const int n = szam(napok), m = szam(munkanapok);
    Ellenorzes e;
    e.egyedi = n == 0 && m == 0;
    // Each count may be 0 to 365: 365 passes, 366 is refused. The first failure returns, so -1 and
    // 400 report only the calendar days.
    for (const auto &[ertek, cimke] : {std::pair{n, NaptariNapok}, std::pair{m, Munkanapok}}) {
        if (ertek < 0)
            e.hiba = QStringLiteral("A ") + cimke + QStringLiteral(" nem lehet kisebb mind Nulla !");
        else if (ertek > 365)
            e.hiba = QStringLiteral("A ") + cimke + QStringLiteral(" nem lehet nagyobb mint 1 év !");
        if (!e.hiba.isEmpty())
            return e;
    }
    // Only one count may be filled: 8 and 0 pass, 8 and 5 are refused.
    if (n > 0 && m > 0)
        e.hiba = QStringLiteral("A ") + Munkanapok + QStringLiteral(" és a ") + NaptariNapok
            + QStringLiteral(" is kitöltésre került !");
    return e;
}

void ElintezesiidoService::EgyetlenJelzok(const QVariant &id, bool alapertelmezett, bool egyedi) const
{
    if (!alapertelmezett && !egyedi)
        return;
    // One transaction covers both updates, so the flags change together. The row needs its ID by
    // now, because ID <> NULL matches nothing.
    runInTransaction(m_db, [&] {
        if (alapertelmezett)
            runStatement(m_db, QStringLiteral("UPDATE IktElintezesiIdo SET Alapertelmezett = 0 WHERE ID <> ?"), {id});
        if (egyedi)
            runStatement(m_db, QStringLiteral("UPDATE IktElintezesiIdo SET Egyedi = 0 WHERE ID <> ?"), {id});
    });
}
