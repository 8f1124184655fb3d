/*
 * Builds the SQL of the registration window's lists and look-ups, reads and writes its settings,
 * counts what its menus depend on, and decides which commands and fields are open. The SQL
 * builders return text with named parameters and run nothing; an optional condition brings its own
 * parameter, to be bound just when its flag is on. The column tables repeat the names and aliases
 * of the two list queries and have to change with them. The counts go into foszamosUjMenu and
 * evNyitott into foszamosKapuk's input; those two functions work from their arguments alone and
 * must be called again when the state changes.
 */
#include "registry/model/registration/FoszamosService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "platform/settings/SettingsKey.h"

namespace {

// The section of the settings shared by name; values kept per window class go under the section
// the caller passes in.
const QString FoszamosBeallitasSzakasz = QStringLiteral("Settings");

// The class section's string that must hold a number: a value that does not convert is
// written back as "0".
int foszamosSzamSzoveg(SettingsKey &key, const QString &section, const QString &name)
{
    // An absent value reads as an empty text, which does not convert either, so it too gets stored
    // as "0". Spaces around the number are accepted: " 2 " gives 2.
    const QString ertek = key.readString(section, name, QString());
    bool ok = false;
    const int szam = ertek.trimmed().toInt(&ok);
    if (ok)
        return szam;
    key.writeString(section, name, QStringLiteral("0"));
    return 0;
}

// The units of :UserID, as a condition on col.
QString foszamosSajatEgysegek(const QString &col)
{
    // Brings the parameter :UserID into the statement, which the caller has to bind whenever this
    // condition is used.
    return col + QStringLiteral(" IN (SELECT SzervID FROM IktSzervDolgozo WHERE UserID = :UserID)");
}

} // namespace

// ---------------------------------------------------------------------------
// Settings

FoszamosBeallitasok FoszamosBeallitasok::olvas(SettingsKey &key, const QString &section)
{
    // Reading may also write: the two numbers kept as text in the class section are put right in
    // the store when they are unusable. The key must therefore be open for writing too.
    const QString &s = FoszamosBeallitasSzakasz;
    FoszamosBeallitasok b;
    const auto jelzo = [&](const char *name, bool def) { return key.readBool(s, QString::fromLatin1(name), def); };
    const auto szam = [&](const char *name, int def) { return key.readInteger(s, QString::fromLatin1(name), def); };
    b.tsFellebezes = jelzo("tsFellebezes", true);
    b.tsbiroiszint = jelzo("tsbiroiszint", true);
    b.tsfelugyeletiszin = jelzo("tsfelugyeletiszin", true);
    b.tsugyesziszint = jelzo("tsugyesziszint", true);
    b.tsJogorvVegrehajtszint = jelzo("tsJogorvVegrehajtszint", true);
    // The default officer is kept in the class section, unlike the values around it.
    b.DefaultEloado = key.readInteger(section, QStringLiteral("DefaultEloado"), 0);
    b.EloadoiIvA3nyomtatas = jelzo("EloadoiIvA3nyomtatas", false);
    b.A3nyomtatasMagyarazattal = jelzo("A3nyomtatasMagyarazattal", false);
    b.IrattarijelUgytipusbol = jelzo("IrattarijelUgytipusbol", false);
    b.Eladoiviratmintabol = jelzo("Eladoiviratmintabol", false);
    b.Alapertelemezetteloadoiv = szam("Alapertelemezetteloadoiv", 0);
    b.Alapertelemezetteloadoivbellitasa = jelzo("Alapertelemezetteloadoivbellitasa", false);
    b.Alapertelemezetteloadoivnyomtatasikep = jelzo("Alapertelemezetteloadoivnyomtatasikep", true);
    b.Alszamtargy = key.readString(s, QStringLiteral("Alszamtargy"), QStringLiteral("Tárgy"));
    b.UtolsoElintezveUgyiratHelyeChecked = jelzo("UtolsoElintezveUgyiratHelyeChecked", false);
    b.UtolsoElintezveUgyiratHelyeKey = szam("UtolsoElintezveUgyiratHelyeKey", 0);
    b.UjalszamUgyiratHelyeChecked = jelzo("UjalszamUgyiratHelyeChecked", false);
    b.UjalszamUgyiratHelyeKey = szam("UjalszamUgyiratHelyeKey", 0);
    b.UjalszamUgyiratRegiHelyeKey = szam("UjalszamUgyiratRegiHelyeKey", 0);
    b.EgyIktatoKonyvLatszodik = jelzo("EgyIktatoKonyvLatszodik", false);
    b.Defaulteloadomegjegyzese = jelzo("Defaulteloadomegjegyzese", true);
    b.Adatokviewlogolas = jelzo("Adatokviewlogolas", false);
    b.UjFoszamUjalszam = jelzo("UjFoszamUjalszam", false);
    b.KulsoSzovegszerkeszto = jelzo("KulsoSzovegszerkeszto", false);
    // Only 1 turns it on; another number is read as off and left in the store as it is.
    b.MindenEv = foszamosSzamSzoveg(key, section, QStringLiteral("MindenEv")) == 1;
    b.MegjelenitendoTetelek = foszamosSzamSzoveg(key, section, QStringLiteral("MegjelenitendoTetelek"));
    // The value is an index into FoszamosSorok::tetelek(), which has four entries, so 0 to 3 are
    // valid. With 4 or -1 stored, the list falls back to index 0, that is 50 rows, and the store
    // is corrected.
    if (b.MegjelenitendoTetelek < 0 || b.MegjelenitendoTetelek >= FoszamosSorok::tetelek().size()) {
        b.MegjelenitendoTetelek = 0;
        key.writeString(section, QStringLiteral("MegjelenitendoTetelek"), QStringLiteral("0"));
    }
    return b;
}

