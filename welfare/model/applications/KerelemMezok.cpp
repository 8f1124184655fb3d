/*
 * Fills a dataset with the field definitions of an application, each made by ListaMezoKeszit and
 * then adjusted through chained setters on the returned field. The call order matters: the grid's
 * columns are made first, then the rest of the record, which goes through a second helper that
 * hides each field. Origins carry the table aliases K, U, E, PT and F, so the list's statement has
 * to use the same ones. The two flags change just the person's caption and the visibility of one
 * column.
 */
#include "welfare/model/applications/KerelemMezok.h"

#include "common/model/lists/ListaMezo.h"
#include "welfare/model/applications/KerelemSzerkesztes.h"

namespace KerelemMezok {

void Kerelem(Dataset &ds, bool szoc, bool gyv)
{
    // The explicit Field & return type matters: a deduced one would drop the reference, and the
    // chained setters would then not work on the field held by the dataset. A size of 0 stands for
    // the kinds given no length.
    const auto add = [&ds](const char *mezo, FieldKind fajta, const char *felirat, const char *eredet,
                           int meret = 0) -> Field & {
        return ListaMezoKeszit(ds, mezo, fajta, felirat, eredet, meret);
    };
    // Shared by UgyfelNev and UgyfelID below, so the column the user sees and the key behind it
    // are named alike in messages.
    const QString nev = szoc ? QStringLiteral("Ellátásban részesülő neve") : QStringLiteral("Gyermek neve");
    // The grid's columns in order.
    add("BeadasDatuma", FieldKind::DateTime, "", "K.BeadasDatuma")
        .setDisplayLabel(KerelemFelirat::BeadasDatuma)
        .setDisplayFormat(QStringLiteral("yyyy.MM.dd"))
        .setRequired(true);
    add("Ugyiratszam", FieldKind::String, "Iktatószám", "K.Ugyiratszam", 30);
    // The caption is left empty here and set afterwards, because nev is a QString chosen at run
    // time while the helper takes plain text. The person's data comes from U and is read-only; the
    // application itself stores UgyfelID.
    add("UgyfelNev", FieldKind::String, "", "U.UgyfelNev", 50).setDisplayLabel(nev).setReadOnly(true);
    add("szulido", FieldKind::Date, "Születési idő", "U.szulido").setReadOnly(true);
    add("anyjaneve", FieldKind::String, "Anyja neve", "U.anyjaneve", 50).setReadOnly(true);
    add("EllFormaTeljesNev", FieldKind::String, "Ellátás", "E.EllFormaTeljesNev", 143).setReadOnly(true);
    // A null origin names no column of the statement's tables. The four fields made this way, here
    // and below, are all read-only.
    add("JogcimTeljesNev", FieldKind::String, "Jogcím", nullptr, 120).setReadOnly(true);
    // The field is made in both programs and only its visibility follows gyv, so code that looks
    // it up by name finds it either way.
    add("HH_v_HHH", FieldKind::String, "2/3H", nullptr, 2).setReadOnly(true).setVisible(gyv);
    add("ElutasitasAzon", FieldKind::String, "PTELL Elutasítás elbírálás", "PT.ElutasitasAzon", 50).setReadOnly(true);
    // This field and the next start hidden but keep their place in the column order.
    add("Fizetes", FieldKind::String, "Fizetés módja", nullptr, 20).setReadOnly(true).setVisible(false);
    add("RogzitesDatuma", FieldKind::DateTime, "Rögzítés dátuma", "K.RogzitesDatuma").setVisible(false);
    // The record.
    const auto hidden = [&](const char *mezo, FieldKind fajta, const char *felirat, const char *eredet,
                            int meret = 0) -> Field & {
        // Runs after the field is made and still returns the reference, so a call can go on to set
        // captions and flags. Hiding a field does not lift its required flag.
        return add(mezo, fajta, felirat, eredet, meret).setVisible(false);
    };
    hidden("KerelemID", FieldKind::Integer, "Azonosító", "K.KerelemID").setAutoIncrement(true);
    // Without the shared caption, a message about a missing person would have no name to show;
    // with szoc false it reads "Gyermek neve".
    hidden("UgyfelID", FieldKind::Integer, "", "K.UgyfelID").setDisplayLabel(nev).setRequired(true);
    hidden("KerelmezoID", FieldKind::Integer, "", "K.KerelmezoID").setDisplayLabel(KerelemFelirat::Kerelmezo);
    hidden("JogiSzemelyID", FieldKind::Integer, "", "K.JogiSzemelyID").setDisplayLabel(KerelemFelirat::JogiSzemely);
    // Required, while JogcimID below is not: an application may lack the latter but not this one.
    hidden("EllFormaID", FieldKind::Integer, "Ellátás", "K.EllFormaID").setRequired(true);
    hidden("JogcimID", FieldKind::Integer, "Jogcim", "K.JogcimID");
    hidden("Allapot", FieldKind::String, "Eljárás állapota", "K.Allapot", 1).setRequired(true);
    hidden("AllapotDatum", FieldKind::DateTime, "", "K.AllapotDatum")
        .setDisplayLabel(KerelemFelirat::AllapotDatum)
        .setRequired(true);
    hidden("UgyintezoID", FieldKind::Integer, "Ügyintéző", "K.UgyintezoID").setRequired(true);
    hidden("EgyfoJov", FieldKind::Currency, "Egy főre eső jövedelem", "K.EgyfoJov").setRequired(true);
    hidden("Jogallas", FieldKind::Integer, "Jogállás", "K.Jogallas");
    // The display pattern groups thousands and the edit pattern does not, so 12345.5 is shown
    // grouped but edited as plain digits. Both allow up to two decimals.
    hidden("Osszeg", FieldKind::Currency, "Összeg", "K.Osszeg")
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    hidden("Kiegeszites", FieldKind::Currency, "Kiegészítés", "K.Kiegeszites");
    hidden("PenznemID", FieldKind::Integer, "Pénznem", "K.PenznemID");
    hidden("ElutOkaID", FieldKind::Integer, "Elutasítás Oka", "K.ElutOkaID");
    hidden("Elutindok", FieldKind::String, "Elutasítás indokása", "K.Elutindok", 200);
    hidden("ElutIktatoSzam", FieldKind::String, "Határozatszáma", "K.ElutIktatoSzam", 30);
    hidden("ElutKelte", FieldKind::DateTime, "Kelte", "K.ElutKelte");
    hidden("JogeroreEmelkedesDatuma", FieldKind::DateTime, "Jogerős", "K.JogeroreEmelkedesDatuma");
    hidden("Fellebbezett", FieldKind::Boolean, "Fellebbezett", "K.Fellebbezett");
    hidden("EljarasiCselekmenyID", FieldKind::Integer, "Egyéb eljárási cselekmény", "K.EljarasiCselekmenyID");
    hidden("ApoltID", FieldKind::Integer, "Ápolt", "K.ApoltID");
    hidden("RokoniAgID", FieldKind::Integer, "Ápoló rokoni ága", "K.RokoniAgID");
    hidden("Eloterjesztes", FieldKind::DateTime, "", "K.Eloterjesztes").setDisplayLabel(KerelemFelirat::Eloterjesztes);
    hidden("TestuletiHatszam", FieldKind::String, "Testületi határozatszám", "K.TestuletiHatszam", 30);
    hidden("ElozetesenEM", FieldKind::Boolean, "Előzetesen együttműködő", "K.ElozetesenEM");
    // Read-only although it is a column of K: the link to the grant is shown here, not edited.
    hidden("FelvetelID", FieldKind::Integer, "Ellátás azonosító", "K.FelvetelID").setReadOnly(true);
    hidden("Megjegyzes", FieldKind::Memo, "Megjegyzés", "K.Megjegyzes");
    hidden("RogzitoID", FieldKind::Integer, "Rögzítő", "K.RogzitoID");
    hidden("JovSzamolas", FieldKind::Integer, "Jövedelemszámítás", "E.JovSzamolas").setReadOnly(true);
    hidden("DBTipus", FieldKind::Integer, "Adatbázis típus", nullptr).setReadOnly(true);
    // The field's name differs from its column: code asks for VAktiv, the statement reads U.aktiv.
    hidden("VAktiv", FieldKind::Boolean, "Aktív", "U.aktiv").setReadOnly(true);
    hidden("FelvUgyiratszam", FieldKind::String, "Megállapító határozatszám", "F.FelvUgyiratszam", 30)
        .setReadOnly(true);
}

} // namespace KerelemMezok
