/*
 * Supplies the SQL, decision rules and per-capita income arithmetic of loans. One static table of
 * six income categories drives the work table's columns, their labels and the order in which
 * amounts are bound on saving. Control runs from CreateWorkTable to FillWorkTable, which loads the
 * household; EgyFoJov then averages the rows ticked in Need, and KolcsonMentese stores the loan
 * together with those rows. The functions keep no state of their own: everything lives in the
 * database and in the Dataset the caller passes in.
 */
#include "welfare/model/repayments/KolcsonService.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

namespace {

// The field name is plain Latin-1 and is read with fromLatin1; the two texts hold accented letters
// and must be read with fromUtf8.
struct KolcsonKategoria {
    const char *mezo;
    const char *rovid;
    const char *szoveg;
};

// The row order is a contract. KategoriaMezok emits the fields in this order and the INSERT in
// JovedelmekMentese lists its columns the same way, so swapping two rows here would store amounts
// under the wrong category. The count 6 is also written out in CreateWorkTable, KategoriaRovid and
// KategoriaSzoveg and must change with the table.
const KolcsonKategoria kolcsonKategoriak[] = {
    {"IncomeWage", "*MV",
     "Munkaviszonyból,munkavégzésre/foglalkoztatásra irányuló egyéb jogviszonyból származó jövedelem és táppénz"},
    {"IncomeBusiness", "*TV",
     "Társas és egyéni vállalkozásból. őstermelői. illetve szellemi és más önálló tevékenységből származó "
     "jövedelem"},
    {"IncomeRetired", "*NY",
     "Nyugellátás, megváltozott munkaképességű személyek ellátásai (például rokkantsági ellátás, "
     "rehabilitációs ellátás). egyéb nyugdíjszerű rendszeres szociális ellátások"},
    {"IncomeSick", "*GY",
     "A gyermek ellátásához és gondozásához kapcsolódó támogatások (különösen: csecsemőgondozási díj, GYED, "
     "GYES. GYET, családi pótlék, gyermektartásdíj, árvaellátás)"},
    {"IncomeAutonomy", "*R",
     "Önkormányzat, járási hivatal és munkaügyi szervek által folyósított rendszeres pénzbeli ellátások"},
    {"IncomeOther", "*EGY",
     "Egyéb jövedelem(különösen: kapott tartás-, ösztöndíj, értékpapírból származó jövedelem, kis összegű "
     "kifizetések stb.)"},
};

} // namespace

