/*
 * Works out the month of a new instalment row, supplies the fixed value lists with the SELECT that
 * serves them, and describes the instalment table to the shared frame move. The registered routine
 * and ReszletekMozgatas use the same description, so both move the same columns. The lists and the
 * description are function-local statics, built at the first call and returned by reference.
 */
#include "welfare/model/repayments/VFizService.h"

#include "database/Routines.h"
#include "welfare/model/grants/FrameMove.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QStringList>

namespace VFizService {

QString HonapSzoveg(const QDate &datum)
{
    return datum.isValid() ? datum.toString(QStringLiteral("yyyy.MM")) : QString();
}

// The day is set to 1 before the month is added, so a latest Vege of 2025-12-31 gives 2026-01-01.
// On an empty table MAX yields null and a knowledge date of 2025-03-17 gives 2025-03-01. When that
// date is invalid, ma must be valid, or the result is invalid too.
QDate UjSorHonapja(const QSqlDatabase &db, const QString &table, const QDate &tudomasSzerzes, const QDate &ma)
{
    const Dialect &d = Dialect::of(db);
    const QVariant utolso = runScalar(db, QStringLiteral("SELECT MAX(Vege) FROM %1").arg(d.quoteIdentifier(table)));
    if (!utolso.isNull()) {
        const QDate vege = d.dateTimeFromSql(utolso).date();
        if (vege.isValid())
            return QDate(vege.year(), vege.month(), 1).addMonths(1);
    }
    const QDate honap = tudomasSzerzes.isValid() ? tudomasSzerzes : ma;
    return QDate(honap.year(), honap.month(), 1);
}

const QList<KodSzoveg> &MeltanyossagLista()
{
    static const QList<KodSzoveg> lista{
        {QStringLiteral("A"), QStringLiteral("az összeget elengedi")},
        {QStringLiteral("B"), QStringLiteral("az összeget csökkenti")},
        {QStringLiteral("C"), QStringLiteral("az összeget részletekben fizetteti meg")},
    };
    return lista;
}

const QList<KodSzoveg> &RendszeressegLista()
{
    static const QList<KodSzoveg> lista{
        {QStringLiteral("H"), QStringLiteral("havonta fizetendő")},
        {QStringLiteral("E"), QStringLiteral("egy összegben fizetendő")},
        {QStringLiteral("N"), QStringLiteral("negyedévente fizetendő")},
        {QStringLiteral("X"), QStringLiteral("egyéb, éspedig:")},
    };
    return lista;
}

// UNION ALL promises no row order, so each row carries a number: 0 for the empty one, i + 1 for
// the rest, and the outer SELECT sorts by it without returning it. The first branch names the
// columns and casts its null, which gives Kod a text type.
QString ErtekListaSql(const Dialect &d, const QList<KodSzoveg> &lista)
{
    QStringList sorok{QStringLiteral("SELECT 0 AS Sorrend, CAST(NULL AS VARCHAR(1)) AS Kod, %1 AS Megnevezes")
                          .arg(d.quote(QString()))};
    // Key and text go in through one arg() call, so a percent sign followed by a digit in the key
    // is not taken for a placeholder.
    for (int i = 0; i < lista.size(); ++i)
        sorok << QStringLiteral("SELECT %1, %2, %3").arg(i + 1).arg(d.quote(lista[i].Kod), d.quote(lista[i].Szoveg));
    return QStringLiteral("SELECT L.Kod, L.Megnevezes FROM (%1) L ORDER BY L.Sorrend")
        .arg(sorok.join(QStringLiteral(" UNION ALL ")));
}

const FrameMoveLeiras &ReszletekMoveLeiras()
{
    static const FrameMoveLeiras leiras = [] {
        // Felvetel holds the column that ties an instalment to its obligation. Oszlopok lists the
        // columns that are moved besides it, so a new instalment column has to be added there.
        FrameMoveLeiras l;
        l.Tabla = QStringLiteral("EllVisszafizetendoReszletek");
        l.Felvetel = QStringLiteral("VisszafizetendoID");
        l.Oszlopok = {QStringLiteral("Kezdete"), QStringLiteral("Vege"), QStringLiteral("Osszeg"),
                      QStringLiteral("KezdeteShow"), QStringLiteral("VegeShow")};
        l.Sorrend = QStringLiteral("Kezdete");
        l.TablaParam = QStringLiteral("TablaNev");
        l.FelvetelParam = QStringLiteral("VisszafizetendoID");
        return l;
    }();
    return leiras;
}

RoutineResult ReszletekMozgatas(const QSqlDatabase &db, const QString &tabla, const QVariant &visszafizetendoID,
                                int allapot)
{
    return FrameMoveFuttatas(db, ReszletekMoveName, ReszletekMoveLeiras(), tabla, visszafizetendoID, allapot);
}

void registerVFizRoutines()
{
    auto &r = RoutineRegistry::instance();
    const QString name = ReszletekMoveName;
    r.add(name, [](RoutineCall &c) { return FrameMove(c, ReszletekMoveLeiras()); });
    // The key and table names here must match FelvetelParam and TablaParam in the description.
    r.setParameters(name, {QStringLiteral("VisszafizetendoID"), QStringLiteral("NSTATE"), QStringLiteral("TablaNev")});
}

} // namespace VFizService
