/*
 * Selects the source rows of a group determination, checks the settings of the new grants and
 * hands those settings on to the generation. Kivalasztas and CsakUgyfelKivalasztas put statements
 * with the same columns on a Dataset that the caller then opens. The lookup lists offer the
 * choices, TamogatasOsszeg finds an amount, and KivalasztHiba decides whether the input may go on.
 * The accepted settings travel through one row of a temporary table: BeallitasLetrehozas must run
 * on the connection first, then BeallitasIras writes the row and BeallitasOlvasas reads it back on
 * that same connection.
 */
#include "welfare/model/grants/CsopTamFelvService.h"

#include "database/Routines.h"
#include "welfare/model/grants/CsopFuttatasService.h"
#include "welfare/model/grants/EloirasRoutines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "platform/data/WorkTable.h"

#include <QSqlQuery>

namespace CsopTam {

namespace {

// Trims the text and turns a blank one into a typed null, so "  " is stored as null and " 12/3 "
// as "12/3". BeallitasOlvasas gives an empty QString back for such a null.
QVariant ctfSzoveg(const QString &s)
{
    return s.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s.trimmed());
}

// The statement must answer the ID in its first column and the text in its second. Rows keep the
// order of the statement, so sorting belongs in the caller's SQL.
QList<Elem> ctfElemek(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {})
{
    QList<Elem> out;
    QSqlQuery q = runStatement(db, sql, binds);
    while (q.next())
        out << Elem{q.value(0).toInt(), q.value(1).toString()};
    return out;
}

// The number 0 is not empty here. A zero amount therefore passes the required check of
// KivalasztHiba, and only a null or unset value is refused.
bool ctfUres(const QVariant &v)
{
    return v.isNull() || !v.isValid();
}

// The add-on date of a kind of the grant F.
QString ctfAddon(int kind)
{
    // The subselect is tied to the outer statement by the alias F, which must stay the alias of
    // EllFelvetel in Kivalasztas. MIN makes it answer exactly one value: the earliest date when
    // the grant has several add-on rows of the kind, null when it has none.
    return QStringLiteral("(SELECT MIN(A.Field4) FROM EllAddonsView A WHERE A.FelvetelID = F.FelvetelID AND A.AddTorzsID = %1)")
        .arg(kind);
}

} // namespace

// Any day stands for its month in month mode: 2024-03-15 gives 2024-03-01, and Nap is ignored.
// Kivalasztas judges the disadvantaged periods on this day too, so in month mode a period starting
// on the 2nd does not count.
QDate Feltetelek::Referencia() const
{
    return Honapra ? QDate(Honap.year(), Honap.month(), 1) : Nap;
}

// The order repeats the select lists of Kivalasztas and CsakUgyfelKivalasztas, so a new column has
// to go into all three places at the same position.
QStringList Oszlopok()
{
    return {QStringLiteral("rownum"),          QStringLiteral("UgyfelNev"),   QStringLiteral("AnyjaNeve"),
            QStringLiteral("SzulIdo"),         QStringLiteral("Jogcim"),      QStringLiteral("FolyositasDatum"),
            QStringLiteral("MegszunesDatuma"), QStringLiteral("elsoovdatum"), QStringLiteral("utolsodatum"),
            QStringLiteral("FelvetelID"),      QStringLiteral("UgyfelID"),    QStringLiteral("Megszunt"),
            QStringLiteral("JogcimID"),        QStringLiteral("Folyositas"),  QStringLiteral("FelvUgyiratszam")};
}

