/*
 * Fills macros in two kinds of text, the code of an archive item and the subject of a
 * registration, with values looked up in the database. Both routines work on a local copy, replace
 * one macro after another through MakroCsere and hand over the result at the end, so an exception
 * on the way leaves the caller's output variable untouched. Because each step scans the text as
 * filled so far, a macro inside an inserted value can be filled by a later step. The overloads
 * that return a string only wrap those with an output parameter.
 */
#include "registry/model/archive/MakroKiertekelo.h"

#include "platform/data/SqlRows.h"

#include <QStringList>
#include <optional>

namespace makro_kiertekelo {

// The first column of the look-up's first row; none without a row (a NULL in the row is an
// empty text). A null key has no row.
std::optional<QString> elsoErtek(const QSqlDatabase &db, const QString &sql, const QVariant &kulcs)
{
    // A null key ends here without a query; callers see the same result as for a key that finds no
    // row.
    if (kulcs.isNull())
        return std::nullopt;
    const QList<QVariantList> rows = runRows(db, sql, {kulcs});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().value(0).toString();
}

bool van(const QString &text, const QString &macro)
{
    return text.contains(macro, Qt::CaseInsensitive);
}

// A looked-up value trimmed of blanks; one blank when there was no row.
QString ertekVagyUres(const std::optional<QString> &value)
{
    // A row holding NULL arrives here as an empty text and makes the macro vanish, whereas a
    // missing row leaves one blank in its place.
    return value ? value->trimmed() : QStringLiteral(" ");
}

const QString Ugyfel = QStringLiteral("<Ugyfel>");
const QString Ugyfelcim = QStringLiteral("<Ugyfelcim>");
const QString Adotargy = QStringLiteral("<Adotargy>");

} // namespace makro_kiertekelo

QString MakroKiertekelo::MakroCsere(const QString &text, const QString &macro, const QString &value)
{
    // QString::replace changes the string it is called on, so it works on a copy and the caller's
    // text stays as it was.
    QString out = text;
    return out.replace(macro, value, Qt::CaseInsensitive);
}

// Each macro is tested first, so its look-up runs only when the text holds it. For a branch whose
// group has the letter "K", item number " 042 " and a disposal code of 10 years, the template
// turns into "K<Ugykorszam><Selejtev>", then "K042<Selejtev>", then "K04210".
void BuildArchiveItemCode(const QString &Ugykorszam, int ev, const QVariant &IktAgazatID, QString &Kod,
                          const QVariant &LtID, const QVariant &selejtid, const QSqlDatabase &db)
{
    Q_UNUSED(ev);
    using namespace makro_kiertekelo;
    using MakroKiertekelo::MakroCsere;
    QString kod = MakroKiertekelo::KodSablon;
    if (van(kod, QStringLiteral("<Focsoport>"))) {
        const std::optional<QString> csoport = elsoErtek(
            db, QStringLiteral("SELECT AgazatCsoportID FROM IktAgazatok WHERE IktAgazatID = ?"), IktAgazatID);
        // The group is found in two steps, branch to group id to letter. A missing branch or an
        // empty group id becomes key 0, which is not null, so the second look-up still runs and
        // gives a blank unless a group 0 exists.
        const QVariant csoportID = csoport && !csoport->isEmpty() ? QVariant(csoport->toLongLong()) : QVariant(0);
        kod = MakroCsere(
            kod, QStringLiteral("<Focsoport>"),
            ertekVagyUres(elsoErtek(db, QStringLiteral("SELECT ACBetu FROM IktAgazatCsoport WHERE AgazatCsoportID = ?"),
                                    csoportID)));
    }
    if (van(kod, QStringLiteral("<Csoport>")))
        kod = MakroCsere(
            kod, QStringLiteral("<Csoport>"),
            ertekVagyUres(
                elsoErtek(db, QStringLiteral("SELECT AGAgazat FROM IktAgazatok WHERE IktAgazatID = ?"), IktAgazatID)));
    if (van(kod, QStringLiteral("<Ugykorszam>")))
        kod = MakroCsere(kod, QStringLiteral("<Ugykorszam>"), Ugykorszam.trimmed());
    if (van(kod, QStringLiteral("<Selejtkod>")))
        kod = MakroCsere(
            kod, QStringLiteral("<Selejtkod>"),
            ertekVagyUres(elsoErtek(db, QStringLiteral("SELECT kod FROM IKTkselejtido WHERE ID = ?"), selejtid)));
    if (van(kod, QStringLiteral("<Selejtev>")))
        kod = MakroCsere(
            kod, QStringLiteral("<Selejtev>"),
            ertekVagyUres(elsoErtek(db, QStringLiteral("SELECT ev FROM IKTkselejtido WHERE ID = ?"), selejtid)));
    if (van(kod, QStringLiteral("<Leveltarkod>")))
        kod = MakroCsere(kod, QStringLiteral("<Leveltarkod>"),
                         ertekVagyUres(elsoErtek(db, QStringLiteral("SELECT kod FROM IKTkLevido WHERE ID = ?"), LtID)));
    Kod = kod;
}

