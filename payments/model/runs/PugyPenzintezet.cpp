/*
 * Supplies the institution frame of the run windows with its choices and remembers its settings.
 * The list functions each run one query and copy the rows into small value types, sorted by name
 * through the dialect's Hungarian collation. PenzintezetBeallitas::olvas and ir are a pair over
 * the same settings section: a window reads its state with one and stores it with the other, so
 * value names and types have to match in both. The remaining functions are small rules that depend
 * on their arguments or on one database parameter.
 */
#include "payments/model/runs/PugyPenzintezet.h"

#include "common/model/base/DataModuleOn.h"
#include "payments/model/settings/PenzugyPSService.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"
#include "platform/settings/SettingsKey.h"

namespace PugyRun {

// Any other kind has a page of its own number, so 6 gives 3 and 4 stays 4.
int PenzintezetOldal(int kod)
{
    return kod == 6 ? 3 : kod;
}

QList<HivatalSzamla> HivatalSzamlak(const QSqlDatabase &db, int kod)
{
    const Dialect &d = Dialect::of(db);
    // The test is on the kind itself, not on the page from PenzintezetOldal, so kind 6 reads the
    // OTP column although it shares the page of kind 3.
    const bool electra = kod == 3 || kod == 5;
    // COALESCE falls back to the database parameter when the account's own identifier is NULL. The
    // column name is put in as text because a bound value cannot stand for a column; the
    // parameter's name is bound. The type id in the sort keeps accounts with equal names in a
    // fixed order.
    const QString sql = QStringLiteral(
                            "SELECT PugyUtalasTipusID, PugyUtalasTipus, Szamlaszam, UtaloNeve, "
                            "COALESCE(%1, GetStrDBParam(?, '')) AS Azonosito FROM PugyUtalasTipus "
                            "WHERE Szamlaszam <> '' AND Szamlaszam IS NOT NULL ORDER BY %2, PugyUtalasTipusID")
                            .arg(electra ? QStringLiteral("ElectraAzonosito") : QStringLiteral("OTPAzonosito"),
                                 d.collateHu(QStringLiteral("PugyUtalasTipus")));
    QSqlQuery q = runStatement(db, sql,
                               {electra ? PenzugyPS::UgyfelAzonositoParam : PenzugyPS::TechnikaiAzonositoParam});
    QList<HivatalSzamla> out;
    // Values are taken by position, so the column order of the SELECT and the member order of
    // HivatalSzamla have to change together.
    while (q.next())
        out << HivatalSzamla{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                             q.value(4).toString()};
    return out;
}

QList<CsoportosJogcim> CsoportosJogcimek(const QSqlDatabase &db, int kod)
{
    const Dialect &d = Dialect::of(db);
    // The bound number switches the filter: 1 makes "1 = ?" true for every row, while 0 for kind 4
    // leaves the PostaBank condition to decide. One statement thus serves both cases.
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT JogcimKod, Jogcim FROM PugyCsoportosMegbizasJogcime "
                                              "WHERE 1 = ? OR PostaBank = %1 ORDER BY %2")
                                   .arg(d.boolLiteral(true), d.collateHu(QStringLiteral("Jogcim"))),
                               {kod == 4 ? 0 : 1});
    QList<CsoportosJogcim> out;
    while (q.next())
        out << CsoportosJogcim{q.value(0).toString(), q.value(1).toString()};
    return out;
}

QStringList KifizetoNevek(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    // COALESCE turns NULL into '' before DISTINCT, so missing and empty names give one entry. The
    // inner query is needed because databases such as PostgreSQL require the sort expressions of a
    // SELECT DISTINCT to be in its select list, and a collated name is not.
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT X.UtaloNeve FROM (SELECT DISTINCT COALESCE(UtaloNeve, '') "
                                              "AS UtaloNeve FROM PugyUtalasTipus) X ORDER BY %1")
                                   .arg(d.collateHu(QStringLiteral("X.UtaloNeve"))));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QList<LevonasTitulus> LevonasJogcimek(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    // The id decides between titles with the same name, so their order does not vary from one call
    // to the next.
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT LevonasJogcimID, LevonasJogcim FROM LevonasJogcim "
                                              "ORDER BY %1, LevonasJogcimID")
                                   .arg(d.collateHu(QStringLiteral("LevonasJogcim"))));
    QList<LevonasTitulus> out;
    while (q.next())
        out << LevonasTitulus{q.value(0).toInt(), q.value(1).toString()};
    return out;
}

