/*
 * Holds the invoicing routines that work on two pairs of tables: working invoices in SzlaSzamlaFej
 * and SzlaSzamlaTetel, issued ones in SzlaKimentSzamlaFej and SzlaKimentSzamlaTetel. Finishing
 * moves an invoice from the first pair to the second and gives it its number; making a storno or
 * credit copies an issued one back as a new working invoice, which must then be finished like any
 * other. Each body takes a RoutineCall, puts its output row into the call's result and returns 0
 * or an error code. The bodies are reached both through the typed functions of namespace Szla and
 * by name, after registerSzlaRoutines has run.
 */
#include "invoicing/model/engine/SzlaRoutines.h"

#include "invoicing/model/invoices/SzlaTetelID.h"
#include "platform/data/Dialect.h"

namespace {

// The typed functions and the registration share these names, so both ways in refer to the same
// routine.
const QString kGenSzamlaSzam = QStringLiteral("GenSzamlaSzam");
const QString kSzlaFinish = QStringLiteral("SzlaFinish");
const QString kSzlaCreateStornoSzamla = QStringLiteral("SzlaCreateStornoSzamla");
const QString kSzlaOnStorno = QStringLiteral("SzlaOnStorno");
const QString kSzlaGetVevoCim = QStringLiteral("SzlaGetVevoCim");

// Header columns a working and an issued invoice share, copied as they are.
const QString kFejOszlopok = QStringLiteral(
    "SzallitoID, SzallitoNev, SzallitoIrsz, SzallitoTelepules, SzallitoUtca, SzallitoHazszam, SzallitoHrsz, "
    "SzallitoAdoszam, SzallitoSzamlaszam, SzallitoBank, UgyfelID, JogiszemelyID, DolgozoID, VevoNev, VevoIrsz, "
    "VevoTelepules, VevoUtca, VevoHazszam, VevoHrsz, VevoAdoszam, VevoSzamlaszam, FizetesiMod, Peldanyszam, "
    "Megjegyzes, PenzNemRovidNev, Tipus, MegrendelesSzama, KerekitesMerteke");

// Puts the alias before each column: "A, B" with alias F gives "F.A, F.B". The split needs exactly
// a comma and one blank, so a list written otherwise would leave columns without alias. As the
// INSERT and SELECT lists both come from one constant, their order cannot drift apart.
QString prefixed(const QString &alias, const QString &columns)
{
    QStringList out;
    for (const QString &c : columns.split(QStringLiteral(", ")))
        out << alias + QLatin1Char('.') + c;
    return out.join(QStringLiteral(", "));
}

// A null that still carries the int type, for binding to id columns.
QVariant nullInt()
{
    return QVariant(QMetaType::fromType<int>());
}

// A null flag counts as not set.
bool flag(const QVariant &v)
{
    return !v.isNull() && v.toInt() != 0;
}

void setRow(RoutineCall &call, const QStringList &columns, const QVariantList &values)
{
    call.result().columns = columns;
    call.result().rows = {values};
}

// Reserves a block of numbers or only reads the next one. With an increment above 0 the row moves
// on and the first number of the block is returned: from 17 with increment 3 the row holds 20 and
// the caller gets 17, owning 17 to 19. With 0 or less nothing is reserved, so another caller may
// be given the same number.
int genSzamlaSzam(RoutineCall &call, const QVariant &ev, const QVariant &szallito, int increment)
{
    RowSet row;
    if (increment > 0)
        row = call.select(
            QStringLiteral("UPDATE SzlaSzallitoSzamlaszam SET KovetkezoSzamlaSzam = KovetkezoSzamlaSzam + ? "
                           "WHERE SzallitoID = ? AND Ev = ? RETURNING KovetkezoSzamlaSzam - ?, Elotag"),
            {increment, szallito, ev, increment});
    else
        row = call.select(
            QStringLiteral(
                "SELECT KovetkezoSzamlaSzam, Elotag FROM SzlaSzallitoSzamlaszam WHERE SzallitoID = ? AND Ev = ?"),
            {szallito, ev});
    // A missing numbering row is no error here: the code is still 0, and the caller must look for
    // the serial -1, which comes with a null prefix.
    const QStringList columns{QStringLiteral("SzamlaSorszam"), QStringLiteral("SzamlaElotag")};
    if (row.isEmpty())
        setRow(call, columns, {-1, QVariant(QMetaType::fromType<QString>())});
    else
        setRow(call, columns, {row.value(0, 0).toInt(), row.value(0, 1)});
    return 0;
}

// Turns a working invoice into an issued one: header and items are copied, the original of a
// storno or credit is marked, the working copy is deleted, and the number is given last. Several
// error codes are returned after rows have been written, so the caller's transaction must be
// rolled back on any code but 0, or a half-made invoice would remain.
int finish(RoutineCall &call, const QVariant &szamlaID)
{
    const Dialect &d = call.dialect();
    // The statements are kept prepared: a batch finishes many invoices one after the other.
    const QList<QVariantList> fejSorok = call.kept(
        QStringLiteral("SELECT F.SzallitoID, F.SzamlaKelte, F.TeljesitesIdeje, F.StornoSzamla, F.EredetiSzamla, "
                       "(SELECT 1 FROM SzlaSzallito S WHERE S.SzallitoID = F.SzallitoID) "
                       "FROM SzlaSzamlaFej F WHERE F.SzamlaID = ?"),
        {szamlaID});
    // An invoice finished before ends here too, because finishing deletes its working header.
    if (fejSorok.isEmpty())
        return Szla::HibaFej;
    const QVariantList &fej = fejSorok.first();
    const QVariant szallito = fej.at(0);
    const QDate kelte = d.dateFromSql(fej.at(1));
    const QDate teljesites = d.dateFromSql(fej.at(2));
    // The kind follows from two columns: StornoSzamla set means a storno, an EredetiSzamla without
    // it a credit invoice, and neither a plain invoice.
    const bool storno = flag(fej.at(3));
    const QVariant eredeti = fej.at(4);
    const bool jovairo = !eredeti.isNull() && !storno;
    // The subquery gives null when the supplier has no row in SzlaSzallito.
    if (fej.at(5).isNull())
        return Szla::HibaSzallito;
    // The number belongs to the year of performance, not of the invoice date: an invoice dated 3
    // January 2024 for a performance on 28 December 2023 takes its number from the 2023 row.
    const int ev = teljesites.year();

    // Everything but the number is written first, so the numbering row stays locked only for the
    // date check and the number itself. The issued header waits without a serial meanwhile.
    call.kept(
        QStringLiteral("INSERT INTO SzlaKimentSzamlaFej (SzamlaID, SzamlaEv, VevoRovidNev, SzamlaKelte, "
                       "TeljesitesIdeje, FizetesiHatarido, Nyomtatva, UjraNyomtatva, Fizetve, DatumFizetve, "
                       "StornoSzamla, StornoKeszult, EredetiSzamla, JovairoSzamla, JovairoEredetiSzamla, %1) "
                       "SELECT F.SzamlaID, ?, (SELECT J.ListaRovidNev FROM JogiSzemely J "
                       "WHERE J.JogiSzemelyID = F.JogiszemelyID), F.SzamlaKelte, F.TeljesitesIdeje, "
                       "F.FizetesiHatarido, F.Nyomtatva, F.UjraNyomtatva, F.Fizetve, F.DatumFizetve, ?, "
                       "F.StornoKeszult, ?, ?, ?, %2 FROM SzlaSzamlaFej F WHERE F.SzamlaID = ?")
            .arg(kFejOszlopok, prefixed(QStringLiteral("F"), kFejOszlopok)),
        {ev, storno ? 1 : 0, storno ? eredeti : nullInt(), jovairo ? 1 : 0, jovairo ? eredeti : nullInt(), szamlaID});

    const QList<QVariantList> tetelek = call.kept(
        QStringLiteral("SELECT TetelID, AruCikkID, AruCikkNev, SZJ, EgysegAr, AfaID, "
                       "AfaTartalom, Mennyiseg, MEgyseg, Kedvezmeny FROM SzlaSzamlaTetel "
                       "WHERE SzamlaID = ? ORDER BY TetelID"),
        {szamlaID});
    // The items in statements of up to 100 rows each.
    const QString insertTetel = QStringLiteral(
        "INSERT INTO SzlaKimentSzamlaTetel (TetelID, SzamlaID, AruCikkID, AruCikkNev, SZJ, EgysegAr, AfaID, "
        "AfaTartalom, Mennyiseg, MEgyseg, Kedvezmeny, Netto, AfaErtek, Brutto, KedvezmenyEgysegAr, KedvezmenyNetto, "
        "KedvezmenyAfa, KedvezmenyBrutto, BaseNetto, BaseAfa, BaseBrutto) VALUES ");
    // One placeholder for each of the 21 columns of insertTetel; the column list, this row and the
    // binds below must change together.
    const QString sor = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    constexpr qsizetype egyszerre = 100;
    auto m = [&](Currency c) { return d.currencyToSql(c); };
    // 250 items go out as 100, 100 and 50 rows. The full statements have the same text, so the
    // prepared one serves again. An invoice without items skips the loop and is issued with its
    // header alone.
    for (qsizetype elso = 0; elso < tetelek.size(); elso += egyszerre) {
        QStringList sorok;
        QVariantList binds;
        for (qsizetype i = elso; i < qMin(elso + egyszerre, tetelek.size()); ++i) {
            const QVariantList &t = tetelek.at(i);
            // The positions follow the SELECT above: 4 is the unit price, 7 the quantity, 9 the
            // discount per unit and 6 the VAT percent, in the order tetelOsszeg takes them.
            const Szla::TetelOsszeg o = Szla::tetelOsszeg(d.currencyFromSql(t.at(4)), d.currencyFromSql(t.at(7)),
                                                          d.currencyFromSql(t.at(9)), d.currencyFromSql(t.at(6)));
            sorok << sor;
            binds << t.at(0) << szamlaID << t.at(1) << t.at(2) << t.at(3) << t.at(4) << t.at(5) << t.at(6) << t.at(7)
                  << t.at(8) << t.at(9) << m(o.Netto) << m(o.AfaErtek) << m(o.Brutto) << m(o.KedvezmenyEgysegAr)
                  << m(o.KedvezmenyNetto) << m(o.KedvezmenyAfa) << m(o.KedvezmenyBrutto) << m(o.BaseNetto)
                  << m(o.BaseAfa) << m(o.BaseBrutto);
        }
        call.kept(insertTetel + sorok.join(QStringLiteral(", ")), binds);
    }

    // The original of a storno or credit invoice is marked in the same transaction.
    if (storno || jovairo) {
        // The condition on both flags makes the update the test as well: an original already
        // cancelled or credited, or an id that matches no issued invoice, changes no row and the
        // finish fails. Because a storno marks its original before the date check, the cancelled
        // invoice no longer limits the date of its own storno.
        const QSqlQuery jel = call.exec(
            QStringLiteral("UPDATE SzlaKimentSzamlaFej SET %1 = 1 WHERE SzamlaID = ? AND StornoKeszult = 0 "
                           "AND JovairoKeszult = 0")
                .arg(storno ? QStringLiteral("StornoKeszult") : QStringLiteral("JovairoKeszult")),
            {eredeti});
        if (jel.numRowsAffected() != 1)
            return Szla::HibaMarKeszult;
    }
    // The working items go with their header.
    call.kept(QStringLiteral("DELETE FROM SzlaSzamlaFej WHERE SzamlaID = ?"), {szamlaID});

    // The numbering row of the performance year, locked and moved on in one statement.
    const QList<QVariantList> szam = call.kept(
        QStringLiteral("UPDATE SzlaSzallitoSzamlaszam SET KovetkezoSzamlaSzam = KovetkezoSzamlaSzam + 1 "
                       "WHERE SzallitoID = ? AND Ev = ? RETURNING KovetkezoSzamlaSzam - 1, Elotag"),
        {szallito, ev});
    // The supplier has no numbering row for that year. None is created here, so it must exist
    // before the call.
    if (szam.isEmpty())
        return Szla::HibaSorszam;
    // RETURNING sees the row after the update, hence the minus 1 in the statement: a row holding
    // 17 now holds 18, and this invoice gets 17.
    const int sorszam = szam.first().at(0).toInt();
    const QString elotag = szam.first().at(1).toString();

    // The date check again, under the lock: not before the latest other issued invoice of the
    // supplier and year that no storno cancelled.
    const QList<QVariantList> utolso =
        call.kept(Szla::utolsoKelteSql(d), Szla::utolsoKelteParams(d, szallito, kelte.year(), szamlaID));
    const QVariant legutobbi = utolso.isEmpty() ? QVariant() : utolso.first().at(0);
    // The same day is accepted: after an invoice of 10 March another of 10 March passes and one of
    // 9 March is refused. The year searched is that of the invoice date, which may differ from the
    // numbering year.
    if (!legutobbi.isNull() && kelte < d.dateFromSql(legutobbi))
        return Szla::HibaKelte;

    call.kept(QStringLiteral("UPDATE SzlaKimentSzamlaFej SET SzamlaSorszam = ?, Szamlaszam = ? WHERE SzamlaID = ?"),
              {sorszam, Szla::szamlaszam(elotag, sorszam, ev), szamlaID});
    setRow(call, {QStringLiteral("NERROR")}, {0});
    return 0;
}

// Makes a working invoice out of an issued one, with the quantities negated and a reference to the
// original. It neither numbers the new invoice nor marks the original; both happen when the new
// invoice is finished.
int createStorno(RoutineCall &call, const QVariant &szamlaID, bool storno, bool jovairo, const QDate &kelte,
                 bool eredetiDatumok)
{
    // Exactly one of the two kinds must be asked for; both or neither is refused.
    if (storno == jovairo)
        return Szla::HibaJelzo;
    const Dialect &d = call.dialect();
    // The original locked: two workstations making a storno of it at once come here in turn.
    const RowSet eredeti = call.selectForUpdate(
        QStringLiteral("SELECT StornoKeszult, JovairoKeszult FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?"), {szamlaID});
    if (eredeti.isEmpty())
        return Szla::HibaFej;
    // Besides the two flags, a working invoice that already refers to this original blocks a
    // second one, since the flags are set only at its finish.
    if (flag(eredeti.value(0, 0)) || flag(eredeti.value(0, 1))
        || !call.value(QStringLiteral("SELECT 1 FROM SzlaSzamlaFej WHERE EredetiSzamla = ?"), {szamlaID}).isNull())
        return Szla::HibaMarKeszult;

    const QVariant datum = d.dateToSql(kelte);
    // The performance date and the deadline are either columns of the original or placeholders for
    // the new date, so the bind list has 3 or 5 values and must follow the placeholders from left
    // to right. EredetiSzamla is filled for a credit as well; finish tells the two apart by
    // StornoSzamla.
    const RowSet uj = call.select(
        QStringLiteral(
            "INSERT INTO SzlaSzamlaFej (SzamlaKelte, TeljesitesIdeje, FizetesiHatarido, Nyomtatva, "
            "UjraNyomtatva, Fizetve, StornoSzamla, StornoKeszult, EredetiSzamla, %1) "
            "SELECT ?, %3, %4, 0, 0, 0, ?, 0, K.SzamlaID, %2 FROM SzlaKimentSzamlaFej K WHERE K.SzamlaID = ? "
            "RETURNING SzamlaID")
            .arg(kFejOszlopok, prefixed(QStringLiteral("K"), kFejOszlopok),
                 eredetiDatumok ? QStringLiteral("K.TeljesitesIdeje") : QStringLiteral("?"),
                 eredetiDatumok ? QStringLiteral("K.FizetesiHatarido") : QStringLiteral("?")),
        eredetiDatumok ? QVariantList{datum, storno ? 1 : 0, szamlaID}
                       : QVariantList{datum, datum, datum, storno ? 1 : 0, szamlaID});
    const QVariant ujID = uj.value(0, 0);

    const RowSet tetelek = call.select(
        QStringLiteral("SELECT TetelID FROM SzlaKimentSzamlaTetel WHERE SzamlaID = ? ORDER BY TetelID"), {szamlaID});
    // Each copy needs an item id of its own, so the items are inserted one by one. Only the
    // quantity changes sign: 2 pieces at 1000 become -2 at 1000, and finish then computes a net of
    // -2000 before discount.
    for (const QVariantList &t : tetelek.rows) {
        QSqlDatabase &db = call.db();
        call.exec(
            QStringLiteral("INSERT INTO SzlaSzamlaTetel (TetelID, SzamlaID, AruCikkID, AruCikkNev, SZJ, EgysegAr, "
                           "AfaID, AfaTartalom, Mennyiseg, MEgyseg, Kedvezmeny) "
                           "SELECT ?, ?, AruCikkID, AruCikkNev, SZJ, EgysegAr, AfaID, AfaTartalom, -Mennyiseg, "
                           "MEgyseg, Kedvezmeny FROM SzlaKimentSzamlaTetel WHERE TetelID = ?"),
            {SzlaTetelID::next(db), ujID, t.at(0)});
    }
    setRow(call, {QStringLiteral("UJSZAMLAID")}, {ujID.toInt()});
    return 0;
}

// Sets the flags of an original from the issued invoices that refer to it. It can be repeated
// without effect: a flag already set is left alone, and without a referring invoice nothing
// changes and the code is still 0. After a finish, which marks the original itself, it finds
// nothing to do.
int onStorno(RoutineCall &call, const QVariant &szamlaID)
{
    call.exec(
        QStringLiteral("UPDATE SzlaKimentSzamlaFej SET StornoKeszult = 1 WHERE SzamlaID = ? AND StornoKeszult = 0 "
                       "AND EXISTS (SELECT 1 FROM SzlaKimentSzamlaFej S WHERE S.EredetiSzamla = ? "
                       "AND S.StornoSzamla = 1)"),
        {szamlaID, szamlaID});
    call.exec(QStringLiteral("UPDATE SzlaKimentSzamlaFej SET JovairoKeszult = 1 WHERE SzamlaID = ? "
                             "AND JovairoKeszult = 0 AND EXISTS (SELECT 1 FROM SzlaKimentSzamlaFej S "
                             "WHERE S.JovairoEredetiSzamla = ? AND S.JovairoSzamla = 1)"),
              {szamlaID, szamlaID});
    return 0;
}

// Reads the name and address of the first id given, in the order customer, employee, legal person;
// null and 0 both count as not given. The address tables are joined with LEFT JOIN, so a buyer
// without a primary address still returns a name.
int getVevoCim(RoutineCall &call, const QVariant &ugyfel, const QVariant &dolgozo, const QVariant &jogi,
               const QVariant &gyujto, bool doInsert)
{
    RowSet cim;
    const QString cimOszlopok = QStringLiteral("T.IrSzam, T.TelepulesNev, S.UtcaNev, C.Hazszam");
    if (!ugyfel.isNull() && ugyfel.toInt() != 0)
        cim = call.select(QStringLiteral("SELECT U.UgyfelNev, %1 FROM SzeUgyfel U "
                                         "LEFT JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID AND C.Elsodleges = 1 "
                                         "LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID "
                                         "LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID WHERE U.UgyfelID = ?")
                              .arg(cimOszlopok),
                          {ugyfel});
    else if (!dolgozo.isNull() && dolgozo.toInt() != 0)
        cim = call.select(QStringLiteral("SELECT C.DolgozoNev, %1 FROM Dolgozo C "
                                         "LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID "
                                         "LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID WHERE C.DolgozoID = ?")
                              .arg(cimOszlopok),
                          {dolgozo});
    else if (!jogi.isNull() && jogi.toInt() != 0)
        cim = call.select(QStringLiteral("SELECT J.Nev, %1 FROM JogiSzemely J "
                                         "LEFT JOIN JSzTelephely C ON C.JogiSzemelyID = J.JogiSzemelyID "
                                         "AND C.Elsodleges = 1 "
                                         "LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID "
                                         "LEFT JOIN CimUtca S ON S.UtcaID = C.UtcaID WHERE J.JogiSzemelyID = ?")
                              .arg(cimOszlopok),
                          {jogi});
    // The widths of the invoice's buyer columns.
    const int hossz[] = {100, 6, 50, 50, 20};
    // The three queries select name, postcode, town, street and house number in this order, which
    // the widths and the result columns rely on. Longer texts are cut, not refused.
    QVariantList values;
    for (int i = 0; i < 5; ++i)
        values << cim.value(0, i).toString().left(hossz[i]);
    setRow(call,
           {QStringLiteral("Nev"), QStringLiteral("Irsz"), QStringLiteral("Telepules"), QStringLiteral("Utca"),
            QStringLiteral("Hazszam")},
           values);
    // The collecting row is written only when the buyer was found. It stores the cut texts, the
    // same as those returned.
    if (doInsert && !cim.isEmpty()) {
        // An id of 0 is stored as null. The binds below put the legal person before the employee,
        // unlike the parameters of this function.
        auto id = [](const QVariant &v) { return v.isNull() || v.toInt() == 0 ? nullInt() : QVariant(v.toInt()); };
        call.exec(
            QStringLiteral("INSERT INTO SzlaVevoGyujto (UgyfelID, JogiszemelyID, DolgozoID, VevoNev, VevoIrsz, "
                           "VevoTelepules, VevoUtca, VevoHazszam, GyujtoMasterID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id(ugyfel), id(jogi), id(dolgozo), values.at(0), values.at(1), values.at(2), values.at(3), values.at(4),
             gyujto});
    }
    return 0;
}

bool boolParam(RoutineCall &c, const char *name)
{
    return flag(c.param(QString::fromLatin1(name)));
}

} // namespace

