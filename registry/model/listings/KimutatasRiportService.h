#pragma once
// What the printed listings read beside the dataset the listings window hands them: the two
// year lists of the cases due for disposal and for archive transfer, the unfiltered list of the
// filled "A" data sheets of a year and book, the nine point heads of that list and the error
// record of a data-sheet statement that failed. Every value is bound.

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dialect;

namespace Kimutatas {

// A statement with the values of its named parameters (":Name"), the ones a caller adds to a
// stored statement (the data-sheet list's chosen codes).
struct KotottSql {
    QString sql;
    QList<QPair<QString, QVariant>> ertekek;
};

class KimutatasRiportService {
public:
    // The cases due in the year :Ev, by archive item code.
    static QString SelejtezendoSql();
    static QString LeveltarozandoSql();
    // The filled "A" data sheets of the year :IFEv and the book :IFIktatoKonyvID (active
    // documents whose sheet holds at least one of the seven listed points), with the branch
    // (IFAgazatID, AGAgazat, AgNev), the numbers, the valid archive item code (IrattariJel) and
    // the point codes (EljarasJellegeKod, A3_pont .. A9_pont, napok, A11_pont). The tables keep
    // their names, so the listing's conditions and ordering can follow. Without an ordering.
    static QString AdatlapListaSql(const Dialect &d);
    // The same ordered by branch and numbers: the report's own statement.
    static QString AdatlapRiportSql(const Dialect &d);
    // The data-sheet fields whose row titles head the nine point columns, in column order.
    static const QStringList &AdatlapFejMezok();
    // Those titles for the year (empty where the year has none).
    static QStringList AdatlapFejek(const QSqlDatabase &db, int ev);
    // Writes "Dátum: <now>, Hiba: '<hiba> SQl:<sql>'" to the program's error log, on one line.
    static void HibasAdatlapSql(const QString &hiba, const QString &sql);
};

} // namespace Kimutatas
