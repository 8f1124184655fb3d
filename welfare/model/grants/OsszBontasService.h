#pragma once
// The split rows of a grant while the grant window edits them: the deduction titles offered, the
// transfer types a row takes from its target legal person or from the voucher type, and the
// completion of a row before it is posted (target legal person, transfer type, payee client).

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace OsszBontasService {

// The active deduction titles of this installation (DBTipus 2 or the database's), by name.
QStringList JogcimekSql();
// The transfer type of the legal person; null when it has none or the lookup fails.
QVariant JogiSzemelyUtalasTipus(const QSqlDatabase &db, const QVariant &jogiSzemelyID);
// The transfer type named "Utalvány", 0 when there is none.
int UtalvanyTipus(const QSqlDatabase &db);
// The rows of the temporary table.
int Sorok(const QSqlDatabase &db, const QString &table);

// The title whose name makes a row a voucher.
inline const QString ErzsebetUtalvany = QStringLiteral("Erzsébet utalvány");

// What a row holds of its targets, and what completes it.
struct Sor {
    QVariant CelJogiSzemelyID;
    QVariant CelUgyfelID;
    QVariant PugyUtalasTipusID;
};
struct Kornyezet {
    QString JogcimNev; // the title's name
    QVariant JogcimJogiSzemelyID; // the title's default legal person
    QVariant FelvUtalasTipusID; // the grant's transfer type
    QVariant PFelvUgyfelID; // the grant's payee client
    std::function<QVariant(const QVariant &)> JogiUtalas; // JogiSzemelyUtalasTipus
    std::function<int()> Utalvany; // UtalvanyTipus
};
enum class Kiegeszites {
    Rendben,
    // The title's legal person met a target client: the legal person is cleared again.
    KetCel,
};
// Completes the row before its post: the title's legal person when the row has none, the
// transfer type by the target or the voucher title, and the voucher's payee client.
Kiegeszites Kiegeszit(Sor &sor, const Kornyezet &k);
// The warning when the title's legal person (named nev) met a target client.
QString KetCelUzenet(const QString &nev);

} // namespace OsszBontasService
