/*
 * Computes the texts, numbers and rows that the printed payment lists need, without doing the
 * printing. Szamozas is a small state machine driven by print events: kezdes once, then group
 * header, items, page ends and group footer, with each item numbered by tetel before
 * tetelNyomtatva confirms it. The deduction functions read split rows in batches and format them
 * per item or summed per title. Signature captions and list options are loaded from and saved to a
 * settings section, and Beallitasok::of merges them into what one list uses. The handover queries
 * share one condition and one binding helper, so rows and sums cover the same items.
 */
#include "payments/model/lists/KifizetesiJegyzek.h"

#include "common/model/base/DataModuleOn.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/model/lib/FixedText.h"
#include "platform/data/Dialect.h"
#include "platform/settings/SettingsKey.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <stdexcept>

namespace KifizetesiJegyzek {

// Clears everything but m_ujraKezd, so the same object can follow a second printing without
// carrying over lines or totals from the first.
void Szamozas::kezdes()
{
    m_szamlalo = 0;
    m_elso = 0;
    m_nyomtatott = 0;
    m_reszosszeg = Currency();
    m_varo = Currency();
    m_fuggo = false;
    m_csoport.clear();
    m_penznem.clear();
    m_oldalak.clear();
    m_tartomanyok.clear();
    m_osszegek.clear();
}

// The subtotal restarts with every group, whereas the number restarts only with m_ujraKezd;
// otherwise a group following item 7 begins at 8.
void Szamozas::csoportFejlec(const QString &csoportSzoveg)
{
    if (m_ujraKezd)
        m_szamlalo = 0;
    m_reszosszeg = Currency();
    m_csoport = csoportSzoveg;
}

int Szamozas::tetel(Currency osszeg)
{
    ++m_szamlalo;
    // Zero means that no range is open, so this item becomes the first of the next summary line.
    if (m_elso == 0)
        m_elso = m_szamlalo;
    // The amount waits here until the item is painted. Adding it at once would count an item that
    // moves to the next page in the total of the page it left.
    m_varo = osszeg;
    return m_szamlalo;
}

void Szamozas::tetelNyomtatva()
{
    m_nyomtatott = m_szamlalo;
    m_reszosszeg += m_varo;
    m_varo = Currency();
    // Marks that painted items are not yet covered by a summary line; oldalVege and csoportLablec
    // write one only then.
    m_fuggo = true;
}

// Suppose items 1 to 3 are painted and item 4 is numbered but does not fit. The line reads "1. -
// 3." with the total of three items, and the next range opens at 4. The subtotal is not reset
// here, so a following line "4. - 6." shows the group's total for items 1 to 6.
void Szamozas::oldalVege(const QString &oldalSzoveg)
{
    if (!m_fuggo)
        return;
    m_oldalak << oldalSzoveg + QStringLiteral("     ") + m_csoport + QStringLiteral(", ");
    m_tartomanyok << QStringLiteral("%1. - %2. tételek összesen ").arg(m_elso).arg(m_nyomtatott);
    m_osszegek << OsszegSzoveg(m_reszosszeg) + QLatin1Char(' ') + m_penznem;
    // The item moving on already went through tetel while the old range was open, so its number
    // has to be set here; waiting for the next tetel call would start the range one item late.
    m_elso = m_szamlalo > m_nyomtatott ? m_szamlalo : 0;
    m_fuggo = false;
}

// The amount text is the footer's own, not the subtotal kept here. The range ends at m_szamlalo,
// since by the footer every numbered item of the group has been painted. If a page end has just
// covered the last item, no further line is added.
void Szamozas::csoportLablec(const QString &oldalSzoveg, const QString &osszegSzoveg, const QString &penznem)
{
    // Stored before the early return, because oldalVege appends this currency to its amounts even
    // when the footer adds no line.
    m_penznem = penznem;
    if (!m_fuggo)
        return;
    m_oldalak << oldalSzoveg + QStringLiteral("     ") + m_csoport + QStringLiteral(", ");
    m_tartomanyok << QStringLiteral("%1. - %2. tételek összesen ").arg(m_elso).arg(m_szamlalo);
    m_osszegek << osszegSzoveg + QLatin1Char(' ') + penznem;
    m_elso = 0;
    m_fuggo = false;
}

QString OsszegSzoveg(Currency c)
{
    // Currency::format gives two decimals; "#,##0.##" drops zero decimals.
    QString s = c.format();
    // "1 234,00" becomes "1 234" and "1 234,50" becomes "1 234,5", while "1 234,05" stays. Testing
    // for the comma first keeps the final zero of a whole number.
    if (s.endsWith(QStringLiteral(",00")))
        s.chop(3);
    else if (s.contains(QLatin1Char(',')) && s.endsWith(QLatin1Char('0')))
        s.chop(1);
    return s;
}

// Items without deductions get no key in the result, and an empty id list runs no statement. The
// ids should be distinct: one repeated in two batches would have its rows appended twice.
QHash<qint64, QList<LevonasSor>> LevonasSorok(const QSqlDatabase &db, const QList<qint64> &pugyIds)
{
    QHash<qint64, QList<LevonasSor>> result;
    const Dialect &d = Dialect::of(db);
    // Limits the bound values per statement; 2500 ids run as batches of 1000, 1000 and 500.
    constexpr int Csomag = 1000;
    for (int from = 0; from < pugyIds.size(); from += Csomag) {
        const QList<qint64> ids = pugyIds.mid(from, Csomag);
        QStringList marks;
        marks.reserve(ids.size());
        // Only question marks enter the SQL text; the ids follow as bound values in the same
        // number.
        for (int i = 0; i < ids.size(); ++i)
            marks << QStringLiteral("?");
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT B.PugyID, L.LevonasJogcim, B.Osszeg FROM PugyPenzugyBontas B "
                                 "JOIN LevonasJogcim L ON L.LevonasJogcimID = B.BontasJogcimID "
                                 "WHERE B.BontasJogcimID <> 12 AND B.PugyID IN (%1) "
                                 "ORDER BY B.PugyID, B.PugyBontasID")
                      .arg(marks.join(QLatin1Char(','))));
        for (qint64 id : ids)
            q.addBindValue(id);
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
        while (q.next())
            result[q.value(0).toLongLong()].append({q.value(1).toString(), d.currencyFromSql(q.value(2))});
    }
    return result;
}

