/*
 * Reads and saves the additional values that a benefit kind asks for with a grant. EllAddTorzs
 * defines a value and its control number, EllAddonsMov assigns it to a kind, and EllAddons holds a
 * grant's values by assignment. The control number links the steps: ErtekOszlop turns it into one
 * of the columns Field1 to Field5, and TaroltErtek turns the input into the matching type. Ment
 * adds the rows still absent, fills them and may set the grant's end date, in one transaction. The
 * static SQL methods only give query texts.
 */
#include "welfare/model/catalogue/AddonsService.h"

#include "common/model/lib/CommFunc.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace {

QVariant addonNullInt()
{
    return QVariant(QMetaType::fromType<int>());
}

bool addonUres(const QVariant &v)
{
    return v.isNull() || !v.isValid();
}

} // namespace

// Columns count from 1 and Field from 0: control 4 means Field4, held in Field[3]. An unknown
// control gives an invalid variant.
QVariant AddonErtek::ertek() const
{
    const int oszlop = AddonsService::ErtekOszlop(Control);
    return oszlop > 0 ? Field[oszlop - 1] : QVariant();
}

AddonsService::AddonsService(const QSqlDatabase &db)
    : m_db(db)
{
}

int AddonsService::ErtekOszlop(int control)
{
    if (control >= 1 && control <= 5)
        return control;
    // Controls 1 to 5 are column numbers themselves; the list control shares one of the columns,
    // found by taking off 256. Any other control gives 0, which Ment skips.
    return control == AddonLista ? AddonLista - 256 : 0;
}

QString AddonsService::ControlSzoveg(int control)
{
    switch (control) {
    case AddonSzoveg: return QStringLiteral("Varchar (50)");
    case AddonEgesz: return QStringLiteral("Int");
    case AddonTort: return QStringLiteral("Float");
    case AddonDatum: return QStringLiteral("Datetime");
    case AddonLogikai: return QStringLiteral("Bit");
    case AddonLista: return QStringLiteral("ExtInt");
    default: return QString();
    }
}

// Empty input becomes a null that still carries the type of the value, so saving it clears what
// was stored. Dates lose their time of day, and an unknown control gives an invalid variant.
QVariant AddonsService::TaroltErtek(int control, const QVariant &ertek)
{
    switch (control) {
    case AddonSzoveg: {
        const QString s = ertek.toString();
        return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
    }
    case AddonEgesz: {
        const QString s = removeWhiteChars(ertek.toString());
        if (s.isEmpty())
            return addonNullInt();
        bool ok = false;
        const int n = s.toInt(&ok);
        // Text that is no integer or does not fit in an int is refused here, so it is not stored
        // as 0.
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' nem érvényes egész szám").arg(ertek.toString()));
        return n;
    }
    case AddonTort: {
        const QString s = removeWhiteChars(ertek.toString());
        if (s.isEmpty())
            return QVariant(QMetaType::fromType<double>());
        return MyStrToFloat(s, 0);
    }
    case AddonDatum: {
        const QDate d = ertek.typeId() == QMetaType::QDateTime ? ertek.toDateTime().date() : ertek.toDate();
        return d.isValid() && !ertek.isNull() ? QVariant(QDateTime(d, QTime(0, 0)))
                                              : QVariant(QMetaType::fromType<QDateTime>());
    }
    case AddonLogikai: return addonUres(ertek) ? QVariant(QMetaType::fromType<bool>()) : QVariant(ertek.toBool());
    case AddonLista: return addonUres(ertek) ? addonNullInt() : QVariant(ertek.toInt());
    default: return QVariant();
    }
}

QDateTime AddonsService::ElhelyezkedesVege(const QDate &datum)
{
    // addMonths stays within the target month: 31 August 2024 gives 28 February 2025, at midnight.
    return QDateTime(datum.addMonths(6), QTime(0, 0));
}

QList<AddonFajta> AddonsService::Fajtak(const QVariant &ellFormaID) const
{
    QList<AddonFajta> out;
    if (addonUres(ellFormaID))
        return out;
    QSqlQuery q = runStatement(m_db,
                               QStringLiteral("SELECT A.AddonsMovID, A.AddTorzsID, T.TorzsNev, T.Control"
                                              " FROM EllAddonsMov A JOIN EllAddTorzs T ON T.AddTorzsID = A.AddTorzsID"
                                              " WHERE A.EllFormaID = ? ORDER BY T.Control, A.AddonsMovID"),
                               {ellFormaID});
    while (q.next())
        out << AddonFajta{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt()};
    return out;
}

