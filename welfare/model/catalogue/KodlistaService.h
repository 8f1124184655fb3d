#pragma once
// Statements and rules of the benefit catalogue's code lists: countries (CimOrszag), other
// measures (EllIntezkedes), termination reasons (EllMegszuntetesOka), rejection reasons
// (EllElutasitasOka), transfer types (PugyUtalasTipus) and suspension reasons (EllSzunetOka).
// The list statements take their values as parameters (":AKTIV", ":MODUL1", ...); the program
// type and the database type come from GetCurrentAppType() and getIntDBParam('DBTipus').

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class KodlistaService {
public:
    explicit KodlistaService(const QSqlDatabase &db);

    // The active countries with the pairing flag, wrapped in an outer select.
    static QStringList OrszagListSql();
    // Every measure, active or not.
    static QStringList IntezkedesListSql();
    // Termination reasons whose kind (if any) is active and the running program's; :AKTIV 1
    // keeps active reasons only; with :vanellatas 1 only the reasons without a kind or of
    // :EllFormaID.
    static QStringList MegszuntetesOkaListSql();
    // Rejection reasons whose kind (if any) is active and whose module bits meet :MODUL1 (or
    // are NULL); with :vanellatas 1 only the reasons without a kind or of :EllFormaID.
    static QStringList ElutasitasOkaListSql();
    // The kinds of the running program as "name / Pénzben|Természetben", sorted on that text.
    static QString MegszuntetesOkaFormaSql();
    // The active kinds of program type :MODULID, shown the same way.
    static QString ElutasitasOkaFormaSql();
    // The transfer types of every installation (DBTipus 2) and of this database's type (the
    // parameter DBTipus, 0 when it is not set).
    static QStringList UtalasTipusListSql();
    // Every suspension reason with its kind's full name ('' without a kind).
    static QStringList SzunetOkaListSql();
    // The kinds of the running program with their full names, sorted on the name.
    static QString SzunetOkaFormaSql();

    // The statistical classes of the suspension reasons: code, text.
    static const QList<QPair<QString, QString>> &StatBesorolasok();
    // The text of a class code; empty for an unknown one.
    static QString StatBesorolasSzoveg(const QString &kod);

    // 2 to the power (program type - 1).
    static int ModulBit(int programType);
    // AdmTipus.Modul of the program type; the module bit when the type has no row.
    int AdmTipusModul(int programType) const;

private:
    QSqlDatabase m_db;
};