namespace KolcsonService {

// The purpose is left-joined so that a loan without one stays in the list, while the inner join
// drops a loan whose client row is absent. The CASE has no ELSE, so an unknown decision gives
// NULL; its texts repeat those of DontesText and must be changed together with them.
QString KolcsonListSql()
{
    return QStringLiteral(
        "SELECT /*MindenTetel*/ K.ID, K.UgyfelID, U.UgyfelNev, U.szulido AS SzulIdo, C.Nev AS FelhCel,"
        " CASE K.Dontes WHEN 'F' THEN 'Elbírálás alatt' WHEN 'M' THEN 'Megállapítva'"
        " WHEN 'E' THEN 'Elutasítva' END AS DontesText,"
        " K.Osszeg, K.HatKelte, K.Honapok, K.Dontes\n"
        "FROM EllSzocKolcson K\n"
        "JOIN SzeUgyfel U ON U.UgyfelID = K.UgyfelID\n"
        "LEFT JOIN EllKKFelhCel C ON C.ID = K.FelhCelID");
}

QString FizetesListSql()
{
    return QStringLiteral("SELECT F.ID, F.SzocKolcsonID, F.Datum, F.Osszeg\n"
                          "FROM EllKKFizetes F\n"
                          "WHERE F.SzocKolcsonID = :ID");
}

// AktivUgyfelek reads this result by position (0 key, 1 name, 2 birth date, 3 tax number), so the
// column order must not change without it.
QString AktivUgyfelekSql(const Dialect &d)
{
    return QStringLiteral("SELECT UgyfelID, UgyfelNev, szulido AS SzulIdo, adoszam AS AdoSzam FROM SzeUgyfel"
                          " WHERE aktiv = 1 ORDER BY %1, szulido")
        .arg(d.collateHu(QStringLiteral("UgyfelNev")));
}

QString FelhCelSql(const Dialect &d)
{
    return QStringLiteral("SELECT ID, Nev FROM EllKKFelhCel ORDER BY %1").arg(d.collateHu(QStringLiteral("Nev")));
}

QString FelhCelNev(const QSqlDatabase &db, int felhCelID)
{
    return runScalar(db, QStringLiteral("SELECT Nev FROM EllKKFelhCel WHERE ID = ?"), {felhCelID}).toString();
}

void AktivUgyfelek(const QSqlDatabase &db, Dataset &list)
{
    const Dialect &d = Dialect::of(db);
    // The fields are declared on the first call alone; a later call with the same dataset skips
    // this and just refreshes the rows.
    if (!list.isMemory()) {
        list.addField(QStringLiteral("UgyfelID"), FieldKind::Integer);
        list.addField(QStringLiteral("Nev"), FieldKind::String, 70);
        list.addField(QStringLiteral("SzulIdo"), FieldKind::Date);
        list.addField(QStringLiteral("AdoSzam"), FieldKind::String, 14);
        list.createDataSet();
    }
    list.emptyDataSet();
    for (const QVariantList &r : runRows(db, AktivUgyfelekSql(d))) {
        const QDate szul = d.dateFromSql(r.value(2));
        list.append();
        list.fieldByName(QStringLiteral("UgyfelID"))->setValue(r.value(0).toInt());
        // The birth date is appended to tell namesakes apart: a name with the date 7 March 1950
        // becomes "name (1950.03.07)". Without a valid date the bare name is used and SzulIdo is
        // left unset.
        list.fieldByName(QStringLiteral("Nev"))
            ->setValue(szul.isValid() ? r.value(1).toString() + QStringLiteral(" (")
                               + szul.toString(QStringLiteral("yyyy.MM.dd")) + QLatin1Char(')')
                                      : r.value(1).toString());
        if (szul.isValid())
            list.fieldByName(QStringLiteral("SzulIdo"))->setAsDate(szul);
        list.fieldByName(QStringLiteral("AdoSzam"))->setValue(r.value(3).toString());
        list.post();
    }
    list.first();
}

QString DontesText(const QString &dontes)
{
    if (dontes == QLatin1String("F"))
        return QStringLiteral("Elbírálás alatt");
    if (dontes == QLatin1String("M"))
        return QStringLiteral("Megállapítva");
    if (dontes == QLatin1String("E"))
        return QStringLiteral("Elutasítva");
    return {};
}

// Starts from the defaults, where everything is shown and nothing is red, and switches parts off.
// 'F' hides both groups and the picker button, 'E' hides the granting group and the button, and
// 'M' hides nothing. An unknown or empty decision keeps the defaults.
DontesMegjelenes Megjelenes(const QString &dontes)
{
    DontesMegjelenes m;
    if (dontes == QLatin1String("F")) {
        m.megallapitas = false;
        m.elutasitas = false;
        m.kezesGomb = false;
        m.voros = {QStringLiteral("KerDatum")};
    } else if (dontes == QLatin1String("M")) {
        m.voros = {QStringLiteral("HatSzama"), QStringLiteral("HatKelte"), QStringLiteral("Osszeg")};
    } else if (dontes == QLatin1String("E")) {
        m.megallapitas = false;
        m.kezesGomb = false;
        m.voros = {QStringLiteral("ElutHatSzama"), QStringLiteral("ElutHatKelte")};
    }
    return m;
}

// Takes the red fields straight from Megjelenes, so what is marked and what is demanded cannot
// drift apart. For 'M' the result is UgyfelID, FelhCelID, Dontes, HatSzama, HatKelte, Osszeg.
QStringList KotelezoMezok(const QString &dontes)
{
    QStringList mezok{QStringLiteral("UgyfelID"), QStringLiteral("FelhCelID"), QStringLiteral("Dontes")};
    return mezok + Megjelenes(dontes).voros;
}

QStringList KategoriaMezok()
{
    QStringList out;
    for (const auto &k : kolcsonKategoriak)
        out << QString::fromLatin1(k.mezo);
    // The total goes last because the INSERT in JovedelmekMentese has Income after the six
    // categories.
    return out << QStringLiteral("Income");
}

QString KategoriaRovid(int index)
{
    return index >= 0 && index < 6 ? QString::fromUtf8(kolcsonKategoriak[index].rovid) : QString();
}

QString KategoriaSzoveg(int index)
{
    return index >= 0 && index < 6 ? QString::fromUtf8(kolcsonKategoriak[index].szoveg) : QString();
}

void CreateWorkTable(Dataset &work)
{
    work.addField(QStringLiteral("UgyfelNev"), FieldKind::String, 50).setDisplayLabel(QStringLiteral("Név"));
    work.addField(QStringLiteral("SzulIdo"), FieldKind::Date).setDisplayLabel(QStringLiteral("Szül.idő"));
    work.addField(QStringLiteral("Need"), FieldKind::Boolean).setDisplayLabel(QStringLiteral("Figyelembe vétel"));
    work.addField(QStringLiteral("Income"), FieldKind::Currency)
        .setDisplayLabel(QStringLiteral("Összesen"))
        .setDisplayFormat(QStringLiteral("### ### ##0"));
    for (int i = 0; i < 6; ++i)
        work.addField(QString::fromLatin1(kolcsonKategoriak[i].mezo), FieldKind::Currency)
            .setDisplayLabel(KategoriaRovid(i))
            .setDisplayFormat(QStringLiteral("### ### ##0"));
    work.addField(QStringLiteral("UgyfelID"), FieldKind::Integer).setVisible(false);
    work.createDataSet();
}

// The household is found through the client's own SzeTag row, so a client without one yields an
// empty table. MAX(ID) picks the newest matching income row per member, which keeps each
// membership row from being multiplied by older income rows.
void FillWorkTable(const QSqlDatabase &db, Dataset &work, int ugyfelID, int joinType, int kerelemID, int recordID)
{
    const Dialect &d = Dialect::of(db);
    const QList<QVariantList> rows = runRows(
        db,
        QStringLiteral("SELECT U.UgyfelID, U.UgyfelNev, U.szulido, J.Income, J.IncomeWage, J.IncomeBusiness,"
                       " J.IncomeRetired, J.IncomeSick, J.IncomeAutonomy, J.IncomeOther\n"
                       "FROM SzeTag T\n"
                       "JOIN SzeUgyfel U ON U.UgyfelID = T.TagID\n"
                       "LEFT JOIN SzeUgyfelJov J ON J.ID = (SELECT MAX(J2.ID) FROM SzeUgyfelJov J2"
                       " WHERE J2.UgyfelID = T.TagID AND J2.JoinType = ? AND (J2.FelvetelID = ? OR J2.KerelemID = ?))\n"
                       "WHERE T.HaztartasID IN (SELECT H.HaztartasID FROM SzeTag H WHERE H.TagID = ?)\n"
                       "ORDER BY %1, U.UgyfelID")
            .arg(d.collateHu(QStringLiteral("U.UgyfelNev"))),
        {joinType, recordID, kerelemID, ugyfelID});
    work.emptyDataSet();
    // Matches the SELECT from column 3 onwards, total first, so this is not the order of
    // KategoriaMezok.
    const QStringList mezok{QStringLiteral("Income"),         QStringLiteral("IncomeWage"),
                            QStringLiteral("IncomeBusiness"), QStringLiteral("IncomeRetired"),
                            QStringLiteral("IncomeSick"),     QStringLiteral("IncomeAutonomy"),
                            QStringLiteral("IncomeOther")};
    for (const QVariantList &r : rows) {
        work.append();
        work.fieldByName(QStringLiteral("UgyfelID"))->setValue(r.value(0).toInt());
        work.fieldByName(QStringLiteral("UgyfelNev"))->setValue(r.value(1).toString());
        const QDate szul = d.dateFromSql(r.value(2));
        if (szul.isValid())
            work.fieldByName(QStringLiteral("SzulIdo"))->setAsDate(szul);
        work.fieldByName(QStringLiteral("Need"))->setAsBoolean(true);
        // NULL amounts are skipped so the cell stays blank rather than turning into 0.
        for (int i = 0; i < mezok.size(); ++i)
            if (!r.value(3 + i).isNull())
                work.fieldByName(mezok[i])->setAsCurrency(d.currencyFromSql(r.value(3 + i)));
        work.post();
    }
    work.first();
}

// The sum comes into being with the first non-blank value, which keeps "nothing entered" distinct
// from zero: blank, 100, 50 gives 150, a single 0 gives 0, and all blanks give no value.
std::optional<Currency> KategoriaOsszeg(const QList<std::optional<Currency>> &kategoriak)
{
    std::optional<Currency> sum;
    for (const auto &k : kategoriak)
        if (k)
            sum = sum.value_or(Currency()) + *k;
    return sum;
}

// A ticked member with a blank income adds nothing but still counts in the divisor. Incomes of
// 100000, blank and 50000 give 150000 / 3 = 50000; without the tick on the second row it would be
// 75000.
Currency EgyFoJov(Dataset &work)
{
    Currency sum;
    int counted = 0;
    const int rows = work.recordCount();
    Field *need = work.fieldByName(QStringLiteral("Need"));
    Field *income = work.fieldByName(QStringLiteral("Income"));
    for (int r = 0; r < rows; ++r) {
        if (!need->valueAt(r).toBool())
            continue;
        ++counted;
        const QVariant v = income->valueAt(r);
        if (!v.isNull())
            sum += income->coerce(v).value<Currency>();
    }
    // Also guards the division below against a zero divisor.
    if (counted == 0)
        return {};
    return sum.divided(counted).roundedToWhole();
}

void JovedelmekMentese(const QSqlDatabase &db, int kolcsonID, Dataset &work)
{
    const Dialect &d = Dialect::of(db);
    const QStringList mezok = KategoriaMezok();
    const int rows = work.recordCount();
    runInTransaction(db, [&] {
        // Deleting first means a member unticked since the last save disappears, and saving twice
        // does not double the rows. The loan's key is kept in the FelvetelID column, so the
        // JoinType condition is what separates these rows from others with the same number there.
        runStatement(db, QStringLiteral("DELETE FROM SzeUgyfelJov WHERE JoinType = ? AND FelvetelID = ?"),
                     {KolcsonJoinType, kolcsonID});
        for (int r = 0; r < rows; ++r) {
            if (!work.fieldByName(QStringLiteral("Need"))->valueAt(r).toBool())
                continue;
            QVariantList binds{work.fieldByName(QStringLiteral("UgyfelID"))->valueAt(r).toInt(), kolcsonID};
            for (const QString &m : mezok) {
                Field *f = work.fieldByName(m);
                const QVariant v = f->valueAt(r);
                // A blank cell is written as 0, so after a save and a reload it shows as zero.
                binds << d.currencyToSql(v.isNull() ? Currency() : f->coerce(v).value<Currency>());
            }
            // Binds must stay in step with the statement: client, loan, seven amounts, then the
            // join type. KerelemID and IsFamily are literals in the SQL and take no bind.
            binds << KolcsonJoinType;
            runStatement(db,
                         QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, FelvetelID, KerelemID, IncomeWage,"
                                        " IncomeBusiness, IncomeRetired, IncomeSick, IncomeAutonomy, IncomeOther,"
                                        " Income, JoinType, IsFamily) VALUES (?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                         binds);
        }
    });
}

// The key has to come from postLoan because a new loan has none before its row is written.
// JovedelmekMentese joins this transaction, so a failure there undoes the loan row too. A null
// work table leaves the stored income rows untouched.
void KolcsonMentese(const QSqlDatabase &db, const std::function<int()> &postLoan, Dataset *work)
{
    runInTransaction(db, [&] {
        const int id = postLoan();
        if (work)
            JovedelmekMentese(db, id, *work);
    });
}

} // namespace KolcsonService
