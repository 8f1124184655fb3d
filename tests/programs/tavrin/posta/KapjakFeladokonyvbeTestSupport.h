#pragma once
// The recipients waiting for a dispatch book: outside recipients of registered documents, each a
// legal person with an address in Példafalva, and the statements a test reads them back with.

#include "platform/data/SqlRun.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace kapjatest {

inline QVariant ertek(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q = runStatement(db, sql, binds);
    return q.next() ? q.value(0) : QVariant();
}

// A recipient of the sub-number, waiting (selected or not); its IktKapjaID.
inline qint64 varakozo(const QSqlDatabase &db, qint64 alszam, int sorszam, const QString &nev, bool kijelolt)
{
    if (ertek(db, QStringLiteral("SELECT COUNT(*) FROM CimTelepules WHERE TelepulesNev = 'Példafalva'")).toInt() == 0) {
        runStatement(db,
                     QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('1234', 'Példafalva')"));
        runStatement(db,
                     QStringLiteral("INSERT INTO CimUtca (TelepulesID, KozteruletNev, UtcaNev) SELECT TelepulesID, "
                                    "'Fő', 'Fő utca' FROM CimTelepules WHERE TelepulesNev = 'Példafalva'"));
    }
    runStatement(db, QStringLiteral("INSERT INTO JogiSzemely (Nev) VALUES (?)"), {nev});
    runStatement(db,
                 QStringLiteral("INSERT INTO JSzTelephely (JogiSzemelyID, TelephelyNev, TelepulesID, UtcaID, Hazszam, "
                                "Elsodleges) SELECT (SELECT MAX(JogiSzemelyID) FROM JogiSzemely), 'Központ', "
                                "T.TelepulesID, U.UtcaID, ?, 1 FROM CimTelepules T JOIN CimUtca U ON U.TelepulesID = "
                                "T.TelepulesID WHERE T.TelepulesNev = 'Példafalva'"),
                 {QStringLiteral("%1/A").arg(sorszam)});
    runStatement(db,
                 QStringLiteral("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IKPJogiSzemelyID, IKPev, IKPkijelol) "
                                "VALUES (?, ?, (SELECT MAX(JogiSzemelyID) FROM JogiSzemely), 2026, ?)"),
                 {alszam, sorszam, int(kijelolt)});
    return ertek(db, QStringLiteral("SELECT MAX(IktKapjaID) FROM Iktkapjak")).toLongLong();
}

inline QVariant kapja(const QSqlDatabase &db, qint64 kapjaID, const char *mezo)
{
    return ertek(db, QStringLiteral("SELECT %1 FROM Iktkapjak WHERE IktKapjaID = ?").arg(QString::fromLatin1(mezo)),
                 {kapjaID});
}

// A field of the entry made for the recipient.
inline QVariant bejegyzes(const QSqlDatabase &db, qint64 kapjaID, const char *mezo)
{
    return ertek(
        db, QStringLiteral("SELECT %1 FROM IktFeladokonyvtetelek WHERE IktKapjaID = ?").arg(QString::fromLatin1(mezo)),
        {kapjaID});
}

inline int bejegyzesek(const QSqlDatabase &db, qint64 kapjaID)
{
    return ertek(db, QStringLiteral("SELECT COUNT(*) FROM IktFeladokonyvtetelek WHERE IktKapjaID = ?"), {kapjaID})
        .toInt();
}

// The active kind and service rows of the recipient's entry.
inline int kapcsolatok(const QSqlDatabase &db, qint64 kapjaID, const char *tabla)
{
    return ertek(db,
                 QStringLiteral("SELECT COUNT(*) FROM %1 L JOIN IktFeladokonyvtetelek T ON T.IktfeladotetelID = "
                                "L.IktfeladotetelID WHERE T.IktKapjaID = ? AND L.Aktiv = 1")
                     .arg(QString::fromLatin1(tabla)),
                 {kapjaID})
        .toInt();
}

} // namespace kapjatest