void FoszamosBeallitasok::ir(SettingsKey &key, const QString &section, int eloado) const
{
    const QString &s = FoszamosBeallitasSzakasz;
    // An officer of 0 means none to store, and the one saved earlier stays. Of the other settings
    // just the five page switches below are written.
    if (eloado != 0)
        key.writeInteger(section, QStringLiteral("DefaultEloado"), eloado);
    key.writeBool(s, QStringLiteral("tsFellebezes"), tsFellebezes);
    key.writeBool(s, QStringLiteral("tsbiroiszint"), tsbiroiszint);
    key.writeBool(s, QStringLiteral("tsfelugyeletiszin"), tsfelugyeletiszin);
    key.writeBool(s, QStringLiteral("tsugyesziszint"), tsugyesziszint);
    key.writeBool(s, QStringLiteral("tsJogorvVegrehajtszint"), tsJogorvVegrehajtszint);
}

void FoszamosBeallitasok::irMindenEv(SettingsKey &key, const QString &section, bool on)
{
    // Stored as text, because olvas reads this value as a string and converts it.
    key.writeString(section, QStringLiteral("MindenEv"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

void FoszamosBeallitasok::irMegjelenitendoTetelek(SettingsKey &key, const QString &section, int index)
{
    // The index is not checked on writing; olvas replaces one that is out of range at the next
    // reading.
    key.writeString(section, QStringLiteral("MegjelenitendoTetelek"), QString::number(index));
}

QStringList FoszamosSorok::tetelek()
{
    // The position of an entry is what gets stored and what korlat() switches on, so a new entry
    // in the middle would change the meaning of saved settings.
    return {QStringLiteral("50"), QStringLiteral("500"), QStringLiteral("5000"), QStringLiteral("Mind")};
}

int FoszamosSorok::korlat(int index)
{
    // Index 3 is "Mind", for which 0 stands for no limit. Index 0 has no case of its own: it gets
    // 50 from the default branch, as does an index outside the list.
    switch (index) {
    case 1: return 500;
    case 2: return 5000;
    case 3: return 0;
    default: return 50;
    }
}

QString FoszamosSzoveg::talalt(const QString &ablak, int db)
{
    // Both values go into one arg() call, which fills the places in a single pass. With two
    // chained calls a caption that contains "%2" would have the count put into it.
    return QStringLiteral("A(z) %1 nevű ablakon  %2 db főszámot talált.").arg(ablak, QString::number(db));
}

QString FoszamosSzoveg::megtekintette(const QString &ablak, const QString &foszam)
{
    return QStringLiteral("A(z) %1 nevű ablakon  %2 főszám adatait megtekintette.").arg(ablak, foszam);
}

// ---------------------------------------------------------------------------
// Lists

FoszamosService::FoszamosService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

const QList<FoszamosOszlop> &FoszamosService::MasterOszlopok()
{
    // A row gives the result column, its heading and an expression over the aliases of MasterSql,
    // so a renamed join alias has to be changed here as well. The expression is not always what
    // the list shows: IFIrattariJel2 shows number and name but has J.Kod here, and szulido shows a
    // bracketed text but has the plain date.
    static const QList<FoszamosOszlop> oszlopok = {
        {"IFFoszam", "Főszám", "F.IFFoszam"},
        {"Neve", "Ügyfél", "C.NevSzulido"},
        {"NevTeljesCim", "Cím", "C.NevTeljesCim"},
        {"IFTargy", "Tárgy", "F.IFTargy"},
        {"EloadoNev", "Ügyintéző", "D.DolgozoNev"},
        {"UgyTipus", "Ügytípus", "T.Megnevezes"},
        {"UgyiratHely", "Ügyirat helye", "H.Megnevezes"},
        {"IFIrattariJel2", "Irattári tétel", "J.Kod"},
        {"IFEloirat", "Előirat", "F.IFEloirat"},
        {"IFSelejtezesdatuma", "Selejtezés dátuma", "F.IFSelejtezesdatuma"},
        {"Eljarasjelegeneve", "Eljárás jellege", "E.MEGNEVEZES"},
        {"foszamallapotneve", "Állapot", "S.Megnevezes"},
        {"szulido", "Születési idő", "C.szulido"},
        {"RogzitesDatuma", "Rögzítve", "F.RogzitesDatuma"},
    };
    return oszlopok;
}

const QList<FoszamosOszlop> &FoszamosService::DetailOszlopok()
{
    // The same three parts over the aliases of DetailSql. For the two address columns the
    // expression is the settlement alone, although the list shows the full address.
    static const QList<FoszamosOszlop> oszlopok = {
        {"IAAlszam", "Alszám", "A.IAAlszam"},
        {"IATargy", "Tárgy", "A.IATargy"},
        {"IABeerkezesideje", "Beérkezés dátuma", "A.IABeerkezesideje"},
        {"ElintIdoNev", "Elintézési idő", "EI.Megnevezes"},
        {"IAElintezve", "Elintézve", "A.IAElintezve"},
        {"AllapotNev", "Állapot", "AS2.Megnevezes"},
        {"ElintezesHatarido", "Határidő", "A.ElintezesHatarido"},
        {"HataridoOkaNev", "Határidő oka", "HO.Megnevezes"},
        {"IAHivatkozasiSzam", "Hivatkozási szám", "A.IAHivatkozasiSzam"},
        {"Cimzetneve", "Címzett neve", "coalesce(CU.Nev, CJ.Nev)"},
        {"cimzettcime", "Címzett címe", "coalesce(CU.Telepules, CJ.Telepules)"},
        {"bekuldoneve", "Beküldő neve", "coalesce(BU.Nev, BJ.Nev)"},
        {"bekuldocime", "Beküldő címe", "coalesce(BU.Telepules, BJ.Telepules)"},
        {"IAhataridobe", "Határidőbe helyezés", "A.IAhataridobe"},
        {"IAirataridatum", "Irattárba helyezés", "A.IAirataridatum"},
        {"IASelejtezesdatuma", "Selejtezés dátuma", "A.IASelejtezesdatuma"},
        {"IranyNev", "Irány", "IR.Megnevezes"},
    };
    return oszlopok;
}

const QStringList &FoszamosService::MasterRejtettOszlopok()
{
    // Together with MasterOszlopok these names cover the whole select list of MasterSql. A column
    // added to that query belongs in one of the two lists.
    static const QStringList oszlopok = {
        QStringLiteral("IktFoszamID"), QStringLiteral("IFEv"), QStringLiteral("IFIktatoKonyvID"),
        QStringLiteral("IFSavID"), QStringLiteral("IFSzervEgysegID"), QStringLiteral("IFUgyTipus"),
        QStringLiteral("IFAgazatID"), QStringLiteral("IFIrattariJel"), QStringLiteral("IFIrattariJelKod"),
        QStringLiteral("IFUgyiratHelye"), QStringLiteral("kozosID"), QStringLiteral("IFUgyfelID"),
        QStringLiteral("IFJogiSzemelyID"), QStringLiteral("IFEloado"), QStringLiteral("IFEljarastInditotta"),
        QStringLiteral("IFEljarasJellege"), QStringLiteral("IFEloiratID"), QStringLiteral("IFUtoirat"),
        QStringLiteral("IFUtoiratID"), QStringLiteral("IFEgyebEloirat"), QStringLiteral("IFMegjegyzes"),
        QStringLiteral("IFhataridobe"), QStringLiteral("IFirataridatum"), QStringLiteral("IFLevertardatuma"),
        QStringLiteral("IFLogolas"), QStringLiteral("IktAllapotID"), QStringLiteral("IktKolcsonzesitetelID"),
        QStringLiteral("Aktiv"), QStringLiteral("RogzitoID"), QStringLiteral("IrattariKod"),
        QStringLiteral("IrattariKozponti"), QStringLiteral("UgyiratColor"), QStringLiteral("SavMegnev"),
        QStringLiteral("UgyfelNev")};
    return oszlopok;
}

const QStringList &FoszamosService::DetailRejtettOszlopok()
{
    // The counterpart for DetailSql: with DetailOszlopok it covers every column selected there,
    // including the ids that the edit of a document needs but the list does not show.
    static const QStringList oszlopok = {
        QStringLiteral("IktAlszamID"), QStringLiteral("IktFoszamID"), QStringLiteral("iktatoszam"),
        QStringLiteral("ElintNapSzam"), QStringLiteral("UgyiratJellegeNev"), QStringLiteral("AllapotColor"),
        QStringLiteral("IranyID"), QStringLiteral("IAUgyiratDatuma"), QStringLiteral("IAElintIdo"),
        QStringLiteral("IAHatarido"), QStringLiteral("IAHataridoOka"), QStringLiteral("IAUgyiratJellege"),
        QStringLiteral("IABekuldo"), QStringLiteral("IACimzett"), QStringLiteral("IAKikuldo"),
        QStringLiteral("IAbeUgyFelID"), QStringLiteral("IAbeJogiSzemelyID"), QStringLiteral("IAcimUgyfelID"),
        QStringLiteral("IAcimJogiSzemelyID"), QStringLiteral("IAMellekletek"), QStringLiteral("IAMegjegyzes"),
        QStringLiteral("IAHatarozatTipusa"), QStringLiteral("IAHatHozoSzerv"), QStringLiteral("IAHatFormaja"),
        QStringLiteral("IAHatTartalma"), QStringLiteral("IARegTevekenyseg"), QStringLiteral("IAGyujtoEloado"),
        QStringLiteral("IAGyujtoEljarasJellege"), QStringLiteral("IAGyujtoUgyiratHelye"),
        QStringLiteral("IAfelfuggesztesidotol"), QStringLiteral("IAfelfuggesztesidoig"),
        QStringLiteral("IAfelfuggesztesoka"), QStringLiteral("IALogolas"), QStringLiteral("IktAlszamAllapotID"),
        QStringLiteral("IktKolcsonzesitetelID"), QStringLiteral("kozosId"), QStringLiteral("Aktiv"),
        QStringLiteral("RogzitoID"), QStringLiteral("RogzitesDatuma")};
    return oszlopok;
}

QString FoszamosService::MasterSql(const Dialect &d, const FoszamosListaFeltetel &f)
{
    // The item number comes from the database function; where that gives NULL, the stored code
    // takes its place. With code A12 and name Adó, the fallback shows A12-Adó.
    const QString tetel = d.concat({QStringLiteral("coalesce(IKtIrattaritetelszamGeneralas(J.ev, J.ID, J.IktAgazatID, "
                                                   "J.selejtid, J.LtID), J.Kod)"),
                                    QStringLiteral("'-'"), QStringLiteral("J.Megnevezes")});
    // Without the CASE a client with no birth date could show the label and the brackets around
    // nothing.
    const QString szulido = QStringLiteral("CASE WHEN C.szulido IS NULL THEN NULL ELSE %1 END")
                                .arg(d.concat({QStringLiteral("' ( Szül.Idő:'"),
                                               QStringLiteral("LongYearMonthDay2(C.szulido)"), QStringLiteral("' )'")}));
    // This condition is always there, so the WHERE clause is never empty. It leaves out cases that
    // have IFFoGyujto set.
    QStringList felt = {QStringLiteral("F.IFFoGyujto IS NULL")};
    // The year is bound only when the list is limited to one year. The same goes for the book, the
    // user and the note: a parameter exists in the text just when its condition was added.
    if (!f.mindenEv)
        felt << QStringLiteral("F.IFEv = :FLEv");
    if (f.egyKonyv)
        felt << QStringLiteral("F.IFIktatoKonyvID = :IktKonyvID");
    if (f.sajatEgysegek)
        felt << foszamosSajatEgysegek(QStringLiteral("F.IFSzervEgysegID"));
    if (f.megjegyzes)
        felt << d.likeCIPrefixBound(QStringLiteral("F.IFMegjegyzes"), QStringLiteral(":IFmegjegyzes"));
    // The band is an inner join, so a case whose band row is missing drops out of the list; the
    // other tables are left joins and merely leave their columns empty. The three pieces are
    // filled in by one arg() call, so a percent sign inside them is not taken for a place. No
    // order is set here.
    return QStringLiteral(
               "SELECT /*MindenTetel*/ F.IktFoszamID, F.IFFoszam, C.NevSzulido AS Neve, C.NevTeljesCim, F.IFTargy, "
               "D.DolgozoNev AS EloadoNev, T.Megnevezes AS UgyTipus, H.Megnevezes AS UgyiratHely, "
               "%1 AS IFIrattariJel2, F.IFEloirat, F.IFSelejtezesdatuma, E.MEGNEVEZES AS Eljarasjelegeneve, "
               "S.Megnevezes AS foszamallapotneve, %2 AS szulido, F.RogzitesDatuma, "
               "F.IFEv, F.IFIktatoKonyvID, F.IFSavID, F.IFSzervEgysegID, F.IFUgyTipus, F.IFAgazatID, "
               "F.IFIrattariJel, F.IFIrattariJelKod, F.IFUgyiratHelye, F.kozosID, F.IFUgyfelID, "
               "F.IFJogiSzemelyID, F.IFEloado, F.IFEljarastInditotta, F.IFEljarasJellege, F.IFEloiratID, "
               "F.IFUtoirat, F.IFUtoiratID, F.IFEgyebEloirat, F.IFMegjegyzes, F.IFhataridobe, "
               "F.IFirataridatum, F.IFLevertardatuma, F.IFLogolas, F.IktAllapotID, F.IktKolcsonzesitetelID, "
               "F.Aktiv, F.RogzitoID, J.Kod AS IrattariKod, J.Bmjel AS IrattariKozponti, "
               "coalesce(H.Color, 0) AS UgyiratColor, B.SavMegnev, C.Nev AS UgyfelNev\n"
               "FROM IktFoszam F\n"
               "JOIN IktSavok B ON B.SavID = F.IFSavID\n"
               "LEFT JOIN IktCimView C ON C.KozosID = F.kozosID\n"
               "LEFT JOIN IKTFoszamallapot S ON S.IktAllapotID = F.IktAllapotID\n"
               "LEFT JOIN IktIrattariJel J ON J.ID = F.IFIrattariJel\n"
               "LEFT JOIN IktUgyTipus T ON T.ID = F.IFUgyTipus\n"
               "LEFT JOIN IktEljarasJellege E ON E.ID = F.IFEljarasJellege\n"
               "LEFT JOIN IktUgyiratHelye H ON H.ID = F.IFUgyiratHelye\n"
               "LEFT JOIN Dolgozo D ON D.DolgozoID = F.IFEloado\n"
               "WHERE %3")
        .arg(tetel, szulido, felt.join(QStringLiteral(" AND ")));
}

QString FoszamosService::DetailSql(const Dialect &d, bool megjegyzes)
{
    // Each part falls back to an empty text, so one missing part, such as the house number, does
    // not make the whole address NULL on databases where joining with NULL gives NULL.
    const auto cim = [&d](const char *a) {
        const QString p = QString::fromLatin1(a);
        return d.concat({QStringLiteral("coalesce(%1.IrSzam, '')").arg(p), QStringLiteral("'.'"),
                         QStringLiteral("coalesce(%1.Telepules, '')").arg(p), QStringLiteral("' '"),
                         QStringLiteral("coalesce(%1.Utca, '')").arg(p), QStringLiteral("' '"),
                         QStringLiteral("coalesce(%1.Hazszam, '')").arg(p)});
    };
    // For addressee and sender alike the client's name goes before the legal person's, and a
    // single space stands where neither is found. The address is chosen by which join found a row,
    // so a client without address parts does not get the legal person's address.
    QString sql = QStringLiteral(
                      "SELECT A.IktAlszamID, A.IktFoszamID, A.IAAlszam, A.IATargy, A.IABeerkezesideje, "
                      "EI.Megnevezes AS ElintIdoNev, A.IAElintezve, AS2.Megnevezes AS AllapotNev, "
                      "A.ElintezesHatarido, HO.Megnevezes AS HataridoOkaNev, A.IAHivatkozasiSzam, "
                      "coalesce(CU.Nev, CJ.Nev, ' ') AS Cimzetneve, "
                      "CASE WHEN CU.UgyfelID IS NOT NULL THEN %1 WHEN CJ.JogiSzemelyID IS NOT NULL THEN %2 END "
                      "AS cimzettcime, "
                      "coalesce(BU.Nev, BJ.Nev, ' ') AS bekuldoneve, "
                      "CASE WHEN BU.UgyfelID IS NOT NULL THEN %3 WHEN BJ.JogiSzemelyID IS NOT NULL THEN %4 END "
                      "AS bekuldocime, "
                      "A.IAhataridobe, A.IAirataridatum, A.IASelejtezesdatuma, IR.Megnevezes AS IranyNev, "
                      "IKTiktatoszam_osszerak(A.IktAlszamID) AS iktatoszam, EI.NapokSzama AS ElintNapSzam, "
                      "UJ.Megnevezes AS UgyiratJellegeNev, coalesce(AS2.Color, 0) AS AllapotColor, "
                      "A.IranyID, A.IAUgyiratDatuma, A.IAElintIdo, A.IAHatarido, A.IAHataridoOka, "
                      "A.IAUgyiratJellege, A.IABekuldo, A.IACimzett, A.IAKikuldo, A.IAbeUgyFelID, "
                      "A.IAbeJogiSzemelyID, A.IAcimUgyfelID, A.IAcimJogiSzemelyID, A.IAMellekletek, "
                      "A.IAMegjegyzes, A.IAHatarozatTipusa, A.IAHatHozoSzerv, A.IAHatFormaja, A.IAHatTartalma, "
                      "A.IARegTevekenyseg, A.IAGyujtoEloado, A.IAGyujtoEljarasJellege, A.IAGyujtoUgyiratHelye, "
                      "A.IAfelfuggesztesidotol, A.IAfelfuggesztesidoig, A.IAfelfuggesztesoka, A.IALogolas, "
                      "A.IktAlszamAllapotID, A.IktKolcsonzesitetelID, A.kozosId, A.Aktiv, A.RogzitoID, "
                      "A.RogzitesDatuma\n"
                      "FROM IktAlszam A\n"
                      "LEFT JOIN IktElintezesiIdo EI ON EI.ID = A.IAElintIdo\n"
                      "LEFT JOIN IktAlszamallapot AS2 ON AS2.IktAlszamAllapotID = A.IktAlszamAllapotID\n"
                      "LEFT JOIN IktHataridoOka HO ON HO.ID = A.IAHataridoOka\n"
                      "LEFT JOIN IktUgyiratJellege UJ ON UJ.ID = A.IAUgyiratJellege\n"
                      "LEFT JOIN IratIranya IR ON IR.ID = A.IranyID\n"
                      "LEFT JOIN SzeUgyfelCimView CU ON CU.UgyfelID = A.IAcimUgyfelID\n"
                      "LEFT JOIN JogiSzemelyCimView CJ ON CJ.JogiSzemelyID = A.IAcimJogiSzemelyID\n"
                      "LEFT JOIN SzeUgyfelCimView BU ON BU.UgyfelID = A.IAbeUgyFelID\n"
                      "LEFT JOIN JogiSzemelyCimView BJ ON BJ.JogiSzemelyID = A.IAbeJogiSzemelyID\n"
                      "WHERE A.IktFoszamID = :IktFoszamID")
                      .arg(cim("CU"), cim("CJ"), cim("BU"), cim("BJ"));
    // Added after arg() has run, so a percent sign in the note condition can't be mistaken for one
    // of the four places above.
    if (megjegyzes)
        sql += QStringLiteral(" AND ") + d.likeCIPrefixBound(QStringLiteral("A.IAMegjegyzes"), QStringLiteral(":IAmegjegyzes"));
    return sql;
}

QString FoszamosService::MegjegyzesMinta(const QString &szoveg)
{
    if (szoveg.isEmpty())
        return QString();
    // The dialect's pattern matches texts that begin with the given one; the percent sign in front
    // turns that into a match anywhere in the note. An empty text gives a null string instead of a
    // pattern that would match every note.
    return QLatin1Char('%') + Dialect::likePrefixPattern(szoveg);
}

QString FoszamosService::SavokSql(bool egyKonyv, bool sajatEgysegek)
{
    // A band is offered while it can still give a number: it has no upper limit, no next number
    // yet, or a next number within the limit. With a limit of 500, a next number of 500 is still
    // offered and 501 is not. The band given as :Sav stays in the list even when it is full, so a
    // case already in it can show its band.
    QString sql = QStringLiteral(
        "SELECT S.SavID, S.SavMegnev, S.SavIktatoKonyv, S.SavAlsohatar, S.SavFelsohatar, S.SavKovetkezo, "
        "S.SavKellFelsohatar, S.SzervEgysegID, K.IKNev, K.SzervID AS KonyvSzervID, "
        "S.SavMegnev || ' - ' || K.IKNev AS SavIktatoKonyvNev\n"
        "FROM IktSavok S\n"
        "JOIN IktIktatoKonyv K ON K.IktatoKonyvID = S.SavIktatoKonyv\n"
        "WHERE K.IKEv = :Ev AND K.Aktiv = 1\n"
        "  AND (S.SavKellFelsohatar = 0 OR S.SavKovetkezo IS NULL OR S.SavKovetkezo <= S.SavFelsohatar "
        "OR S.SavID = :Sav)");
    // The book and the unit conditions are added with AND after the bracketed group above; without
    // those brackets the OR would let bands of other books through.
    if (egyKonyv)
        sql += QStringLiteral("\n  AND S.SavIktatoKonyv = :IktKonyvID");
    if (sajatEgysegek)
        sql += QStringLiteral("\n  AND ") + foszamosSajatEgysegek(QStringLiteral("S.SzervEgysegID"));
    // The id settles the order of bands that share a name.
    return sql + QStringLiteral("\nORDER BY S.SavMegnev, S.SavID");
}

QString FoszamosService::IktatoKonyvSql(const Dialect &d, bool sajatEgysegek)
{
    // A book whose code is NULL or empty is shown by its name alone, so no lone separator appears
    // before it; otherwise the text is code, bar, name.
    QString sql = QStringLiteral("SELECT K.IktatoKonyvID, K.IKKod, K.IKNev, K.Lezart, K.SzervID, "
                                 "CASE WHEN coalesce(K.IKKod, '') = '' THEN K.IKNev ELSE %1 END AS kodmegnevezes\n"
                                 "FROM IktIktatoKonyv K\n"
                                 "WHERE K.IKEv = :Ev AND K.Aktiv = 1")
                      .arg(d.concat({QStringLiteral("K.IKKod"), QStringLiteral("' | '"), QStringLiteral("K.IKNev")}));
    if (sajatEgysegek)
        sql += QStringLiteral(" AND ") + foszamosSajatEgysegek(QStringLiteral("K.SzervID"));
    return sql + QStringLiteral("\nORDER BY K.IktatoKonyvID");
}

QString FoszamosService::IktatasiEvSql()
{
    // A year appears once however many active books it has, the latest first. A year whose books
    // are all inactive is not offered.
    return QStringLiteral("SELECT DISTINCT IKEv AS FLEv FROM IktIktatoKonyv WHERE Aktiv = 1 ORDER BY IKEv DESC");
}

QString FoszamosService::EloadoSql(bool sajatEgysegek)
{
    QString sql = QStringLiteral("SELECT D.DolgozoID, D.DolgozoNev, D.UserID FROM Dolgozo D "
                                 "WHERE D.Aktiv = 1 AND D.TipusID = 1");
    // Two steps: the inner condition finds the units of :UserID, the outer one the officers who
    // belong to one of them. Being an IN and not a join, it lists an officer of several shared
    // units once.
    if (sajatEgysegek)
        sql += QStringLiteral(" AND D.DolgozoID IN (SELECT SD.DolgozoID FROM IktSzervDolgozo SD WHERE ")
            + foszamosSajatEgysegek(QStringLiteral("SD.SzervID")) + QLatin1Char(')');
    return sql + QStringLiteral(" ORDER BY D.DolgozoNev");
}

QString FoszamosService::SzervEgysegSql(bool sajatEgysegek)
{
    // This query has no WHERE of its own, so the unit condition brings the word with it, where the
    // other builders add AND.
    QString sql = QStringLiteral("SELECT E.SzervID, E.SzervNev FROM IktSzervEgyseg E");
    if (sajatEgysegek)
        sql += QStringLiteral(" WHERE ") + foszamosSajatEgysegek(QStringLiteral("E.SzervID"));
    return sql + QStringLiteral(" ORDER BY E.SzervNev");
}

QString FoszamosService::UgytipusSql()
{
    return QStringLiteral("SELECT IktUgyTipus.* FROM IktUgyTipus ORDER BY Megnevezes");
}

QString FoszamosService::UgyiratHelyeSql()
{
    return QStringLiteral("SELECT ID, Megnevezes, Color FROM IktUgyiratHelye ORDER BY Megnevezes");
}

QString FoszamosService::EljarasJellegeSql(const Dialect &d)
{
    // Inactive kinds are left out, so a case that still refers to one finds no row for it in this
    // list.
    return QStringLiteral("SELECT ID, Kod, MEGNEVEZES AS Megnevezes, %1 AS kodmegnevezes FROM IktEljarasJellege "
                          "WHERE Aktiv = 1 ORDER BY Kod")
        .arg(d.concat({QStringLiteral("Kod"), QStringLiteral("' | '"), QStringLiteral("MEGNEVEZES")}));
}

QString FoszamosService::EljarastInditottaSql()
{
    // Sorts by the first column of the table, whichever that is, so the order depends on how the
    // table is laid out.
    return QStringLiteral("SELECT * FROM IktEljarastInditotta ORDER BY 1");
}

QString FoszamosService::IrattariJelSql(const Dialect &d)
{
    // Kept in one place because it is used twice below, as the number itself and at the front of
    // the text with the name; the two must not differ.
    const QString kod =
        QStringLiteral("coalesce(IKtIrattaritetelszamGeneralas(J.ev, J.ID, J.IktAgazatID, J.selejtid, J.LtID), J.Kod)");
    // skod and lkod are the fifth and sixth characters of the stored code, not of the generated
    // number: ABCDEF gives E and F. Items without a branch or of a year other than :IFEv are left
    // out.
    return QStringLiteral("SELECT J.ID, J.Kod, J.Megnevezes, J.Bmjel, J.selejtid, J.LtID, J.IktAgazatID, "
                          "%1 AS ervenyeskod, %2 AS KodMegnev, substr(J.Kod, 5, 1) AS skod, "
                          "substr(J.Kod, 6, 1) AS lkod\n"
                          "FROM IktIrattariJel J\n"
                          "WHERE J.Aktiv = 1 AND J.ev = :IFEv AND J.IktAgazatID IS NOT NULL\n"
                          "ORDER BY ervenyeskod, J.ID")
        .arg(kod, d.concat({kod, QStringLiteral("' - '"), QStringLiteral("J.Megnevezes")}));
}

QString FoszamosService::FoszamAllapotSql()
{
    return QStringLiteral("SELECT * FROM IKTFoszamallapot WHERE IktAllapotID = :IktAllapotID");
}

QString FoszamosService::AlszamAllapotSql()
{
    return QStringLiteral("SELECT * FROM IktAlszamallapot WHERE IktAlszamAllapotID = :IktAlszamAllapotID");
}

// ---------------------------------------------------------------------------
// The year, the counts

bool FoszamosService::evLezart(int ev) const
{
    // A count is never NULL, so a year without a closing row gives 0 and counts as not closed.
    return runScalar(m_db, QStringLiteral("SELECT COUNT(IktLezartEv) FROM IktEvzaras WHERE IktLezartEv = ?"), {ev})
               .toInt()
        >= 1;
}

bool FoszamosService::evNyitott(int ev, qint64 iktatoKonyvID) const
{
    // Three tests in turn: the year is not closed, it has at least one band in an active book, and
    // the book asked for, if there is one, is not closed itself.
    if (evLezart(ev))
        return false;
    // A book id of 0 asks about the year as a whole, so the band may be in any of its active
    // books.
    const QString savok = iktatoKonyvID != 0
        ? QStringLiteral("SELECT COUNT(*) FROM IktSavok S JOIN IktIktatoKonyv K ON K.IktatoKonyvID = S.SavIktatoKonyv "
                         "WHERE K.IKEv = ? AND K.Aktiv = 1 AND K.IktatoKonyvID = ?")
        : QStringLiteral("SELECT COUNT(*) FROM IktSavok S JOIN IktIktatoKonyv K ON K.IktatoKonyvID = S.SavIktatoKonyv "
                         "WHERE K.IKEv = ? AND K.Aktiv = 1");
    // The values must match the question marks of the statement chosen above, two with a book and
    // one without.
    const QVariantList binds = iktatoKonyvID != 0 ? QVariantList{ev, iktatoKonyvID} : QVariantList{ev};
    if (runScalar(m_db, savok, binds).toInt() == 0)
        return false;
    if (iktatoKonyvID == 0)
        return true;
    // A NULL in Lezart converts to 0, so such a book counts as open.
    return runScalar(m_db, QStringLiteral("SELECT Lezart FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {iktatoKonyvID})
               .toInt()
        == 0;
}

int FoszamosService::foszamSablonDb() const
{
    // The count goes to foszamosUjMenu, where 0 takes the template entries out of the menu of new
    // cases.
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktSablonFoszam")).toInt();
}

int FoszamosService::alszamSablonDb() const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktSablonAlszam")).toInt();
}

int FoszamosService::varakozoPostaDb(int ev) const
{
    // The counter is set from outside. While none is set, the answer is 0 and the menus behave as
    // if no post were waiting.
    return VarakozoPostaSzamlalo ? VarakozoPostaSzamlalo(m_db, ev) : 0;
}

QString FoszamosService::hibasTetelSzoveg(qint64 irattariJel) const
{
    QSqlQuery q = runStatement(
        m_db,
        QStringLiteral("SELECT coalesce(IKtIrattaritetelszamGeneralas(ev, ID, IktAgazatID, selejtid, LtID), Kod), ev "
                       "FROM IktIrattariJel WHERE ID = ?"),
        {irattariJel});
    // An item that does not exist gives a null text, so there is no message to show.
    if (!q.next())
        return QString();
    // The number comes first, the fixed text next and the item's year last; an item without a year
    // ends with the fixed text and not with a 0.
    return q.value(0).toString() + FoszamosSzoveg::HibasTetel
        + (q.value(1).isNull() ? QString() : QString::number(q.value(1).toInt()));
}

// ---------------------------------------------------------------------------
// The "Új" menus and the gating

FoszamosUjMenu foszamosUjMenu(int foszamSablonok, int alszamSablonok, int varakozoPosta)
{
    // The flags start from the defaults of FoszamosUjMenu, and the two chains change just what
    // differs from them, the first for cases, the second for documents. With no case template, 3
    // document templates and 2 post items, the case menu loses its template and batch entries and
    // the document menu is left as it was.
    FoszamosUjMenu m;
    const bool posta = varakozoPosta > 0;
    if (foszamSablonok == 0 && !posta) {
        // With neither templates nor post there is nothing to choose from, so the direct way is
        // switched on and the single entries are not touched.
        m.foszamKozvetlen = true;
    } else if (foszamSablonok == 0) {
        m.foszamSablonbol = false;
        m.foszamKotegelt = false;
    } else if (!posta) {
        m.foszamBejottbol = false;
    }
    if (alszamSablonok == 0 && !posta) {
        m.alszamKozvetlen = true;
    } else if (alszamSablonok == 0) {
        m.alszamSablonbol = false;
        m.alszamKotegelt = false;
        // Besides the document entries, the batch entry of the case menu goes as well, even when
        // case templates exist: with 5 case templates, no document template and 2 post items it is
        // switched off here and not in the first chain. This has to come after that chain.
        m.foszamKotegelt = false;
    } else if (!posta) {
        m.alszamBejottbol = false;
    }
    return m;
}

namespace {

bool foszamosSzerkeszt(FoszamosLista l)
{
    // Editing and inserting both count as an open edit. Gates that differ between the two compare
    // the state themselves.
    return l == FoszamosLista::Szerkesztes || l == FoszamosLista::Beszuras;
}

bool foszamosNyugszik(FoszamosLista l)
{
    // A closed list has no edit running either, so a document list that is not open does not block
    // the commands of the case.
    return l == FoszamosLista::Bongeszes || l == FoszamosLista::Zarva;
}

} // namespace

FoszamosKapuk foszamosKapuk(const FoszamosHelyzet &h)
{
    // Later gates build on earlier ones, so the order of the assignments matters: a visible flag
    // is set before the enabled flag that uses it, and the right flags near the end copy finished
    // values.
    FoszamosKapuk k;
    const bool ugyBongesz = h.ugyLista == FoszamosLista::Bongeszes;
    const bool iratNyugszik = foszamosNyugszik(h.iratLista);
    const bool mindketto = ugyBongesz && iratNyugszik;
    // State 10 counts as deleted even when the flag itself is not set.
    const bool torolt = h.ugyTorolt || h.ugyAllapot == 10;

    k.ujUgy = mindketto && h.evNyitott && h.jog11009;
    // The year is not asked here, so the sheet stays available in a closed year, but not in an
    // institutional registry.
    k.eloadoiIv = ugyBongesz && h.vanUgy && h.jog11009 && !h.intezmenyi;

    // The two pages of a case that may still be changed after its year was closed.
    const bool ugyLapZartEvben = h.ugyLap == FoszamosUgyLap::Megjegyzes || h.ugyLap == FoszamosUgyLap::Szereles;
    // Only the document list has to be at rest. The case list is not tested, so the gate stays
    // open while the case itself is being edited.
    k.ugyModosit = h.vanUgy && h.ugy.CanModify && iratNyugszik && h.jog11009 && (h.evNyitott || ugyLapZartEvben);
    // A narrower form of ugyModosit, true just when the change is allowed because of the Szereles
    // page in a year that is not open. It must follow the line above.
    k.csakUtoirat = k.ugyModosit && !h.evNyitott && h.ugyLap == FoszamosUgyLap::Szereles;

    k.ugyTorolLathato = h.jog11009 && h.jog11010;
    // The rights decide whether the command is seen; the row, the year and the state of the list
    // decide whether it can be used.
    k.ugyTorol = k.ugyTorolLathato && h.vanUgy && h.ugy.CanDelete && h.evNyitott && ugyBongesz;
    k.ugyVisszaallitas = h.vanUgy && torolt;

    k.lezarasLathato = h.jog11009 && h.jog11035;
    k.nyitasLathato = k.lezarasLathato;
    // Closing takes either the row's own permission or state 1 or 2, and it does not ask whether
    // the year is open. Opening, below, needs both the row's permission and an open year.
    k.lezaras = k.lezarasLathato && h.vanUgy && ugyBongesz
        && (h.ugy.CanClose || h.ugyAllapot == 1 || h.ugyAllapot == 2);
    k.nyitas = k.nyitasLathato && h.vanUgy && ugyBongesz && h.ugy.CanOpen && h.evNyitott;
    k.lezarasGombNyitas = h.vanUgy && (h.ugyAllapot == 5 || h.ugyAllapot == 7);

    k.ugyKolcsonzes = h.vanUgy && ugyBongesz && h.ugy.CanRent;
    k.ugyKolcsonzesVissza = h.ugyAllapot == 6;

    k.iratKeszites = h.vanUgy && h.ugy.CanIratminta && h.evNyitott && h.jog11009 && h.vanIrat && mindketto;
    // The window has to stand exactly one year behind the registration year: with 2025 as that
    // year, 2024 is accepted and 2023 is not. A registration year of 0 means that none is known
    // and keeps the command off.
    k.atvezetes = h.jog11009 && h.iktatasiEv != 0 && h.ablakEv == h.iktatasiEv - 1 && ugyBongesz;

    // The permission is read from the case row, since no document exists yet.
    k.ujIrat = h.vanUgy && h.ugy.CanModifyDetail && h.evNyitott && mindketto && h.jog11009;
    // The three pages of a document that can still be changed once the year is no longer open.
    const bool iratLapZartEvben = h.iratLap == FoszamosIratLap::Adatok || h.iratLap == FoszamosIratLap::Csatolmanyok
        || h.iratLap == FoszamosIratLap::Elintezes;
    // The case and the document must both allow the change. Unlike ugyModosit this needs both
    // lists at rest, so it turns false as soon as either is being edited.
    k.iratModosit = h.vanIrat && h.irat.CanModify && h.ugy.CanModifyDetail && mindketto && h.jog11009
        && (h.evNyitott || iratLapZartEvben);
    k.iratTorolLathato = h.jog11009 && h.jog11010;
    // A document can be deleted only if its case could be deleted too; the permission of its own
    // row is not enough.
    k.iratTorol = k.iratTorolLathato && h.vanIrat && h.ugy.CanDelete && h.irat.CanDelete && h.evNyitott && mindketto;
    k.iratVisszaallitas = h.vanIrat && (h.iratTorolt || h.iratAllapot == 7);

    // A document that is deleted, in state 7 or already settled is left out. The permission asked
    // is that of the case, not of the document.
    k.elintezes = h.jog11009 && h.vanIrat && !h.iratTorolt && h.iratAllapot != 7 && !h.iratElintezett
        && h.ugy.CanModify && mindketto;
    k.elintezesLap = h.vanIrat && h.iratElintezett && !h.adatpanelRejtve;
    // The case's state matters as well as the document's: in states 6, 8 and 10 of the case none
    // of its documents can be lent.
    k.iratKolcsonzes = h.vanIrat && mindketto && h.ugyAllapot != 6 && h.ugyAllapot != 8 && h.ugyAllapot != 10;
    k.iratKolcsonzesVissza = h.iratAllapot == 5;

    // Plain copies of the four gates, so they have to come after the last change to those.
    k.ugyBeszurJog = k.ujUgy;
    k.ugyModositJog = k.ugyModosit;
    k.iratBeszurJog = k.ujIrat;
    k.iratModositJog = k.iratModosit;

    const bool ugySzerk = foszamosSzerkeszt(h.ugyLista);
    k.ugyValasztok = ugySzerk;
    k.iratValasztok = foszamosSzerkeszt(h.iratLista);
    // The band can be picked while a case is being inserted, not when an existing one is edited,
    // because the number was given from that band.
    k.savValaszto = h.ugyLista == FoszamosLista::Beszuras;
    // Year and book decide what the lists show, so they can't be changed while an edit is open in
    // either list.
    k.evKonyvValaszto = foszamosNyugszik(h.ugyLista) && iratNyugszik;
    k.selejtezesiEv = ugySzerk;
    // Needs an existing case under edit; inserting, which the gates around it accept, is not
    // enough here.
    k.szetszedes = h.ugyLista == FoszamosLista::Szerkesztes;
    k.ugySelejtezesDatum = ugySzerk && h.evNyitott;
    // Adds two conditions to those of the disposal date: the case has an archive item, and
    // tetelKozpontiEsVan does not hold for it.
    k.ugyLeveltariHatarido = ugySzerk && h.evNyitott && h.vanTetel && !h.tetelKozpontiEsVan;
    // Applies just outside an edit; once the case is edited, the two gates above decide about the
    // dates.
    k.ugyDatumokSzurke = !ugySzerk && h.tetelKozpontiEsVan;
    // Depends on the item alone, so the document's disposal date stays read-only in every state of
    // the lists.
    k.iratSelejtezesCsakOlvas = h.tetelKozpontiEsVan;
    return k;
}