QString LevonasOsszegSzoveg(Currency c)
{
    return c.toPlainString(0);
}

static QString LevonasJogcimSzoveg(const QString &jogcim)
{
    // Padding right to 25 and then left to 30 indents a shorter title by five blanks, so the
    // amounts after the colon line up.
    return LPAD(RPAD(jogcim, 25, QLatin1Char(' ')), 30, QLatin1Char(' ')) + QStringLiteral(": ");
}

QStringList LevonasBlokk(const QList<LevonasSor> &sorok)
{
    if (sorok.isEmpty())
        return {};
    QStringList lines{QStringLiteral("Levonások:")};
    for (const LevonasSor &s : sorok)
        lines << LevonasJogcimSzoveg(s.jogcim) + LPAD(LevonasOsszegSzoveg(s.osszeg), 7, QLatin1Char(' '));
    // A single blank rather than an empty string, so the closing line has content.
    lines << QStringLiteral(" ");
    return lines;
}

void LevonasOsszesito::add(const QList<LevonasSor> &sorok)
{
    for (const LevonasSor &s : sorok) {
        // Titles are compared exactly, including case. The two lists share their index: a title
        // seen with 500 and later with 300 keeps its first place and totals 800.
        const int i = m_jogcimek.indexOf(s.jogcim);
        if (i < 0) {
            m_jogcimek << s.jogcim;
            m_osszegek << s.osszeg;
        } else {
            m_osszegek[i] += s.osszeg;
        }
    }
}

QStringList LevonasOsszesito::sorok() const
{
    if (m_jogcimek.isEmpty())
        return {};
    QStringList lines{QStringLiteral("Levonások összesítése")};
    for (int i = 0; i < m_jogcimek.size(); ++i)
        lines << LevonasJogcimSzoveg(m_jogcimek[i]) + RPAD(LevonasOsszegSzoveg(m_osszegek[i]), 10, QLatin1Char(' '));
    return lines;
}