// Every condition stays in the statement and is switched off by its flag parameter: with :HHH = 0
// the whole bracket is true. All parameters must therefore be set, also those of unused
// conditions. A value needed in two places has a separate parameter name for each, such as HONAP1
// and HONAP2.
void Kivalasztas(Dataset &q, const Feltetelek &f)
{
    const Dialect &d = q.dialect();
    const QDate ref = f.Referencia();
    // For Honap 2024-03-15 the month runs from 2024-03-01 up to, but not including, 2024-04-01. A
    // grant started on 2024-03-20 is not running on the reference day, yet the second branch of
    // the date condition selects it. The third branch catches, for instance, a grant with a null
    // start that ends in the month, which the other two cannot match.
    const QDate honap = QDate(f.Honap.year(), f.Honap.month(), 1);
    q.close();
    // A grant runs on the day from its start to its end, an open end counting as open; in month
    // mode a start or an end inside the month also selects it. The disadvantaged periods read
    // an empty start or end as open.
    q.setSql(QStringLiteral(
                 "SELECT CAST(NULL AS INTEGER) AS rownum, U.UgyfelNev, U.AnyjaNeve, U.SzulIdo, J.Jogcim,"
                 " F.FolyositasDatum, F.MegszunesDatuma, %1 AS elsoovdatum, %2 AS utolsodatum, F.FelvetelID,"
                 " F.UgyfelID, F.Megszunt, F.JogcimID, J.Folyositas, F.FelvUgyiratszam"
                 " FROM EllFelvetel F JOIN SzeUgyfel U ON U.UgyfelID = F.UgyfelID"
                 " JOIN EllJogcim J ON J.JogcimID = F.JogcimID"
                 " WHERE F.EllFormaID = :ELLFORMAID"
                 " AND ((:MINDEN = 1 AND J.Folyositas = 'R') OR (:EGY = 1 AND F.JogcimID = :JOGCIMID))"
                 " AND ((F.FolyositasDatum < :REFVEGE AND (F.MegszunesDatuma IS NULL OR F.MegszunesDatuma >= :REF))"
                 " OR (:HONAPRA1 = 1 AND F.FolyositasDatum >= :HONAP1 AND F.FolyositasDatum < :HONAPVEGE1)"
                 " OR (:HONAPRA2 = 1 AND F.MegszunesDatuma >= :HONAP2 AND F.MegszunesDatuma < :HONAPVEGE2))"
                 " AND (:NSZULIDO1 = 0 OR (U.SzulIdo >= :SZULTOL AND U.SzulIdo < :SZULIG))"
                 " AND (:OVODAZTATASI = 0 OR COALESCE(%1, :OVODAURES1) > :OVODADATUM)"
                 " AND (:OVODAZTATASIT = 0 OR COALESCE(%2, :OVODAURES2) > :OVODATDATUM)"
                 " AND (:HHH = 0 OR EXISTS (SELECT 1 FROM SzeUgyfelHHH H WHERE H.UgyfelID = F.UgyfelID"
                 " AND (H.ErvenyessegKezdete IS NULL OR H.ErvenyessegKezdete <= :HHHNAP1)"
                 " AND (H.ErvenyessegVege IS NULL OR H.ErvenyessegVege >= :HHHNAP2)))"
                 " AND (:NEM3H = 0 OR NOT EXISTS (SELECT 1 FROM SzeUgyfelHHH H WHERE H.UgyfelID = F.UgyfelID"
                 " AND (H.ErvenyessegKezdete IS NULL OR H.ErvenyessegKezdete <= :HHHNAP3)"
                 " AND (H.ErvenyessegVege IS NULL OR H.ErvenyessegVege >= :HHHNAP4)))"
                 " AND (:ISKL = 0 OR COALESCE(%3, :ISKLURES) > :ISKLDATUM)"
                 " ORDER BY %4, F.FelvetelID")
                 .arg(ctfAddon(-2), ctfAddon(-3), ctfAddon(200), d.collateHu(QStringLiteral("U.UgyfelNev"))));
    // MINDEN and EGY are opposites, so exactly one branch of the title condition is active. Title
    // 0 takes only titles with Folyositas 'R', while a title chosen by its ID is not restricted,
    // so a one-off title can be the source when it is named.
    const bool minden = f.JogcimID == 0;
    q.setParam(QStringLiteral("ELLFORMAID"), f.EllFormaID);
    q.setParam(QStringLiteral("MINDEN"), minden ? 1 : 0);
    q.setParam(QStringLiteral("EGY"), minden ? 0 : 1);
    q.setParam(QStringLiteral("JOGCIMID"), f.JogcimID);
    q.setParam(QStringLiteral("REF"), CsopFuttatas::nap(d, ref));
    // The limit is the day after the reference day and is itself excluded, so a start with a time
    // of day still counts: 2024-03-01 14:30 is before 2024-03-02.
    q.setParam(QStringLiteral("REFVEGE"), CsopFuttatas::nap(d, ref.addDays(1)));
    for (const char *n : {"1", "2"}) {
        const QString s = QString::fromLatin1(n);
        q.setParam(QStringLiteral("HONAPRA") + s, f.Honapra ? 1 : 0);
        q.setParam(QStringLiteral("HONAP") + s, CsopFuttatas::nap(d, honap));
        q.setParam(QStringLiteral("HONAPVEGE") + s, CsopFuttatas::nap(d, honap.addMonths(1)));
    }
    q.setParam(QStringLiteral("NSZULIDO1"), f.Szuletes ? 1 : 0);
    // An empty lower bound opens the range from 1900-01-01. The upper bound is moved one day on
    // because the statement compares with "<": SzulIg 2010-12-31 becomes 2011-01-01, which keeps
    // clients born on the last day. With the filter on, a client without a birth date is not
    // selected.
    q.setParam(QStringLiteral("SZULTOL"), d.dateToSql(f.SzulTol.isValid() ? f.SzulTol : QDate(1900, 1, 1)));
    q.setParam(QStringLiteral("SZULIG"), d.dateToSql(f.SzulIg.isValid() ? f.SzulIg.addDays(1) : QDate(1900, 1, 1)));
    q.setParam(QStringLiteral("OVODAZTATASI"), f.ElsoOvoda ? 1 : 0);
    q.setParam(QStringLiteral("OVODAURES1"), CsopFuttatas::nap(d, QDate(1990, 1, 1)));
    q.setParam(QStringLiteral("OVODADATUM"), CsopFuttatas::nap(d, f.ElsoOvodaDatum.isValid() ? f.ElsoOvodaDatum : QDate(1990, 1, 1)));
    q.setParam(QStringLiteral("OVODAZTATASIT"), f.TovabbiOvoda ? 1 : 0);
    q.setParam(QStringLiteral("OVODAURES2"), CsopFuttatas::nap(d, QDate(1990, 1, 1)));
    q.setParam(QStringLiteral("OVODATDATUM"),
               CsopFuttatas::nap(d, f.TovabbiOvodaDatum.isValid() ? f.TovabbiOvodaDatum : QDate(1990, 1, 1)));
    // The two flags ask opposite questions about the same day, so setting both selects nothing and
    // setting neither leaves the status out of the selection.
    q.setParam(QStringLiteral("HHH"), f.HHH ? 1 : 0);
    q.setParam(QStringLiteral("NEM3H"), f.NemHHH ? 1 : 0);
    for (const char *n : {"HHHNAP1", "HHHNAP2", "HHHNAP3", "HHHNAP4"})
        q.setParam(QString::fromLatin1(n), d.dateToSql(ref));
    q.setParam(QStringLiteral("ISKL"), f.Iskola ? 1 : 0);
    q.setParam(QStringLiteral("ISKLURES"), CsopFuttatas::nap(d, QDate(1900, 1, 1)));
    q.setParam(QStringLiteral("ISKLDATUM"), CsopFuttatas::nap(d, f.IskolaDatum.isValid() ? f.IskolaDatum : QDate(1900, 1, 1)));
}

