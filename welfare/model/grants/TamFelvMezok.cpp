/*
 * Builds the fields of the welfare and the child-protection grant datasets, one function for each,
 * on a dataset the caller passes in. Local lambdas stack one flag on another: the plain adder
 * calls ListaMezoKeszit, the read-only and hidden ones call that adder, and the one for joined
 * data calls the hidden one. The grid's columns are added first, then the hidden part of the
 * record, then the lookups, whose source keys are record fields added before them. No state is
 * kept between calls. The columns common to both are written out twice, so a change to one of them
 * has to be considered in each function.
 */
#include "welfare/model/grants/TamFelvMezok.h"

#include "common/model/lists/ListaMezo.h"
#include "platform/data/Dataset.h"

namespace TamFelvMezok {

// Uses three of the side lists, jogcimok, formak and ugyfelek, and these have to be set before the
// call because their pointers are handed to the lookup fields here. The other two, kerelmek and
// jogiSzemelyek, are not touched and can stay null for this list.
void Szoc(Dataset &ds, const Listak &l)
{
    // The return type is spelled out because a lambda without it deduces a plain Field: the result
    // would be a copy, if it compiled at all, and a chained setRequired or setDisplayFormat would
    // no longer reach the dataset's own field. Texts pass their length as meret; dates, numbers,
    // flags and memos leave it at 0.
    const auto add = [&](const char *mezo, FieldKind fajta, const char *felirat, const char *eredet,
                         int meret = 0) -> Field & { return ListaMezoKeszit(ds, mezo, fajta, felirat, eredet, meret); };
    const auto ro = [&](const char *mezo, FieldKind fajta, const char *felirat, const char *eredet,
                        int meret = 0) -> Field & {
        return add(mezo, fajta, felirat, eredet, meret).setReadOnly(true);
    };
    // Capital MM is the month; in Qt's patterns small mm means minutes. On a DateTime field the
    // pattern only shortens what is shown: 5 March 2024 14:30 reads 2024.03.05, while the value
    // keeps its time.
    const QString datum = QStringLiteral("yyyy.MM.dd");
    // The grid's columns in order.
    ro("UgyfelNev", FieldKind::String, "Ügyfél neve", "U.UgyfelNev", 50);
    ro("SzulIdo", FieldKind::Date, "Születési idő", "U.szulido").setDisplayFormat(datum);
    // This field and the next have no origin, unlike the columns around them, so nothing here ties
    // them to a table column; they are known by their field name alone.
    ro("LeanykoriNev", FieldKind::String, "Születési név", nullptr, 50);
    ro("TAJSzam", FieldKind::String, "TAJ szám", nullptr, 11);
    ro("EllFormaTeljesNev", FieldKind::String, "Támogatás neve/kifizetés módja", "E.EllFormaTeljesNev", 65);
    ro("Jogcim", FieldKind::String, "Jogcím", "J.Jogcim", 50);
    // This and FolyositasDatum are the two visible columns of the welfare list left without the
    // read-only flag, and both are required.
    add("FelvUgyiratszam", FieldKind::String, "Határozatszám", "F.FelvUgyiratszam", 30).setRequired(true);
    add("FolyositasDatum", FieldKind::DateTime, "Folyósítás kezdete", "F.FolyositasDatum")
        .setDisplayFormat(datum)
        .setRequired(true);
    ro("EllatasAzon", FieldKind::String, "PTELL ellátás azonosító", "PT.EllatasAzon", 50);
    ro("MegallapitAzon", FieldKind::String, "PTELL megállapítás azonosító", "PT.MegallapitAzon", 50);
    ro("MegszAzon", FieldKind::String, "PTELL megszüntetés azonosító", "PT.MegszAzon", 50);
    // Hidden columns.
    const auto hidden = [&](const char *mezo, FieldKind fajta, const char *felirat, const char *eredet,
                            int meret = 0) -> Field & {
        // Hiding concerns the display only. A hidden field still belongs to the record and can be
        // required, as UgyfelID and JogcimID are below, so its caption matters even though no
        // column shows it.
        return add(mezo, fajta, felirat, eredet, meret).setVisible(false);
    };
    hidden("RogzitesDatuma", FieldKind::DateTime, "Rögzítés dátuma", "F.RogzitesDatuma");
    // Not required, because TamFelvMentes::FolyositasVege works out an end for a grant saved
    // without one. In the child-protection list the same field is a visible column.
    hidden("MegszunesDatuma", FieldKind::DateTime, "Folyósítás vége", "F.MegszunesDatuma").setDisplayFormat(datum);
    hidden("MegszUgyiratszam", FieldKind::String, "Megszüntető határozatszám", "F.MegszUgyiratszam", 30);
    hidden("Megszunt", FieldKind::Boolean, "Megszűnt", "F.Megszunt").setDisplayValues(QStringLiteral("Igen;Nem"));
    // Holds the one-character code of the title; the readable text comes from the luFolyositas
    // lookup further down.
    ro("Folyositas", FieldKind::String, "Folyósítás módja", "J.Folyositas", 1).setVisible(false);
    // The record.
    hidden("FelvetelID", FieldKind::Integer, "Azonosító", "F.FelvetelID").setAutoIncrement(true);
    // Not required, so a grant can stand without an application.
    // TamFelvNyomtatasService::Hatarozat reports such a null as 0.
    hidden("KerelemID", FieldKind::Integer, "Kérelem", "F.KerelemID");
    // Besides being required, this is the source key of the client lookups at the end of the
    // function. They name it by string, so renaming the field here means changing it there too.
    hidden("UgyfelID", FieldKind::Integer, "Ügyfél", "F.UgyfelID").setRequired(true);
    hidden("FelvetelDatuma", FieldKind::DateTime, "Megállapítás dát.", "F.FelvetelDatuma")
        .setDisplayFormat(datum)
        .setRequired(true);
    hidden("Kiadmanyozasdatuma", FieldKind::DateTime, "Kiadmányozás dátuma", "F.Kiadmanyozasdatuma");
    hidden("HatJogero", FieldKind::DateTime, "Jogerőre emelkedés", "F.HatJogero");
    hidden("VisszaerkezesDatum", FieldKind::DateTime, "Átvétel időpontja", "F.VisszaerkezesDatum");
    hidden("JogosultsagVege", FieldKind::DateTime, "Jogosultság vége", "F.JogosultsagVege");
    hidden("EllFormaID", FieldKind::Integer, "Ellátás", "F.EllFormaID").setRequired(true);
    hidden("JogcimID", FieldKind::Integer, "Jogcím", "F.JogcimID").setRequired(true);
    // The display pattern groups the thousands and the edit pattern does not: 12345.5 is shown as
    // 12,345.5 but edited as 12345.5. Up to two decimals appear, and only when they are not zero.
    hidden("FelvEgyFoJov", FieldKind::Currency, "Egy főre eső jövedelem", "F.FelvEgyFoJov")
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    hidden("FelvPenznemID", FieldKind::Integer, "Pénznem", "F.FelvPenznemID");
    hidden("UgyintezoID", FieldKind::Integer, "Ügyintéző", "F.UgyintezoID").setRequired(true);
    hidden("UtalasTipusID", FieldKind::Integer, "Utalás típusa", "F.UtalasTipusID").setRequired(true);
    // The payee is either a client, here, or a legal person, in the next field. Neither is
    // required, so the field flags alone do not demand that one of them is filled.
    hidden("PFelvUgyfelID", FieldKind::Integer, "Felvételre jogosult", "F.PFelvUgyfelID");
    hidden("PFelvJogiSzemelyID", FieldKind::Integer, "Felvételre jogosult jogi személy", "F.PFelvJogiSzemelyID");
    hidden("MegszOkaID", FieldKind::Integer, "Megszüntetés oka", "F.MegszOkaID");
    hidden("MegszEgyFoJov", FieldKind::Currency, "Megszüntetéskori egy főre eső jövedelem", "F.MegszEgyFoJov")
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    hidden("MegszPenznemID", FieldKind::Integer, "Megszüntetéskori pénznem", "F.MegszPenznemID");
    hidden("Megsz_HatKelte", FieldKind::DateTime, "Megszüntető határozat kelte", "F.Megsz_HatKelte");
    hidden("Megsz_HatJogero", FieldKind::DateTime, "Megszüntető határozat jogerős", "F.Megsz_HatJogero");
    hidden("Megsz_Fellebbezett", FieldKind::Boolean, "Fellebbezett", "F.Megsz_Fellebbezett");
    hidden("Megsz_Indok", FieldKind::String, "Megszüntetés indoka", "F.Megsz_Indok", 255);
    // Read-only although it comes from the grant's own row, so the suspension is not changed
    // through this field. Whether the kind allows a suspension at all is read from
    // luSzuneteltetheto.
    hidden("Szunetel", FieldKind::Boolean, "Szünetel", "F.Szunetel").setReadOnly(true);
    // Left optional because TamFelvMentes::KovetkezoFelulvizsgalat can supply the date for a
    // regular grant saved without one.
    hidden("KovFelulVizsg", FieldKind::DateTime, "Következő felülvizsgálat", "F.KovFelulVizsg");
    hidden("KovetkezoEllenorzes", FieldKind::DateTime, "Következő ellenörzés", "F.KovetkezoEllenorzes");
    hidden("EgyebIntezkedesID", FieldKind::Integer, "Egyéb intézkedés", "F.EgyebIntezkedesID");
    hidden("Megjegyzes", FieldKind::Memo, "Megjegyzés", "F.Megjegyzes");
    hidden("Jelzalog", FieldKind::Boolean, "Jelzálog", "F.Jelzalog");
    hidden("Apolt_ID", FieldKind::Integer, "Ápolt", "F.Apolt_ID");
    hidden("RokoniAgID", FieldKind::Integer, "Rokoni ág", "F.RokoniAgID");
    hidden("KeresotevekenysegetFolytat", FieldKind::Integer, "Keresőtevékenység", "F.KeresotevekenysegetFolytat");
    hidden("Jogallas", FieldKind::Integer, "Jogállás", "F.Jogallas");
    hidden("PalyazatID", FieldKind::Integer, "Pályázat", "F.PalyazatID");
    hidden("RogzitoID", FieldKind::Integer, "Rögzítő", "F.RogzitoID");
    // For values that accompany the record without being part of it: no origin, hidden and
    // read-only. They are there to be read by field name, not to be edited.
    const auto kapcsolt = [&](const char *mezo, FieldKind fajta, const char *felirat, int meret = 0) -> Field & {
        return hidden(mezo, fajta, felirat, nullptr, meret).setReadOnly(true);
    };
    kapcsolt("Adoszam", FieldKind::String, "Adóazonosító jel", 16);
    kapcsolt("AnyjaNeve", FieldKind::String, "Anyja neve", 50);
    kapcsolt("UAktiv", FieldKind::Boolean, "Aktív ügyfél");
    kapcsolt("EllForma", FieldKind::String, "Ellátás", 50);
    kapcsolt("SzamolasTip", FieldKind::Integer, "Számolás típusa");
    kapcsolt("JovSzamolas", FieldKind::Integer, "Jövedelemszámítás");
    kapcsolt("Ellkeres", FieldKind::Boolean, "Levonás");
    kapcsolt("DBTipus", FieldKind::Integer, "Adatbázis típus");
    kapcsolt("SzamolasModID", FieldKind::Integer, "Számolási mód");
    kapcsolt("elhelyezkedett", FieldKind::DateTime, "Elhelyezkedett").setDisplayFormat(datum);
    // The lookups of the record.
    ds.addLookupField(QStringLiteral("luFolyositas"), FieldKind::String, l.jogcimok, QStringLiteral("JogcimID"),
                      QStringLiteral("JogcimID"), QStringLiteral("FolyositasNev"), 10)
        .setDisplayLabel(QStringLiteral("Folyósítás"))
        .setVisible(false);
    // After the list come the record's own field, the key in the list and the column to fetch. A
    // record with JogcimID 12 therefore shows the SzamolasModID of the title whose JogcimID is 12.
    // The first two names are equal here, so their order only becomes visible in Gyv, where
    // KepviseloID is matched to UgyfelID.
    ds.addLookupField(QStringLiteral("luSzamolasmodID"), FieldKind::Integer, l.jogcimok, QStringLiteral("JogcimID"),
                      QStringLiteral("JogcimID"), QStringLiteral("SzamolasModID"))
        .setDisplayLabel(QStringLiteral("Számolási mód"))
        .setVisible(false);
    // Goes by the kind of the grant, not by its title as the two lookups above do, so it needs
    // formak and EllFormaID.
    ds.addLookupField(QStringLiteral("luSzuneteltetheto"), FieldKind::Boolean, l.formak, QStringLiteral("EllFormaID"),
                      QStringLiteral("EllFormaID"), QStringLiteral("Szuneteltetheto"))
        .setDisplayLabel(QStringLiteral("Szüneteltethető"))
        .setVisible(false);
    // Captions go through fromUtf8 because they hold accented letters; with fromLatin1 the two
    // bytes of each such letter would become two characters, turning the 6 of "Ügyfél" into 8. The
    // field and column names are plain ASCII, for which both conversions give the same text.
    const auto ugyfelLookup = [&](const char *mezo, FieldKind fajta, const char *eredmeny, const char *felirat,
                                  int meret) {
        ds.addLookupField(QString::fromLatin1(mezo), fajta, l.ugyfelek, QStringLiteral("UgyfelID"),
                          QStringLiteral("UgyfelID"), QString::fromLatin1(eredmeny), meret)
            .setDisplayLabel(QString::fromUtf8(felirat))
            .setVisible(false);
    };
    ugyfelLookup("luUgyfelNev", FieldKind::String, "UgyfelNev", "Ügyfél", 50);
    ugyfelLookup("luUgyfelSzulIdo", FieldKind::Date, "SzulIdo", "Születési idő", 0);
    ugyfelLookup("luUgyfelAnyjaNeve", FieldKind::String, "AnyjaNeve", "Anyja neve", 50);
    ugyfelLookup("luUgyfelCim", FieldKind::String, "Cim", "Cím", 129);
}

// Uses all five side lists, so each has to be set before the call. Unlike the welfare record, this
// one carries a representative, either a client or a legal person, and has no fields for
// suspension, mortgage or the cared-for person.
void Gyv(Dataset &ds, const Listak &l)
{
    const auto add = [&](const char *mezo, FieldKind fajta, const char *felirat, const char *eredet,
                         int meret = 0) -> Field & { return ListaMezoKeszit(ds, mezo, fajta, felirat, eredet, meret); };
    const auto ro = [&](const char *mezo, FieldKind fajta, const char *felirat, const char *eredet,
                        int meret = 0) -> Field & {
        return add(mezo, fajta, felirat, eredet, meret).setReadOnly(true);
    };
    // Defined ahead of the grid's columns, not after them as in Szoc, because the very first field
    // added is already a hidden one.
    const auto hidden = [&](const char *mezo, FieldKind fajta, const char *felirat, const char *eredet,
                            int meret = 0) -> Field & {
        return add(mezo, fajta, felirat, eredet, meret).setVisible(false);
    };
    const QString datum = QStringLiteral("yyyy.MM.dd");
    // The grid's columns in order.
    hidden("RogzitesDatuma", FieldKind::DateTime, "Rögzítés dátuma", "F.RogzitesDatuma");
    // The first column the user sees, though second in field order after the hidden
    // RogzitesDatuma. Code that goes by field index has to count the hidden one.
    ro("UgyfelNev", FieldKind::String, "Ügyfél neve", "U.UgyfelNev", 50);
    ro("SzulIdo", FieldKind::Date, "Születési idő", "U.szulido").setDisplayFormat(datum);
    ro("H23", FieldKind::String, "2/3H", nullptr, 2);
    // The representative's name comes from a second client alias, X. The suffix keeps the field
    // apart from the client's own UgyfelNev, since fields are found by name.
    ro("UgyfelNev_1", FieldKind::String, "Képviselő neve", "X.UgyfelNev", 50);
    ro("EllFormaTeljesNev", FieldKind::String, "Támogatás neve/kifizetés módja", "E.EllFormaTeljesNev", 65);
    // Differs from the welfare list: no origin is given and the width is 93, where Szoc ties the
    // field to J.Jogcim with 50.
    ro("Jogcim", FieldKind::String, "Jogcím", nullptr, 93);
    add("FelvUgyiratszam", FieldKind::String, "Határozatszám", "F.FelvUgyiratszam", 30).setRequired(true);
    add("FolyositasDatum", FieldKind::DateTime, "Folyósítás kezdete", "F.FolyositasDatum")
        .setDisplayFormat(datum)
        .setRequired(true);
    // The third writable column of this grid, and the only one of the three that may stay empty.
    add("MegszunesDatuma", FieldKind::DateTime, "Folyósítás vége", "F.MegszunesDatuma").setDisplayFormat(datum);
    ro("Folyositas", FieldKind::String, "Folyósítás", "J.Folyositas", 1).setVisible(false);
    ro("EllatasAzon", FieldKind::String, "Ellátás azonosító", "PT.EllatasAzon", 50);
    ro("MegallapitAzon", FieldKind::String, "Megállapítás elbírálás azonosító", "PT.MegallapitAzon", 50);
    ro("MegszAzon", FieldKind::String, "Megszüntetés azonosító", "PT.MegszAzon", 50);
    // The record.
    hidden("FelvetelID", FieldKind::Integer, "Azonosító", "F.FelvetelID").setAutoIncrement(true);
    hidden("KerelemID", FieldKind::Integer, "Kérelem", "F.KerelemID");
    hidden("UgyfelID", FieldKind::Integer, "Ügyfél", "F.UgyfelID").setRequired(true);
    hidden("FelvetelDatuma", FieldKind::DateTime, "Határozat dátuma", "F.FelvetelDatuma")
        .setDisplayFormat(datum)
        .setRequired(true);
    hidden("Kiadmanyozasdatuma", FieldKind::DateTime, "Kiadmányozás dátuma", "F.Kiadmanyozasdatuma");
    hidden("HatJogero", FieldKind::DateTime, "Jogerő", "F.HatJogero");
    hidden("VisszaerkezesDatum", FieldKind::DateTime, "Átvétel időpontja", "F.VisszaerkezesDatum");
    hidden("EllFormaID", FieldKind::Integer, "Ellátás", "F.EllFormaID").setRequired(true);
    hidden("JogcimID", FieldKind::Integer, "Jogcím", "F.JogcimID").setRequired(true);
    hidden("FelvEgyFoJov", FieldKind::Currency, "Egy főre eső jövedelem", "F.FelvEgyFoJov")
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    hidden("FelvPenznemID", FieldKind::Integer, "Pénznem", "F.FelvPenznemID");
    hidden("UgyintezoID", FieldKind::Integer, "Ügyintéző", "F.UgyintezoID").setRequired(true);
    hidden("UtalasTipusID", FieldKind::Integer, "Utalás típus", "F.UtalasTipusID").setRequired(true);
    hidden("PFelvUgyfelID", FieldKind::Integer, "Felvételre jogosult", "F.PFelvUgyfelID");
    hidden("PFelvJogiSzemelyID", FieldKind::Integer, "Felvételre jogosult jogi személy", "F.PFelvJogiSzemelyID");
    // The two representative keys feed lookups at the end: KepviseloID is matched against the
    // clients, JogiKepviseloID against the legal persons. Both are optional.
    hidden("KepviseloID", FieldKind::Integer, "Képviselő neve", "F.KepviseloID");
    hidden("JogiKepviseloID", FieldKind::Integer, "Jogi képviselő", "F.JogiKepviseloID");
    hidden("Megszunt", FieldKind::Boolean, "Megszűnt", "F.Megszunt");
    hidden("MegszUgyiratszam", FieldKind::String, "Megszüntető határozatszám", "F.MegszUgyiratszam", 30);
    hidden("MegszOkaID", FieldKind::Integer, "Megszüntetés oka", "F.MegszOkaID");
    hidden("MegszEgyFoJov", FieldKind::Currency, "Megszüntetéskori egy főre eső jövedelem", "F.MegszEgyFoJov")
        .setDisplayFormat(QStringLiteral("#,##0.##"))
        .setEditFormat(QStringLiteral("###0.##"));
    hidden("MegszPenznemID", FieldKind::Integer, "Megszüntetéskori pénznem", "F.MegszPenznemID");
    hidden("Megsz_HatKelte", FieldKind::DateTime, "Megszüntető határozat kelte", "F.Megsz_HatKelte");
    hidden("Megsz_HatJogero", FieldKind::DateTime, "Megszüntető határozat jogerős", "F.Megsz_HatJogero");
    hidden("KovFelulVizsg", FieldKind::DateTime, "Következő felülvizsgálat", "F.KovFelulVizsg");
    hidden("EgyebIntezkedesID", FieldKind::Integer, "Egyéb intézkedés", "F.EgyebIntezkedesID");
    hidden("Megjegyzes", FieldKind::Memo, "Megjegyzés", "F.Megjegyzes");
    hidden("Jogallas", FieldKind::Integer, "Jogállás", "F.Jogallas");
    hidden("RogzitoID", FieldKind::Integer, "Rögzítő", "F.RogzitoID");
    const auto kapcsolt = [&](const char *mezo, FieldKind fajta, const char *felirat, int meret = 0) -> Field & {
        return hidden(mezo, fajta, felirat, nullptr, meret).setReadOnly(true);
    };
    kapcsolt("Nev", FieldKind::String, "Jogi képviselő", 111);
    kapcsolt("EllForma", FieldKind::String, "Ellátás", 50);
    kapcsolt("VAktiv", FieldKind::Boolean, "Aktív ügyfél");
    kapcsolt("SzamolasTip", FieldKind::Integer, "Számolás típusa");
    kapcsolt("JovSzamolas", FieldKind::Integer, "Jövedelemszámítás");
    // The lookups of the record.
    const auto lookup = [&](const char *mezo, FieldKind fajta, Dataset *lista, const char *kulcs, const char *forras,
                            const char *eredmeny, const char *felirat, int meret = 0) {
        // The lambda takes the list's key before the record's field, but addLookupField wants the
        // record's field first, so forras and kulcs change places here. Swapping them goes
        // unnoticed where both names are equal and breaks only the representative lookups.
        ds.addLookupField(QString::fromLatin1(mezo), fajta, lista, QString::fromLatin1(forras),
                          QString::fromLatin1(kulcs), QString::fromLatin1(eredmeny), meret)
            .setDisplayLabel(QString::fromUtf8(felirat))
            .setVisible(false);
    };
    lookup("luBeadasDatum", FieldKind::Date, l.kerelmek, "KerelemID", "KerelemID", "BeadasDatuma", "Beadás dátuma");
    lookup("luFizetes", FieldKind::String, l.formak, "EllFormaID", "EllFormaID", "Fizetes", "Fizetés", 1);
    lookup("luFolyositas", FieldKind::String, l.jogcimok, "JogcimID", "JogcimID", "FolyositasNev", "Folyósítás", 10);
    lookup("luSzamolasmodID", FieldKind::Integer, l.jogcimok, "JogcimID", "JogcimID", "SzamolasModID", "Számolási mód");
    lookup("luUgyfelAnyjaNeve", FieldKind::String, l.ugyfelek, "UgyfelID", "UgyfelID", "AnyjaNeve", "Anyja neve", 50);
    lookup("luUgyfelCim", FieldKind::String, l.ugyfelek, "UgyfelID", "UgyfelID", "Cim", "Cím", 179);
    lookup("luUgyfelSzulIdo", FieldKind::Date, l.ugyfelek, "UgyfelID", "UgyfelID", "SzulIdo", "Születési idő");
    // The same client list serves a second role: the record's KepviseloID is looked up as
    // UgyfelID, so this gives the representative's address, while luUgyfelCim gives the client's.
    lookup("luKepviseloCim", FieldKind::String, l.ugyfelek, "UgyfelID", "KepviseloID", "Cim", "Képviselő címe", 179);
    lookup("luKepviseloSzulIdo", FieldKind::Date, l.ugyfelek, "UgyfelID", "KepviseloID", "SzulIdo",
           "Képviselő születési ideje");
    lookup("luJogiKepvCim", FieldKind::String, l.jogiSzemelyek, "JogiSzemelyID", "JogiKepviseloID", "Cim",
           "Jogi képviselő címe", 179);
    // Set afterwards because the lookup lambda returns nothing to chain on. The pointer is used
    // directly, so this has to follow the call that adds luBeadasDatum, under the same name.
    ds.fieldByName(QStringLiteral("luBeadasDatum"))->setDisplayFormat(datum);
}

} // namespace TamFelvMezok
