#pragma once
// The two text routines that fill macros (written in angle brackets) from the database:
//
//   BuildArchiveItemCode  the code of a local archive item (IktIrattariJel.Kod) from the fixed
//                         template "<Focsoport><Ugykorszam><Selejtev>": the branch group's
//                         letter, the item number, the disposal code's years ("K", "042", 10
//                         -> "K04210"); a look-up without a row gives one blank.
//   FillSubjectMacros     "<Ugyfel>", "<Ugyfelcim>" and "<Adotargy>" of a registration's
//                         subject from the client or the legal person (the latter wins).
//
// Both run on the given connection (the program's by default) with bound values; database
// errors raise DatasetError for the caller's window to show.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace MakroKiertekelo {

// The fixed template of an item's code.
inline const QString KodSablon = QStringLiteral("<Focsoport><Ugykorszam><Selejtev>");

// Every occurrence of macro in text replaced by value, letters compared without regard to case.
QString MakroCsere(const QString &text, const QString &macro, const QString &value);

} // namespace MakroKiertekelo

// The code of a local archive item: Kod := the template with its macros filled. The year is
// accepted and not used. Null ids count as ids without a row.
void BuildArchiveItemCode(const QString &Ugykorszam, int ev, const QVariant &IktAgazatID, QString &Kod,
                          const QVariant &LtID, const QVariant &selejtid, const QSqlDatabase &db);
// The same, returning the code.
QString BuildArchiveItemCode(const QString &Ugykorszam, const QVariant &IktAgazatID, const QVariant &LtID,
                             const QVariant &selejtid, const QSqlDatabase &db);

// The subject with its macros filled: "<Ugyfel>" by the name and "<Ugyfelcim>" by "postcode
// settlement street number" (empty when a part is NULL) of the legal person when
// JogiSzemelyID > 0, else of the client when UgyfelID > 0; without a positive id, or without
// a row, these stay as they are. "<Adotargy>" takes Adotargy. A macro is handled only when the
// subject holds it as written here; every occurrence is replaced, regardless of case.
void FillSubjectMacros(const QString &Targy, const QString &Adotargy, qint64 UgyfelID, QString &Eredmeny,
                       qint64 JogiSzemelyID, const QSqlDatabase &db);
QString FillSubjectMacros(const QString &Targy, const QString &Adotargy, qint64 UgyfelID, qint64 JogiSzemelyID,
                          const QSqlDatabase &db);