QString BuildArchiveItemCode(const QString &Ugykorszam, const QVariant &IktAgazatID, const QVariant &LtID,
                             const QVariant &selejtid, const QSqlDatabase &db)
{
    QString kod;
    BuildArchiveItemCode(Ugykorszam, 0, IktAgazatID, kod, LtID, selejtid, db);
    return kod;
}

void FillSubjectMacros(const QString &Targy, const QString &Adotargy, qint64 UgyfelID, QString &Eredmeny,
                       qint64 JogiSzemelyID, const QSqlDatabase &db)
{
    using namespace makro_kiertekelo;
    using MakroKiertekelo::MakroCsere;
    // The order of the steps matters: name, address, then Adotargy, each working on the text the
    // previous one left.
    QString targy = Targy;
    // The legal person wins over the client; without a positive id the client macros stay.
    const bool jogi = JogiSzemelyID > 0;
    const bool ugyfel = !jogi && UgyfelID > 0;
    // This test minds the case while MakroCsere does not: a lone "<ugyfel>" stays, but next to an
    // "<Ugyfel>" both are filled.
    if (targy.contains(Ugyfel) && (jogi || ugyfel)) {
        const std::optional<QString> nev = jogi
            ? elsoErtek(db, QStringLiteral("SELECT Nev FROM JogiSzemely WHERE JogiSzemelyID = ?"), JogiSzemelyID)
            : elsoErtek(db, QStringLiteral("SELECT UgyfelNev FROM SzeUgyfel WHERE UgyfelID = ?"), UgyfelID);
        // A row with a NULL name gives an empty text and removes the macro; only a missing row
        // keeps it.
        if (nev)
            targy = MakroCsere(targy, Ugyfel, *nev);
    }
    if (targy.contains(Ugyfelcim) && (jogi || ugyfel)) {
        const QList<QVariantList> rows = runRows(
            db,
            jogi ? QStringLiteral("SELECT IrSzam, Telepules, Utca, Hazszam FROM IktCimView WHERE JogiSzemelyID = ?")
                 : QStringLiteral("SELECT IrSzam, Telepules, Utca, Hazszam FROM IktCimView WHERE SzeUgyfelID = ?"),
            {jogi ? JogiSzemelyID : UgyfelID});
        if (!rows.isEmpty()) {
            QStringList reszek;
            for (const QVariant &resz : rows.first()) {
                // One NULL part drops the whole address, so no partial address gets into the
                // subject: postcode, settlement and number without a street give an empty text.
                if (resz.isNull()) {
                    reszek.clear();
                    break;
                }
                reszek << resz.toString();
            }
            targy = MakroCsere(targy, Ugyfelcim, reszek.join(QLatin1Char(' ')));
        }
    }
    // The parameter Adotargy hides the constant of the same name, so the macro has to be written
    // with its namespace.
    if (targy.contains(makro_kiertekelo::Adotargy))
        targy = MakroCsere(targy, makro_kiertekelo::Adotargy, Adotargy);
    Eredmeny = targy;
}

QString FillSubjectMacros(const QString &Targy, const QString &Adotargy, qint64 UgyfelID, qint64 JogiSzemelyID,
                          const QSqlDatabase &db)
{
    QString eredmeny;
    FillSubjectMacros(Targy, Adotargy, UgyfelID, eredmeny, JogiSzemelyID, db);
    return eredmeny;
}