namespace Szla {

// Computes an item's amounts before discount, of the discount and after it, where kedvezmeny is an
// amount per unit. For a price of 1000, quantity 2, discount 100 and 27 percent VAT the base is
// 2000 + 540 = 2540, the discount 200 + 54 = 254 and the result 1800 + 486 = 2286.
TetelOsszeg tetelOsszeg(Currency egysegAr, Currency mennyiseg, Currency kedvezmeny, Currency afaSzazalek)
{
    TetelOsszeg o;
    o.BaseNetto = egysegAr.timesHalfEven(mennyiseg);
    o.BaseAfa = o.BaseNetto.percentHalfEven(afaSzazalek);
    o.BaseBrutto = o.BaseNetto + o.BaseAfa;
    o.KedvezmenyEgysegAr = kedvezmeny;
    o.KedvezmenyNetto = kedvezmeny.timesHalfEven(mennyiseg);
    o.KedvezmenyAfa = o.KedvezmenyNetto.percentHalfEven(afaSzazalek);
    o.KedvezmenyBrutto = o.KedvezmenyNetto + o.KedvezmenyAfa;
    o.Netto = o.BaseNetto - o.KedvezmenyNetto;
    // VAT is taken from the discounted net itself, not as the difference of the two VAT amounts,
    // so rounding can make it differ from that difference in the last digit.
    o.AfaErtek = o.Netto.percentHalfEven(afaSzazalek);
    o.Brutto = o.Netto + o.AfaErtek;
    return o;
}

// Finds the latest date by descending order and a limit of one row; no row means the supplier has
// no such invoice in the year. The placeholders are filled by utolsoKelteParams in the same order.
QString utolsoKelteSql(const Dialect &d)
{
    return d.limit(QStringLiteral("SELECT SzamlaKelte FROM SzlaKimentSzamlaFej WHERE SzallitoID = ? "
                                  "AND SzamlaKelte >= ? AND SzamlaKelte < ? AND StornoKeszult <> 1 AND SzamlaID <> ? "
                                  "ORDER BY SzamlaKelte DESC"),
                   1);
}

// The range is half open: for 2024 it runs from 1 January 2024 up to but not including 1 January
// 2025. sajat must not be null, because a comparison with null would select no row and the date
// check would find nothing.
QVariantList utolsoKelteParams(const Dialect &d, const QVariant &szallitoID, int ev, const QVariant &sajat)
{
    return {szallitoID, d.dateToSql(QDate(ev, 1, 1)), d.dateToSql(QDate(ev + 1, 1, 1)), sajat};
}

// Serial 17 of 2024 with prefix A gives "A-0017/2024", without a prefix "0017/2024". Four digits
// are a minimum: 12345 is written in full.
QString szamlaszam(const QString &elotag, int sorszam, int ev)
{
    const QString szam = QStringLiteral("%1/%2").arg(sorszam, 4, 10, QLatin1Char('0')).arg(ev);
    return elotag.isEmpty() ? szam : elotag + QLatin1Char('-') + szam;
}

RoutineResult GenSzamlaSzam(QSqlDatabase db, int evszam, int szallitoID, int increment)
{
    return RoutineRegistry::run(
        db, kGenSzamlaSzam, [&](RoutineCall &c) { return genSzamlaSzam(c, evszam, szallitoID, increment); },
        RoutineRegistry::HandsOutNumbers);
}

RoutineResult SzlaFinish(QSqlDatabase db, int szamlaID)
{
    RoutineResult r = RoutineRegistry::run(
        db, kSzlaFinish, [&](RoutineCall &c) { return finish(c, szamlaID); }, RoutineRegistry::HandsOutNumbers);
    // A failed call gets a NERROR row holding its code, so a caller can read NERROR after success
    // and failure alike.
    if (!r.ok())
        r.rows = RowSet{{QStringLiteral("NERROR")}, {{r.code}}};
    return r;
}

RoutineResult SzlaCreateStornoSzamla(QSqlDatabase db, int szamlaID, bool storno, bool jovairo, const QDate &kelte,
                                     bool eredetiDatumok)
{
    return RoutineRegistry::run(
        db, kSzlaCreateStornoSzamla,
        [&](RoutineCall &c) { return createStorno(c, szamlaID, storno, jovairo, kelte, eredetiDatumok); },
        RoutineRegistry::HandsOutNumbers);
}

RoutineResult SzlaOnStorno(QSqlDatabase db, int userID, int szamlaID)
{
    Q_UNUSED(userID)
    return RoutineRegistry::run(db, kSzlaOnStorno, [&](RoutineCall &c) { return onStorno(c, szamlaID); });
}

RoutineResult SzlaGetVevoCim(QSqlDatabase db, const QVariant &ugyfelID, const QVariant &dolgozoID,
                             const QVariant &jogiSzemelyID, int gyujtoMasterID, bool doInsert)
{
    return RoutineRegistry::run(db, kSzlaGetVevoCim, [&](RoutineCall &c) {
        return getVevoCim(c, ugyfelID, dolgozoID, jogiSzemelyID, gyujtoMasterID, doInsert);
    });
}

} // namespace Szla