// The client's ID is answered as FelvetelID as well, so the chosen rows can be passed to the
// generation like grants; the CsakUgyfel setting then tells which table the key belongs to. The
// empty columns are cast so that they keep a type although each value is null.
void CsakUgyfelKivalasztas(Dataset &q, const QDate &tol, const QDate &ig)
{
    const Dialect &d = q.dialect();
    q.close();
    q.setSql(QStringLiteral("SELECT CAST(NULL AS INTEGER) AS rownum, U.UgyfelNev, U.AnyjaNeve, U.SzulIdo,"
                            " 'Csak ügyfél' AS Jogcim, CAST(NULL AS %1) AS FolyositasDatum,"
                            " CAST(NULL AS %1) AS MegszunesDatuma, :MOST1 AS elsoovdatum, :MOST2 AS utolsodatum,"
                            " U.UgyfelID AS FelvetelID, U.UgyfelID, 0 AS Megszunt, CAST(NULL AS INTEGER) AS JogcimID,"
                            " CAST(NULL AS VARCHAR(1)) AS Folyositas, '' AS FelvUgyiratszam"
                            " FROM SzeUgyfel U WHERE U.aktiv = 1 AND U.SzulIdo >= :SZULTOL AND U.SzulIdo < :SZULIG"
                            " ORDER BY %2, U.UgyfelID")
                 .arg(d.columnType(FieldKind::DateTime), d.collateHu(QStringLiteral("U.UgyfelNev"))));
    // Read once, so both date columns carry the same moment in every row.
    const QVariant most = d.dateTimeToSql(QDateTime::currentDateTime());
    q.setParam(QStringLiteral("MOST1"), most);
    q.setParam(QStringLiteral("MOST2"), most);
    q.setParam(QStringLiteral("SZULTOL"), d.dateToSql(tol));
    q.setParam(QStringLiteral("SZULIG"), d.dateToSql(ig.addDays(1)));
}