QList<AddonErtek> AddonsService::Ertekek(const QVariant &felvetelID) const
{
    QList<AddonErtek> out;
    if (addonUres(felvetelID))
        return out;
    const Dialect &d = Dialect::of(m_db);
    QSqlQuery q = runStatement(m_db,
                               QStringLiteral("SELECT A.AddonsMovID, T.Control, A.Field1, A.Field2, A.Field3, A.Field4,"
                                              " A.Field5 FROM EllAddons A"
                                              " JOIN EllAddonsMov M ON M.AddonsMovID = A.AddonsMovID"
                                              " JOIN EllAddTorzs T ON T.AddTorzsID = M.AddTorzsID"
                                              " WHERE A.FelvetelID = ? ORDER BY T.Control DESC, A.AddonsMovID"),
                               {felvetelID});
    while (q.next()) {
        AddonErtek e;
        e.AddonsMovID = q.value(0).toInt();
        e.Control = q.value(1).toInt();
        // The columns are read by position, so the SELECT has to keep its order. Field4 goes
        // through the dialect, which knows the stored date form, and Field5 is read as a number,
        // where anything but 0 is true. Nulls of these two keep their type.
        e.Field[0] = q.value(2);
        e.Field[1] = q.value(3);
        e.Field[2] = q.value(4);
        e.Field[3] = q.value(5).isNull() ? QVariant(QMetaType::fromType<QDateTime>())
                                         : QVariant(d.dateTimeFromSql(q.value(5)));
        e.Field[4] = q.value(6).isNull() ? QVariant(QMetaType::fromType<bool>()) : QVariant(q.value(6).toInt() != 0);
        out << e;
    }
    return out;
}

QList<AddonTetel> AddonsService::Tetelek(int addTorzsID) const
{
    QList<AddonTetel> out;
    const Dialect &d = Dialect::of(m_db);
    QSqlQuery q = runStatement(m_db,
                               QStringLiteral("SELECT AddTetelID, Megnevezes FROM EllAddTetel WHERE AddTorzsID = ?"
                                              " ORDER BY %1, AddTetelID")
                                   .arg(d.collateHu(QStringLiteral("Megnevezes"))),
                               {addTorzsID});
    while (q.next())
        out << AddonTetel{q.value(0).toInt(), q.value(1).toString()};
    return out;
}

QString AddonsService::HianyzoSorokSql()
{
    // Adds an empty row for each assignment of the kind that the grant has no row for, so a second
    // run adds nothing. The binds are grant, kind, grant; the cast gives the first one a definite
    // type in the select list.
    return QStringLiteral("INSERT INTO EllAddons (FelvetelID, AddonsMovID)"
                          " SELECT CAST(? AS INTEGER), M.AddonsMovID FROM EllAddonsMov M"
                          " WHERE M.EllFormaID = ? AND M.AddonsMovID NOT IN"
                          " (SELECT A.AddonsMovID FROM EllAddons A WHERE A.FelvetelID = ?)");
}

void AddonsService::Ment(int felvetelID, int ellFormaID, const QList<AddonBeiras> &ertekek) const
{
    // Read every value first: a malformed one stops the save before anything is written.
    QList<QVariant> taroltak;
    // Each input adds one stored value, even with an unknown control, because the loop below reads
    // both lists by the same index.
    for (const AddonBeiras &b : ertekek)
        taroltak << TaroltErtek(b.Control, b.Ertek);
    const Dialect &d = Dialect::of(m_db);
    runInTransaction(m_db, [&] {
        // The rows have to exist first: the UPDATEs below would pass over an absent row without an
        // error.
        runStatement(m_db, HianyzoSorokSql(), {felvetelID, ellFormaID, felvetelID});
        for (int i = 0; i < ertekek.size(); ++i) {
            const int oszlop = ErtekOszlop(ertekek[i].Control);
            if (oszlop == 0)
                continue;
            runStatement(m_db,
                         QStringLiteral("UPDATE EllAddons SET Field%1 = ? WHERE FelvetelID = ? AND AddonsMovID = ?")
                             .arg(oszlop),
                         {d.valueToSql(taroltak[i]), felvetelID, ertekek[i].AddonsMovID});
        }
        // Read after the updates, so this is the date just saved or, when the input did not
        // contain it, the one stored earlier.
        const QVariant datum = runScalar(
            m_db,
            QStringLiteral("SELECT A.Field4 FROM EllAddons A JOIN EllAddonsMov M ON M.AddonsMovID = A.AddonsMovID"
                           " WHERE A.FelvetelID = ? AND M.EllFormaID = ? AND M.AddTorzsID = ?"),
            {felvetelID, ellFormaID, ElhelyezkedesFajta});
        if (!datum.isNull()) {
            const QDateTime vege = ElhelyezkedesVege(d.dateTimeFromSql(datum).date());
            // A date of 15 March 2024 sets the end to 15 September 2024. Only a grant without an
            // end date is changed, so an existing end stays, even when the date in Field4 is
            // corrected later.
            runStatement(m_db,
                         QStringLiteral("UPDATE EllFelvetel SET MegszunesDatuma = ?"
                                        " WHERE FelvetelID = ? AND MegszunesDatuma IS NULL"),
                         {d.dateTimeToSql(vege), felvetelID});
        }
    });
}

