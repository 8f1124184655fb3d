/*
 * Gathers the texts printed on the data sheets from a registration, the entry form's fields, read
 * through mezo by column name, and the code tables. aPars() fills numbered slots with codes and
 * figures, while osszetett() builds a list of points, each with its caption, the chosen code and
 * the list of possible codes. Both use kod() for the chosen code and the shared formatting
 * helpers, which turn missing values into empty text. Database errors reach the caller, except in
 * kodLista().
 */
#include "registry/model/datasheet/AdatlapNyomtatas.h"

#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "registry/model/base/IktFunc.h"

#include <QDateTime>

namespace Adatlap {

namespace {

// Blank text counts as missing, but zero does not, so a stored 0 is printed.
bool nincs(const QVariant &v)
{
    return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty();
}

QString datumSzoveg(const QVariant &v)
{
    if (nincs(v))
        return {};
    // A QDate is taken as it is; other types go through QDateTime, and one that gives no valid
    // date prints as empty text.
    const QDate d = v.metaType().id() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

QString egeszSzoveg(const QVariant &v)
{
    // Nothing is rounded here: a value with a fraction keeps it, as in szamSzoveg.
    return nincs(v) ? QString() : szamSzoveg(v);
}

// The caption of a point: the year's row title of the column, else the form's own.
QString pontFelirat(const QSqlDatabase &db, const QString &mezo, int ev, const char *alap)
{
    const QString cim = GetAdatlapSorMegnevezes(db, mezo, ev);
    // The built-in captions hold accented letters, so they must be read as UTF-8.
    return cim.isEmpty() ? QString::fromUtf8(alap) : cim;
}

} // namespace

QString szamSzoveg(const QVariant &v)
{
    if (nincs(v))
        return {};
    // The text is parsed first, which keeps decimals exact; the double is only the fallback for
    // text that Currency cannot read.
    std::optional<Currency> c = Currency::parse(v.toString());
    if (!c)
        c = Currency::fromDouble(v.toDouble());
    QString s = c->toPlainString(4, QLatin1Char(','));
    // Trailing zeros go first, then a comma left bare: "12,5000" becomes "12,5" and "100,0000"
    // becomes "100". The comma stops the loop, so the zeros of 100 itself survive.
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    return s;
}

// Number 88, sub-number 3 and year 2026 give "88 - 3 / 2026".
QString iktatoszam(const Regisztracio &reg)
{
    return reg.szam + QStringLiteral(" - ") + reg.alszam + QStringLiteral(" / ") + QString::number(reg.ev);
}

AdatlapNyomtatas::AdatlapNyomtatas(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString AdatlapNyomtatas::kodLista(const QString &tabla) const
{
    // A table name cannot be bound as a value, so only names that kodTabla accepts get into the
    // SQL text.
    if (!kodTabla(tabla))
        return {};
    QStringList sorok;
    try {
        const QList<QVariantList> rows =
            runRows(m_db, QStringLiteral("SELECT MEGNEVEZES, Kod FROM %1 WHERE Aktiv = 1 ORDER BY Kod").arg(tabla));
        for (const QVariantList &r : rows)
            sorok << r.value(0).toString() + QStringLiteral(" (") + r.value(1).toString() + QLatin1Char(')');
    } catch (const DatasetError &) {
        // A table that cannot be read prints an empty list.
        return {};
    }
    return sorok.join(QStringLiteral(", "));
}

KodErtek AdatlapNyomtatas::kod(const QString &tabla, const QVariant &id) const
{
    // Zero, negative and non-numeric ids count as no choice and give an empty pair without a
    // query.
    if (!kodTabla(tabla) || nincs(id) || id.toLongLong() <= 0)
        return {};
    // Unlike kodLista, this does not filter on Aktiv, so a code chosen earlier still prints after
    // it is made inactive. Errors are not caught here either.
    const QList<QVariantList> rows =
        runRows(m_db, QStringLiteral("SELECT MEGNEVEZES, Kod FROM %1 WHERE ID = ?").arg(tabla), {id.toLongLong()});
    if (rows.isEmpty())
        return {};
    return {rows.first().value(0).toString(), rows.first().value(1).toString()};
}

TAAdatlapPars AdatlapNyomtatas::aPars(const Regisztracio &reg, const Mezok &mezo) const
{
    TAAdatlapPars p;
    p.iktatoszam = iktatoszam(reg);
    // Points are numbered from 1 and the arrays from 0, so point 5 fills index 4. The table name
    // is stored along with the code, since it is also needed for the lookup.
    const auto kodPont = [&](int pont, const char *oszlop, const char *tabla) {
        p.tabla[pont - 1] = QString::fromLatin1(tabla);
        p.ertek[pont - 1] = kod(p.tabla[pont - 1], mezo(QString::fromLatin1(oszlop))).kod;
    };
    // The first four points come ready from the registration and need no lookup; the tables of
    // points 2-4 are only named, and point 1 gets none.
    p.ertek[0] = reg.irattariKod;
    p.ertek[1] = reg.eljarasKod;
    p.ertek[2] = reg.hatHozoKod;
    p.ertek[3] = reg.formaKod;
    p.tabla[1] = QStringLiteral("IktEljarasJellege");
    p.tabla[2] = QStringLiteral("IktHatarozatHozoSzerv");
    p.tabla[3] = QStringLiteral("IktHatarozatTartalma");
    kodPont(5, "ALUgyintIdotartamA", "IktUgyintHatarido");
    // Point 6 and points 12-19 are plain figures or dates, so they have a value but no table.
    p.ertek[5] = egeszSzoveg(mezo(QStringLiteral("ALHataridotullepes")));
    kodPont(7, "ALSajatHataskorA", "IktJogEljartipus");
    kodPont(8, "ALUjraDontA", "IktJogEljarDonttipus");
    kodPont(9, "ALMeltDontA", "IktJogEljarDontMeghoz");
    kodPont(10, "AL1FokHatfelulvizsgA", "IktJogEljarDontTartam");
    kodPont(11, "ALDontessora", "IKTDontessorsa");
    p.ertek[11] = szamSzoveg(mezo(QStringLiteral("MunkaOrak")));
    p.ertek[12] = szamSzoveg(mezo(QStringLiteral("EljarasiKoltseg")));
    p.ertek[13] = szamSzoveg(mezo(QStringLiteral("KozigBirsag")));
    p.ertek[14] = egeszSzoveg(mezo(QStringLiteral("HatEllenorzes")));
    p.ertek[15] = egeszSzoveg(mezo(QStringLiteral("SommasElj")));
    p.ertek[16] = datumSzoveg(mezo(QStringLiteral("HatalybaLepes")));
    p.ertek[17] = szamSzoveg(mezo(QStringLiteral("HatVisszaFiz")));
    p.ertek[18] = datumSzoveg(mezo(QStringLiteral("ALExpeditalasDatum")));
    return p;
}

Osszetett AdatlapNyomtatas::osszetett(Tipus t, const Regisztracio &reg, const Mezok &mezo, int ev) const
{
    Osszetett o;
    o.iktatoszam = iktatoszam(reg);
    // Only the first six characters are printed; a shorter code is kept whole.
    o.irattariJel = reg.irattariKod.left(6);
    // Each point reads its table twice, once for the chosen row and once for the full list, and
    // the order of the calls is the printed order.
    const auto pont = [&](const QString &felirat, const char *oszlop, const char *tabla) {
        const QString tablaNev = QString::fromLatin1(tabla);
        o.pontok << OsszetettPont{felirat, kod(tablaNev, mezo(QString::fromLatin1(oszlop))), kodLista(tablaNev)};
    };
    // Name and code are already in the registration here, so only the list of choices is read from
    // the database.
    const auto regPont = [&](const char *felirat, const QString &nev, const QString &kodja, const char *tabla) {
        o.pontok << OsszetettPont{QString::fromUtf8(felirat), {nev, kodja}, kodLista(QString::fromLatin1(tabla))};
    };
    // The B sheet uses fixed captions throughout. The A sheet takes three points from the
    // registration and lets the year's own row titles replace the captions of the other five.
    if (bLap(t)) {
        o.cim = QStringLiteral("a másodfokú hatósági eljárás statisztikájához (közigazgatási hivatal)");
        o.lapFelirat = QStringLiteral("'B' ADATLAP");
        pont(QStringLiteral("2./ A JOGORVOSLATI ELJÁRÁS TÍPUSA:"), "ALJogelvarasTpB", "IktJogEljartipus");
        pont(QStringLiteral("3./ A JOGORVOSLATI ELJÁRÁS SORÁN ÉRINTETT DÖNTÉS TÍPUSA:"), "ALEljarasFokaB",
             "IktJogEljarDonttipus");
        // Points 4 and 7 carry the entry form's captions.
        pont(QStringLiteral("4.  A jogorvoslati eljárásban születet döntés tartalma:"), "AL12FokHatB", "IktElsoFokHat");
        pont(QStringLiteral("5./ AZ ÜGYINTÉZÉS IDŐTARTAMA:"), "ALKozigUgyintIdoB", "IktUgyintHatarido");
        pont(QStringLiteral("6./ A MÁSODFOKÚ DÖNTÉST FELÜLVIZSGÁLTA:"), "ALMasodfokDontFelB", "IktMasodfokDontFel");
        pont(QStringLiteral("7. A másodfokú döntés elleni jogorvoslati során születtett döntés tartalma:"),
             "ALSajatHataskorB", "IktJogEljarDontTartam");
    } else {
        o.cim = QStringLiteral("Az elsőfokú hatósági eljárás statisztikájához");
        o.lapFelirat = QStringLiteral("'A' ADATLAP");
        regPont("2./ AZ ÜGY FAJTÁJA:", reg.eljarasNev, reg.eljarasKod, "IktEljarasJellege");
        regPont("3./ A DÖNTÉST:", reg.hatHozoNev, reg.hatHozoKod, "IktHatarozatHozoSzerv");
        regPont("4./ A DÖNTÉS FORMÁJA:", reg.formaNev, reg.formaKod, "IktHatarozatTartalma");
        pont(pontFelirat(m_db, QStringLiteral("ALUgyintIdotartamA"), ev, "5. Az ügyintézés időtartama:"),
             "ALUgyintIdotartamA", "IktUgyintHatarido");
        // The numbering goes from 5 to 7: point 6 is a plain value in aPars, with no code table to
        // list.
        pont(pontFelirat(m_db, QStringLiteral("ALSajatHataskorA"), ev, "7. A jogorvoslati eljárás típusa:"),
             "ALSajatHataskorA", "IktJogEljartipus");
        pont(pontFelirat(m_db, QStringLiteral("ALUjraDontA"), ev,
                         "8.  A jogorvoslati eljárás során érintett döntés tipusa:"),
             "ALUjraDontA", "IktJogEljarDonttipus");
        pont(pontFelirat(m_db, QStringLiteral("ALMeltDontA"), ev,
                         "9. A jogorvoslati eljárásban született döntést meghozta:"),
             "ALMeltDontA", "IktJogEljarDontMeghoz");
        pont(pontFelirat(m_db, QStringLiteral("AL1FokHatfelulvizsgA"), ev,
                         "10. A jogorvoslati eljárásban született döntés tartalma:"),
             "AL1FokHatfelulvizsgA", "IktJogEljarDontTartam");
    }
    const QVariant kiallito = mezo(QStringLiteral("ALKiallitotta"));
    // The name is looked up only when an id is present; a blank field would otherwise be converted
    // to id 0 and queried.
    if (!nincs(kiallito))
        o.kiallito =
            runScalar(m_db, QStringLiteral("SELECT DolgozoNev FROM Dolgozo WHERE DolgozoID = ?"), {kiallito.toLongLong()})
                .toString();
    return o;
}

} // namespace Adatlap