// A kind without any grant is left out, because it could not give a source row. The list shows
// EllFormaTeljesNev but is sorted by EllForma, so it need not look alphabetical.
QList<Elem> Ellatasok(const QSqlDatabase &db, int modul)
{
    return ctfElemek(db,
                     QStringLiteral("SELECT E.EllFormaID, E.EllFormaTeljesNev FROM EllForma E WHERE E.ModulID = ?"
                                    " AND E.DBTipus IN (0, 2) AND E.Aktiv = 1"
                                    " AND EXISTS (SELECT 1 FROM EllFelvetel F WHERE F.EllFormaID = E.EllFormaID)"
                                    " ORDER BY E.EllForma"),
                     {modul});
}

QString MindenJogcimSzoveg()
{
    return QStringLiteral("<Minden rendszeres jogcímű tétel>");
}

QList<Elem> Jogcimek(const QSqlDatabase &db, int ellForma)
{
    // The same expression is the displayed text and the sort key. A Folyositas other than 'R' or
    // 'E' leaves a bare " / " at the end.
    const QString szoveg = QStringLiteral("J.Jogcim || CASE J.Folyositas WHEN 'R' THEN ' / Rendszeres' WHEN 'E' THEN"
                                          " ' / Egyszeri' ELSE ' / ' END");
    // The row for every regular title is added outside the statement, so sorting cannot move it
    // from the first place. Its ID 0 is the value that Kivalasztas and KivalasztHiba take as "no
    // single title".
    QList<Elem> out{Elem{0, MindenJogcimSzoveg()}};
    out << ctfElemek(db,
                     QStringLiteral("SELECT J.JogcimID, %1 FROM EllJogcim J WHERE J.EllFormaID = ? AND J.Aktiv = 1"
                                    " AND J.DBTipus IN (0, 2)"
                                    " AND EXISTS (SELECT 1 FROM EllFelvetel F WHERE F.JogcimID = J.JogcimID)"
                                    " ORDER BY %2")
                         .arg(szoveg, Dialect::of(db).collateHu(szoveg)),
                     {ellForma});
    return out;
}

// Only titles with Folyositas 'E' fit what is recorded later: ellInsertFelvetel saves each new
// grant as already ended on its start day.
QList<Elem> EgyszeriJogcimek(const QSqlDatabase &db, int ellForma)
{
    return ctfElemek(db,
                     QStringLiteral("SELECT JogcimID, Jogcim FROM EllJogcim WHERE EllFormaID = ? AND Aktiv = 1"
                                    " AND Folyositas = 'E' ORDER BY %1")
                         .arg(Dialect::of(db).collateHu(QStringLiteral("Jogcim"))),
                     {ellForma});
}