int AlairasSavMagassag(int feliratok)
{
    // One to three captions fit one row and take 60; a fourth needs the second row and 108.
    // Without captions the band has no height.
    if (feliratok >= 4)
        return 108;
    return feliratok > 0 ? 60 : 0;
}

static QString ListaSzakasz(const QString &section)
{
    return section + QStringLiteral("\\AláirásLista");
}

static const QString SorrendNev = QStringLiteral("AlairasSorrend");

// Merges two stored parts: the caption names with their check marks, and the separate order text.
// The order "B, X, A" with stored names A, B and C gives B, A, C: X is dropped as unknown and C is
// appended.
QList<Alairas> AlairasokBetoltese(const SettingsKey &key, const QString &section)
{
    const QString lista = ListaSzakasz(section);
    const QStringList nevek = key.valueNames(lista);
    QList<Alairas> result;
    // Both must be absent for the initial captions to appear. AlairasokMentese writes the order
    // value even for an empty list, so a user who removed every caption does not get them back.
    if (nevek.isEmpty() && !key.valueExists(section, SorrendNev)) {
        for (const QString &f : KezdoAlairasok)
            result.append({f, true});
        return result;
    }
    QStringList rend;
    for (const QString &n : key.readString(section, SorrendNev).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (nevek.contains(n, Qt::CaseInsensitive) && !rend.contains(n, Qt::CaseInsensitive))
            rend << n;
    for (const QString &n : nevek)
        if (!rend.contains(n, Qt::CaseInsensitive))
            rend << n;
    for (const QString &n : rend)
        result.append({n, key.readBool(lista, n, false)});
    return result;
}

void AlairasokMentese(SettingsKey &key, const QString &section, const QList<Alairas> &alairasok)
{
    const QString lista = ListaSzakasz(section);
    // Old names are deleted first; a removed caption left behind would be appended again by the
    // next load.
    for (const QString &n : key.valueNames(lista))
        key.deleteValue(lista, n);
    QStringList rend;
    for (const Alairas &a : alairasok) {
        key.writeBool(lista, a.felirat, a.bejelolt);
        rend << a.felirat;
    }
    // The line break is the separator that the load splits on, so a caption must not contain one.
    key.writeString(section, SorrendNev, rend.join(QLatin1Char('\n')));
}

// The remarks "A", "" and "C" give "A; C; ", with the separator kept after the last one.
QString AtadoKozlemeny(const QString &k1, const QString &k2, const QString &k3)
{
    QString s;
    for (const QString &k : {k1, k2, k3})
        if (!k.isEmpty())
            s += k + QStringLiteral("; ");
    return s;
}

// The same three remarks give "A; ; C" here, so each remark keeps its position.
QString FeladoKozlemeny(const QString &k1, const QString &k2, const QString &k3)
{
    return k1 + QStringLiteral("; ") + k2 + QStringLiteral("; ") + k3;
}

JegyzekOpciok JegyzekOpciok::olvas(const SettingsKey &key, const QString &section, bool osszesitett)
{
    JegyzekOpciok o;
    o.atvevoNeveBold = key.readBool(section, QStringLiteral("AtvevoNeveBold"), false);
    o.forceNewPage = key.readBool(section, QStringLiteral("ForceNewPage"), false);
    o.resetAfterPrint = key.readBool(section, QStringLiteral("ResetAfterPrint"), false);
    o.jogcimenkent = key.readBool(section, QStringLiteral("JOGCIMENKENTI_LISTA"), false);
    // A stored -1 becomes 0 and a stored 9 becomes 6, which keeps the index within the choices
    // offered.
    o.sorkoz = std::clamp(key.readInteger(section, QStringLiteral("TetelSorkoz"), 0), 0, SorkozMax);
    o.signList = key.readBool(section, QStringLiteral("SignList"), false);
    o.ellatasbanReszesul = !osszesitett && key.readBool(section, QStringLiteral("EllatasbanReszesul"), false);
    return o;
}

void JegyzekOpciok::ir(SettingsKey &key, const QString &section, bool osszesitett) const
{
    key.writeBool(section, QStringLiteral("AtvevoNeveBold"), atvevoNeveBold);
    key.writeBool(section, QStringLiteral("ForceNewPage"), forceNewPage);
    key.writeBool(section, QStringLiteral("ResetAfterPrint"), resetAfterPrint);
    key.writeBool(section, QStringLiteral("JOGCIMENKENTI_LISTA"), jogcimenkent);
    key.writeInteger(section, QStringLiteral("TetelSorkoz"), sorkoz);
    key.writeBool(section, QStringLiteral("SignList"), signList);
    // The summed window leaves the stored value alone, as olvas merely reported it as false there.
    if (!osszesitett)
        key.writeBool(section, QStringLiteral("EllatasbanReszesul"), ellatasbanReszesul);
}

// The supplement-amount box, the summary box and the amount field keep their defaults; the caller
// sets them afterwards. Checked captions are collected even when the signature band is switched
// off.
Beallitasok Beallitasok::of(const JegyzekOpciok &o, const QList<Alairas> &alairasok)
{
    Beallitasok b;
    b.ellatasban = o.ellatasbanReszesul;
    b.alairas = o.signList;
    for (const Alairas &a : alairasok)
        if (a.bejelolt)
            b.alairasok << a.felirat;
    b.sorkoz = o.sorkoz;
    b.ujraKezd = o.resetAfterPrint;
    b.ujOldal = o.forceNewPage;
    b.felkover = o.atvevoNeveBold;
    b.jogcimenkent = o.jogcimenkent;
    return b;
}

QString KiegParameterNev()
{
    // A name made up of blanks counts as unset and falls back to the default parameter.
    const QString nev = SettingsKey::suite().readString(SuiteSettingsSection, KiegParameterNevBeallitas).trimmed();
    return nev.isEmpty() ? KiegParameterAlap : nev;
}

bool VanKiegeszites(const QSqlDatabase &db)
{
    // A database without the parameter is read as 0, so the columns stay off.
    return GetIntDBParamOn(db, KiegParameterNev(), 0) > 0;
}

QString CimletMezo(int cimlet)
{
    return QStringLiteral("C%1").arg(cimlet);
}

QString CimletFelirat(int cimlet)
{
    return QStringLiteral("%1 Ft-os").arg(cimlet);
}

// For alias "P" the text runs "P.PugyID, P.PugyBontasID, ..." over 24 columns; with denominations,
// "P.C20000" to "P.C1" follow.
QString ListaOszlopok(const QString &alias, bool cimletek)
{
    static const QStringList oszlopok{
        QStringLiteral("PugyID"),        QStringLiteral("PugyBontasID"),     QStringLiteral("CimzettNev"),
        QStringLiteral("CimzettUgyfelID"), QStringLiteral("UgyfelID"),       QStringLiteral("UgyfelNev"),
        QStringLiteral("UtalasCim"),     QStringLiteral("SzulIdo"),          QStringLiteral("EllForma"),
        QStringLiteral("Jogcim"),        QStringLiteral("EsedekesDatum"),    QStringLiteral("FelvUgyiratSzam"),
        QStringLiteral("Adoszam"),       QStringLiteral("CimzettSzamlaSzam"), QStringLiteral("Kozlemeny1"),
        QStringLiteral("Kozlemeny2"),    QStringLiteral("Kozlemeny3"),       QStringLiteral("Kiegeszites"),
        QStringLiteral("Kiegeszitesosszege"), QStringLiteral("Levonas"),     QStringLiteral("UtalasOsszeg"),
        QStringLiteral("Penznem"),       QStringLiteral("Kifizetendo"),      PugyRun::KerekitettMezo};
    QStringList result;
    for (const QString &o : oszlopok)
        result << alias + QLatin1Char('.') + o;
    if (cimletek)
        for (int cimlet : Cimletek)
            result << alias + QLatin1Char('.') + CimletMezo(cimlet);
    return result.join(QStringLiteral(", "));
}

// The run's own unpaid rows due in the range of represented clients and client payees.
static const char *const AtaAtvFeltetel =
    " FROM PugyTetelekView P"
    " JOIN SzeUgyfel C ON C.UgyfelID = P.UgyfelID"
    " JOIN SzeUgyfel Y ON Y.UgyfelID = P.CimzettUgyfelID"
    " WHERE P.ProcessID = ? AND P.UtalasDatum IS NULL AND P.EsedekesDatum >= ? AND P.EsedekesDatum < ?";

// Binds in the order of the placeholders in AtaAtvFeltetel. The upper limit is the midnight after
// ig, compared with "<": for a range ending on 31 March the bound is 1 April, so an item due at
// any hour of the 31st is included.
static void AtaAtvKotes(QSqlQuery &q, const QSqlDatabase &db, qint64 runId, const QDate &tol, const QDate &ig)
{
    const Dialect &d = Dialect::of(db);
    q.addBindValue(runId);
    q.addBindValue(d.dateTimeToSql(QDateTime(tol, QTime(0, 0))));
    q.addBindValue(d.dateTimeToSql(QDateTime(ig.addDays(1), QTime(0, 0))));
}

static void AtaAtvFuttat(QSqlQuery &q)
{
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
}

// The condition joins SzeUgyfel twice, so C supplies the represented person's birth date and Y the
// payee's mother. Values are read by position, which ties the SELECT list to the indexes below.
QList<AtaAtvSor> AtaAtvSorok(const QSqlDatabase &db, qint64 runId, const QDate &tol, const QDate &ig)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT P.CimzettUgyfelID, P.CimzettUgyfelNev, P.SzulIdo, P.SzulHely, Y.AnyjaNeve, "
                             "P.UtalasCim, P.UgyfelNev, C.SzulIdo, P.UtalasOsszeg")
              + QLatin1String(AtaAtvFeltetel)
              + QStringLiteral(" ORDER BY P.CimzettUgyfelNev, P.CimzettUgyfelID, P.UgyfelNev, C.SzulIdo, P.PugyBontasID"));
    AtaAtvKotes(q, db, runId, tol, ig);
    AtaAtvFuttat(q);
    QList<AtaAtvSor> sorok;
    while (q.next()) {
        AtaAtvSor s;
        s.cimzettUgyfelId = q.value(0).toLongLong();
        s.cimzettUgyfelNev = q.value(1).toString();
        s.szulIdo = d.dateFromSql(q.value(2));
        s.telepulesNev = q.value(3).toString();
        s.anyjaNeve = q.value(4).toString();
        s.utalasCim = q.value(5).toString();
        s.ugyfelNev = q.value(6).toString();
        s.kepvszul = d.dateFromSql(q.value(7));
        // A missing amount counts as zero, in line with SUM, which skips nulls.
        s.utalasOsszeg = q.value(8).isNull() ? Currency() : d.currencyFromSql(q.value(8));
        sorok << s;
    }
    return sorok;
}

// The keys equal cimzettUgyfelId of AtaAtvSorok, and the shared condition makes each sum match
// that payee's rows when called with the same run and dates. A payee without rows has no entry.
QHash<qint64, Currency> AtaAtvCimzettOsszegek(const QSqlDatabase &db, qint64 runId, const QDate &tol, const QDate &ig)
{
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT P.CimzettUgyfelID, SUM(P.UtalasOsszeg)") + QLatin1String(AtaAtvFeltetel)
              + QStringLiteral(" GROUP BY P.CimzettUgyfelID"));
    AtaAtvKotes(q, db, runId, tol, ig);
    AtaAtvFuttat(q);
    QHash<qint64, Currency> osszegek;
    while (q.next())
        osszegek.insert(q.value(0).toLongLong(), q.value(1).isNull() ? Currency() : d.currencyFromSql(q.value(1)));
    return osszegek;
}

} // namespace KifizetesiJegyzek