PenzintezetBeallitas PenzintezetBeallitas::olvas(const SettingsKey &key, const QString &section)
{
    PenzintezetBeallitas b;
    // The second argument is the value for a setting that is not stored. These repeat the initial
    // values in the struct, so a changed default has to be changed in both places, or a new user's
    // settings would differ from a default-made PenzintezetBeallitas under operator==.
    const auto flag = [&](const char *name, bool def) { return key.readBool(section, QString::fromLatin1(name), def); };
    b.atadoJegyzek = flag("AtadoJegyzek", false);
    b.atadoJegyzekO = flag("AtadoJegyzekO", false);
    b.kozlemenyNy = flag("KozlemenyNy", false);
    b.kerekit = flag("ChB_Kerekit", true);
    b.kjlNyom = flag("cbKJL_nyom", false);
    b.szamla = key.readInteger(section, QStringLiteral("dbluSzamlaszam"), 0);
    b.kifJ = flag("KifJ", false);
    b.tomorKifJ = flag("TomorKifJ", false);
    b.kifJUgyir = flag("KifJUgyir", false);
    b.kifJLev = flag("KifJLev", false);
    b.cimletJ = flag("CimletJ", false);
    b.kifJO = flag("KifJO", false);
    b.tomorKifJO = flag("TomorKifJO", false);
    b.kifJUgyirO = flag("KifJUgyirO", false);
    b.kifJLevO = flag("KifJLevO", false);
    b.cimletJO = flag("CimletJO", false);
    b.atadAtv = flag("cAtadAtv", false);
    b.terminalTipus = key.readInteger(section, QStringLiteral("cbTerminalTetelekTipusa"), 0);
    b.terminal3308 = flag("cbTerminal_3_3_0_308", false);
    b.otpTerminal24 = flag("cbOTPTerminal_24", true);
    b.otpTerminal24Mi = key.readInteger(section, QStringLiteral("cbOTPTerminal_24mi"), 0);
    b.m11 = key.readInteger(section, QStringLiteral("CB_M11"), 0);
    b.fiokCsop = key.readString(section, QStringLiteral("DBLuCB_fiok_csop"));
    b.pekdes = flag("Pekdes", false);
    b.pekFeladoNyomtatasa = flag("PEKFeladoNyomtatasa", true);
    b.pekNyomtat = flag("PEKNyomtat", false);
    b.electra = flag("ElectraUtalas", false);
    b.csoportosMegbizas = key.readString(section, QStringLiteral("dbluCsoportosMegbizas"));
    return b;
}

void PenzintezetBeallitas::ir(SettingsKey &key, const QString &section, bool atadAtvLathato) const
{
    // Takes the same value names as the helper in olvas; a name changed on one side alone would
    // make the stored setting come back as its default.
    const auto flag = [&](const char *name, bool v) { key.writeBool(section, QString::fromLatin1(name), v); };
    flag("AtadoJegyzek", atadoJegyzek);
    flag("AtadoJegyzekO", atadoJegyzekO);
    flag("KozlemenyNy", kozlemenyNy);
    flag("ChB_Kerekit", kerekit);
    flag("cbKJL_nyom", kjlNyom);
    // With no account chosen the stored one is left alone, so the next olvas returns the earlier
    // account rather than 0.
    if (szamla != 0)
        key.writeInteger(section, QStringLiteral("dbluSzamlaszam"), szamla);
    flag("KifJ", kifJ);
    flag("TomorKifJ", tomorKifJ);
    flag("KifJUgyir", kifJUgyir);
    flag("KifJLev", kifJLev);
    flag("CimletJ", cimletJ);
    flag("KifJO", kifJO);
    flag("TomorKifJO", tomorKifJO);
    flag("KifJUgyirO", kifJUgyirO);
    flag("KifJLevO", kifJLevO);
    flag("CimletJO", cimletJO);
    // While the option is hidden its stored value is kept, whatever atadAtv holds.
    if (atadAtvLathato)
        flag("cAtadAtv", atadAtv);
    key.writeInteger(section, QStringLiteral("cbTerminalTetelekTipusa"), terminalTipus);
    flag("cbTerminal_3_3_0_308", terminal3308);
    flag("cbOTPTerminal_24", otpTerminal24);
    key.writeInteger(section, QStringLiteral("cbOTPTerminal_24mi"), otpTerminal24Mi);
    key.writeInteger(section, QStringLiteral("CB_M11"), m11);
    key.writeString(section, QStringLiteral("DBLuCB_fiok_csop"), fiokCsop);
    flag("Pekdes", pekdes);
    flag("PEKFeladoNyomtatasa", pekFeladoNyomtatasa);
    flag("PEKNyomtat", pekNyomtat);
    flag("ElectraUtalas", electra);
    key.writeString(section, QStringLiteral("dbluCsoportosMegbizas"), csoportosMegbizas);
}

QString TerminalSzamla(const QString &szamlaszam, bool hossz24, bool nullaval)
{
    QString digits;
    // Drops the hyphens and blanks of a formatted account number, so that the padding counts
    // digits alone.
    for (const QChar c : szamlaszam)
        if (c.isDigit())
            digits += c;
    // The last argument also cuts what is too long. A number of 16 digits gets eight fill
    // characters when 24 are asked for, and one of 24 digits keeps its first 16 when hossz24 is
    // false.
    return digits.leftJustified(hossz24 ? 24 : 16, nullaval ? QLatin1Char('0') : QLatin1Char(' '), true);
}

bool KellMasolat(const QSqlDatabase &db)
{
    // The default of 1 turns copying on when the parameter is missing. The test is for equality,
    // so 0 turns it off and so does 2.
    return GetFloatDBParamOn(db, PenzugyPS::KellMasolatParam, 1) == 1;
}

} // namespace PugyRun