// Unlike Ellatasok, this list also holds kinds without a grant, since the new grant may be the
// first of its kind.
QList<Elem> UjEllatasok(const QSqlDatabase &db, int modul)
{
    return ctfElemek(db,
                     QStringLiteral("SELECT EllFormaID, EllFormaTeljesNev FROM EllForma WHERE ModulID = ? AND Aktiv = 1"
                                    " AND DBTipus IN (0, 2) ORDER BY %1")
                         .arg(Dialect::of(db).collateHu(QStringLiteral("EllFormaTeljesNev"))),
                     {modul});
}

QList<Elem> Penznemek(const QSqlDatabase &db)
{
    return ctfElemek(db, QStringLiteral("SELECT PenzNemID, RovidNev FROM Penznem ORDER BY RovidNev"));
}

QList<Elem> Ugyintezok(const QSqlDatabase &db)
{
    return ctfElemek(db, QStringLiteral("SELECT DolgozoID, DolgozoNev FROM Dolgozo WHERE Aktiv = 1 AND TipusID = 1 ORDER BY %1")
                             .arg(Dialect::of(db).collateHu(QStringLiteral("DolgozoNev"))));
}

QList<Elem> UtalasTipusok(const QSqlDatabase &db)
{
    return ctfElemek(db, QStringLiteral("SELECT PugyUtalasTipusID, PugyUtalasTipus FROM PugyUtalasTipus WHERE Aktiv = 1"
                                        " ORDER BY %1")
                             .arg(Dialect::of(db).collateHu(QStringLiteral("PugyUtalasTipus"))));
}

QString BeallitasNev()
{
    return QStringLiteral("temp_ellfelveteltmp");
}

// The markers %1 to %3 are passed on unfilled, for munkaTabla to replace with the key, date and
// money types. The text widths 30 and 400 are those of the proposals table, so the generation can
// copy both texts without cutting them.
void BeallitasLetrehozas(QSqlDatabase db)
{
    CsopFuttatas::munkaTabla(db, BeallitasNev(),
                             QStringLiteral("TableID %1, FelvetelDatuma %2, FolyositasDatum %2,"
                                            " EllatasID INTEGER, JogcimID INTEGER, PenzOsszeg %3,"
                                            " PenznemID INTEGER, UgyintezoID INTEGER,"
                                            " OldUgyiratszam INTEGER DEFAULT 0, Ugyiratszam VARCHAR(30),"
                                            " OldKifizetesmod INTEGER DEFAULT 1, UtalasTipusID INTEGER,"
                                            " Megjegyzes VARCHAR(400), CsakUgyfel INTEGER DEFAULT 0"));
}

void BeallitasTorles(QSqlDatabase db)
{
    workTableDrop(db, BeallitasNev());
}