bool AddonsService::HozzarendelesLetezik(const QVariant &addonsMovID, int ellFormaID, int addTorzsID) const
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM EllAddonsMov WHERE EllFormaID = ? AND AddTorzsID = ?");
    QVariantList binds{ellFormaID, addTorzsID};
    // An edited row is left out by its own id so that it does not count as its own duplicate; a
    // new row has a null id and is compared with all. TetelLetezik works the same way.
    if (!addonUres(addonsMovID)) {
        sql += QStringLiteral(" AND AddonsMovID <> ?");
        binds << addonsMovID;
    }
    return runScalar(m_db, sql, binds).toInt() > 0;
}

bool AddonsService::TetelLetezik(const QVariant &addTetelID, int addTorzsID, const QString &megnevezes) const
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM EllAddTetel WHERE AddTorzsID = ? AND Megnevezes = ?");
    QVariantList binds{addTorzsID, megnevezes};
    if (!addonUres(addTetelID)) {
        sql += QStringLiteral(" AND AddTetelID <> ?");
        binds << addTetelID;
    }
    return runScalar(m_db, sql, binds).toInt() > 0;
}

void AddonsService::HozzarendelesTorlese(int addonsMovID) const
{
    runInTransaction(m_db, [&] {
        // The values of every grant under this assignment go with it. They are deleted first
        // because they refer to the assignment and would otherwise be left without it.
        runStatement(m_db, QStringLiteral("DELETE FROM EllAddons WHERE AddonsMovID = ?"), {addonsMovID});
        runStatement(m_db, QStringLiteral("DELETE FROM EllAddonsMov WHERE AddonsMovID = ?"), {addonsMovID});
    });
}

QString AddonsService::TorzsNev(int addTorzsID) const
{
    return runScalar(m_db, QStringLiteral("SELECT TorzsNev FROM EllAddTorzs WHERE AddTorzsID = ?"), {addTorzsID})
        .toString();
}

QString AddonsService::AddTorzsListSql()
{
    QString cases;
    // The captions go into the SQL text between apostrophes, so a text added to ControlSzoveg must
    // not contain one. A control outside this list gets an empty name.
    for (int control : {AddonSzoveg, AddonEgesz, AddonTort, AddonDatum, AddonLogikai, AddonLista})
        cases += QStringLiteral(" WHEN %1 THEN '%2'").arg(control).arg(ControlSzoveg(control));
    return QStringLiteral("SELECT AddTorzsID, TorzsNev, Control, CASE Control%1 ELSE '' END AS ControlNev"
                          " FROM EllAddTorzs")
        .arg(cases);
}

QStringList AddonsService::EllKiegMasterSql()
{
    // FizetesNev is blank when FolyositasDisplay is 1 and for codes other than P and T, whereas
    // KonvertService::FizetesText gives back an unknown code itself.
    return {QStringLiteral("SELECT EllFormaID, EllForma, FolyositasDisplay, Fizetes,"),
            QStringLiteral(" CASE WHEN FolyositasDisplay = 1 THEN '' WHEN Fizetes = 'P' THEN 'Pénzben'"
                           " WHEN Fizetes = 'T' THEN 'Természetben' ELSE '' END AS FizetesNev"),
            QStringLiteral("FROM EllForma"),
            QStringLiteral("WHERE ModulID=:MODULID"),
            QStringLiteral("and aktiv=1"),
            QStringLiteral("and EllFormaID not in (4001,4002)"),
            QStringLiteral("and dbtipus in (0,2)")};
}

QStringList AddonsService::EllKiegDetailSql()
{
    return {QStringLiteral("SELECT M.AddonsMovID, M.EllFormaID, M.AddTorzsID, M.Deleted, T.TorzsNev"),
            QStringLiteral("FROM EllAddonsMov M JOIN EllAddTorzs T ON T.AddTorzsID = M.AddTorzsID"),
            QStringLiteral("WHERE M.EllFormaID=:ELLFORMAID")};
}

QString AddonsService::TorzsValasztoSql()
{
    return QStringLiteral("SELECT AddTorzsID, TorzsNev FROM EllAddTorzs ORDER BY TorzsNev");
}

QStringList AddonsService::KiegAdatListSql()
{
    return {QStringLiteral("SELECT AddTetelID, Megnevezes, AddTorzsID, Aktiv"), QStringLiteral("FROM EllAddTetel"),
            QStringLiteral("WHERE AddTorzsID=:ADDTORZSID")};
}

QStringList AddonsService::KiegAdatSelSql()
{
    // The AddTorzsID chosen from this list is the value that KiegAdatListSql takes as :ADDTORZSID.
    return {QStringLiteral("SELECT AddTorzsID, TorzsNev"), QStringLiteral("FROM EllAddTorzs"),
            QStringLiteral("WHERE Control=258"), QStringLiteral("ORDER BY TorzsNev")};
}