// Registers the same bodies by name, taking their arguments from the call's named parameters. Each
// setParameters list names the inputs first, then the columns of the result row if there is one;
// these names must match the strings the lambdas read and those the bodies pass to setRow.
void registerSzlaRoutines()
{
    RoutineRegistry &r = RoutineRegistry::instance();
    r.add(
        kGenSzamlaSzam,
        [](RoutineCall &c) {
            return genSzamlaSzam(c, c.param(QStringLiteral("Evszam")), c.param(QStringLiteral("SzallitoID")),
                                 c.param(QStringLiteral("Increment")).toInt());
        },
        RoutineRegistry::HandsOutNumbers);
    r.setParameters(kGenSzamlaSzam,
                    {QStringLiteral("Evszam"), QStringLiteral("SzallitoID"), QStringLiteral("Increment"),
                     QStringLiteral("SzamlaSorszam"), QStringLiteral("SzamlaElotag")});
    r.add(
        kSzlaFinish, [](RoutineCall &c) { return finish(c, c.param(QStringLiteral("NSzamlaID"))); },
        RoutineRegistry::HandsOutNumbers);
    r.setParameters(kSzlaFinish, {QStringLiteral("NSzamlaID"), QStringLiteral("NERROR")});
    r.add(
        kSzlaCreateStornoSzamla,
        [](RoutineCall &c) {
            // The date arrives in the database's form and is converted through the dialect, since
            // createStorno works with a QDate.
            return createStorno(
                c, c.param(QStringLiteral("NSZAMLAID")), boolParam(c, "STORNO_SZAMLA"), boolParam(c, "JOVAIRO_SZAMLA"),
                c.dialect().dateFromSql(c.param(QStringLiteral("SzamlaKelte"))), boolParam(c, "EredetiDatumok"));
        },
        RoutineRegistry::HandsOutNumbers);
    r.setParameters(kSzlaCreateStornoSzamla,
                    {QStringLiteral("NSZAMLAID"), QStringLiteral("STORNO_SZAMLA"), QStringLiteral("JOVAIRO_SZAMLA"),
                     QStringLiteral("SzamlaKelte"), QStringLiteral("EredetiDatumok"), QStringLiteral("UJSZAMLAID")});
    r.add(kSzlaOnStorno, [](RoutineCall &c) { return onStorno(c, c.param(QStringLiteral("NSzamlaID"))); });
    r.setParameters(kSzlaOnStorno, {QStringLiteral("NUserID"), QStringLiteral("NSzamlaID")});
    r.add(kSzlaGetVevoCim, [](RoutineCall &c) {
        return getVevoCim(c, c.param(QStringLiteral("UgyfelID")), c.param(QStringLiteral("DolgozoID")),
                          c.param(QStringLiteral("JogiSzemelyID")), c.param(QStringLiteral("GyujtoMasterID")),
                          boolParam(c, "doInsert"));
    });
    r.setParameters(kSzlaGetVevoCim,
                    {QStringLiteral("UgyfelID"), QStringLiteral("DolgozoID"), QStringLiteral("JogiSzemelyID"),
                     QStringLiteral("GyujtoMasterID"), QStringLiteral("doInsert"), QStringLiteral("Nev"),
                     QStringLiteral("Irsz"), QStringLiteral("Telepules"), QStringLiteral("Utca"),
                     QStringLiteral("Hazszam")});
}