void BeallitasIras(QSqlDatabase db, const Beallitas &b)
{
    const Dialect &d = Dialect::of(db);
    // Delete and insert share one transaction, so a failing insert also brings the earlier row
    // back. The values follow the column list by position, and a new setting has to be added to
    // both, to the table and to BeallitasOlvasas.
    runInTransaction(db, [&] {
        runStatement(db, QStringLiteral("DELETE FROM %1").arg(BeallitasNev()));
        runStatement(db,
                     QStringLiteral("INSERT INTO %1 (FelvetelDatuma, FolyositasDatum, EllatasID, JogcimID, PenzOsszeg,"
                                    " PenznemID, UgyintezoID, OldUgyiratszam, Ugyiratszam, OldKifizetesmod, UtalasTipusID,"
                                    " Megjegyzes, CsakUgyfel) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                         .arg(BeallitasNev()),
                     {CsopFuttatas::nap(d, b.FelvetelDatuma), CsopFuttatas::nap(d, b.FolyositasDatum), CsopFuttatas::egesz(b.EllatasID),
                      CsopFuttatas::egesz(b.JogcimID), CsopFuttatas::penz(d, b.PenzOsszeg), CsopFuttatas::egesz(b.PenznemID), CsopFuttatas::egesz(b.UgyintezoID),
                      b.OldUgyiratszam ? 1 : 0, ctfSzoveg(b.Ugyiratszam), b.OldKifizetesmod ? 1 : 0,
                      b.OldKifizetesmod ? QVariant(QMetaType::fromType<int>()) : CsopFuttatas::egesz(b.UtalasTipusID),
                      ctfSzoveg(b.Megjegyzes), b.CsakUgyfel ? 1 : 0});
    });
}

// Takes the row with the highest TableID, the same one ellCsopTamGeneralas picks with
// MAX(TableID), so both work from the same settings even if the table held several rows.
std::optional<Beallitas> BeallitasOlvasas(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q = runStatement(db, d.limit(QStringLiteral("SELECT FelvetelDatuma, FolyositasDatum, EllatasID, JogcimID,"
                                                          " PenzOsszeg, PenznemID, UgyintezoID, OldUgyiratszam, Ugyiratszam,"
                                                          " OldKifizetesmod, UtalasTipusID, Megjegyzes, CsakUgyfel FROM %1"
                                                          " ORDER BY TableID DESC")
                                                   .arg(BeallitasNev()),
                                               1));
    if (!q.next())
        return std::nullopt;
    // Keeps null apart from 0. A plain toInt() would turn a null into 0, which ctfUres accepts as
    // filled.
    const auto egesz = [&](int i) { return q.value(i).isNull() ? QVariant() : QVariant(q.value(i).toInt()); };
    Beallitas b;
    b.FelvetelDatuma = d.dateFromSql(q.value(0));
    b.FolyositasDatum = d.dateFromSql(q.value(1));
    b.EllatasID = egesz(2);
    b.JogcimID = egesz(3);
    // A null amount leaves PenzOsszeg unset. Converted to a Currency of 0 it would pass the checks
    // of KivalasztHiba.
    if (!q.value(4).isNull())
        b.PenzOsszeg = QVariant::fromValue(d.currencyFromSql(q.value(4)));
    b.PenznemID = egesz(5);
    b.UgyintezoID = egesz(6);
    b.OldUgyiratszam = q.value(7).toInt() != 0;
    b.Ugyiratszam = q.value(8).toString();
    b.OldKifizetesmod = q.value(9).toInt() != 0;
    b.UtalasTipusID = egesz(10);
    b.Megjegyzes = q.value(11).toString();
    b.CsakUgyfel = q.value(12).toInt() != 0;
    return b;
}

// The row with the latest Kezdete up to the day wins, and no end date is looked at. With rows from
// 2023-01-01 and 2024-01-01, 2023-12-31 gets the first and 2024-05-10 the second. Without a title,
// a valid day or a matching row the result comes back with talalt false.
Osszeg TamogatasOsszeg(const QSqlDatabase &db, const QVariant &jogcim, const QDate &ma, const QDate &felvetelDatuma)
{
    Osszeg o;
    if (ctfUres(jogcim) || !ma.isValid())
        return o;
    const Dialect &d = Dialect::of(db);
    // In force on the day: started on it (whatever the time) or before.
    QSqlQuery q = runStatement(db,
                               d.limit(QStringLiteral("SELECT Osszeg, PenznemID, KepletID FROM EllJogcimOsszeg"
                                                      " WHERE JogcimID = ? AND Kezdete < ? ORDER BY Kezdete DESC"),
                                       1),
                               {jogcim, CsopFuttatas::nap(d, ma.addDays(1))});
    if (!q.next())
        return o;
    o.talalt = true;
    // Set before the formula is evaluated, so the currency is known even when kepletHiba is
    // reported.
    o.penznem = q.value(1).isNull() ? QVariant() : QVariant(q.value(1).toInt());
    const QVariant keplet = q.value(2);
    if (!keplet.isNull()) {
        // A formula takes precedence over the fixed amount of its row. It is evaluated for
        // midnight of felvetelDatuma, although the row itself was chosen by ma. When it fails or
        // gives null, the fixed amount is not used in its place.
        const RoutineResult r = KepletErtek(db, keplet, QDateTime(felvetelDatuma, QTime(0, 0)));
        // No row counts as a null value. A value may arrive as a Currency or in the form the
        // database stores, hence the two conversions below.
        const QVariant v = r.rows.isEmpty() ? QVariant() : r.rows.value(0, 0);
        if (r.code != 0 || v.isNull())
            o.kepletHiba = true;
        else
            o.osszeg = v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>() : d.currencyFromSql(v);
    } else if (!q.value(0).isNull()) {
        // Reached only without a formula. If the amount is null too, osszeg stays empty while
        // kepletHiba is false, which lets a caller tell this case from a failed formula.
        o.osszeg = d.currencyFromSql(q.value(0));
    }
    return o;
}

QString UresValasztasUzenet()
{
    return QStringLiteral("Nem hozható létre támogatás, mert a nincsennek leválogott tételek.");
}

QString AzonosTamogatasCim()
{
    return QStringLiteral("Figyelmeztetés");
}

QString AzonosTamogatasUzenet()
{
    return QStringLiteral("Nem lehet azonos a generáló támogatás és a generált támogatás.\r\n"
                          "Az ablak felsőrészén a támogatás jogcíme ne legyen <Minden tétel>re beállítva.");
}

QString KotelezoUzenet(const QString &cimke)
{
    return QStringLiteral("A(z) \"%1\" mező kitöltése kötelező!").arg(cimke);
}

QString NegativUzenet()
{
    return QStringLiteral("A(z) \"Összeg\" mező tartalma érvénytelen!\r\rAz érték nem lehet kisebb, mint 0.");
}

// Stops at the first failing check, so the order decides which message the user sees. A default
// Hiba, whose ok() is true, means that everything passed.
Hiba KivalasztHiba(bool uresValasztas, int valasztottForma, int valasztottJogcim, const Beallitas &b)
{
    if (uresValasztas)
        return {Hiba::UresValasztas, {}};
    // With title 0 as the source, every title of the same kind is refused. With source kind 1201
    // and title 5, a new grant of kind 1201 and title 6 passes and title 5 does not. An empty new
    // title does not match a single source title and is left to the required check.
    if (!ctfUres(b.EllatasID) && b.EllatasID.toInt() == valasztottForma
        && (valasztottJogcim == 0 || (!ctfUres(b.JogcimID) && b.JogcimID.toInt() == valasztottJogcim)))
        return {Hiba::AzonosTamogatas, {}};
    // The order of the entries is the order of reporting: when the first date and the amount are
    // both missing, only "Megállapítás dát." is named.
    const struct {
        bool ures;
        const char *cimke;
    } kotelezo[] = {
        {!b.FelvetelDatuma.isValid(), "Megállapítás dát."},
        {!b.FolyositasDatum.isValid(), "Folyósítás dátuma"},
        {ctfUres(b.EllatasID), "Ellátás"},
        {ctfUres(b.JogcimID), "Jogcím"},
        {ctfUres(b.PenzOsszeg), "Összeg"},
        {ctfUres(b.PenznemID), "Pénznem"},
        {ctfUres(b.UgyintezoID), "Ügyintéző"},
        {!b.OldKifizetesmod && ctfUres(b.UtalasTipusID), "Kifizetésmód"},
    };
    for (const auto &k : kotelezo)
        if (k.ures)
            return {Hiba::Kotelezo, QString::fromUtf8(k.cimke)};
    // Runs after the required fields, so the amount is known to be filled. An amount of 0 passes
    // and -1 is refused.
    if (b.PenzOsszeg.value<Currency>() < Currency())
        return {Hiba::Negativ, {}};
    return {};
}

} // namespace CsopTam
