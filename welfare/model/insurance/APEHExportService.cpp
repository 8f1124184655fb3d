/*
 * Turns one month's clients into the numbered lines of an import file and saves them. Honap gives
 * the bounds of the month, UgyfelSql the query text, and the two Ugyfelek overloads run the query
 * and map its rows to APEHUgyfel records. Sorok lays out the office's header and a fixed block of
 * lines per client, and Iras encodes the lines and writes the file. The text helpers are pure
 * functions that Sorok applies to names, streets, house numbers and amounts. No state is kept
 * between calls, so the caller carries each result to the next step.
 */
#include "welfare/model/insurance/APEHExportService.h"
#include "common/model/base/DatabaseErrorText.h"

#include "common/model/lib/unitMFunct.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/files/CodePage.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Only 0 to 9 count, unlike QChar::isDigit, which also accepts the digits of other scripts.
bool szamjegy(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Accented letters do not count, so HazszamCleaner drops the letter of "12A" but keeps that of
// "12Á".
bool asciiBetu(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Lower case of the letters A to Z only.
QString asciiKisbetu(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return r;
}

// An invalid date gives empty text, so its line is still printed, just without a value.
QString datumSzamok(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

} // namespace

namespace APEH {

QString nevcleaner(const QString &nev)
{
    QString s = nev;
    // The prefixes are removed wherever they stand, not only at the front. Only the ends are
    // trimmed afterwards, so "Kiss dr. Anna" keeps two blanks between its words.
    for (const QString &elotag : {QStringLiteral("dr."), QStringLiteral("ifj."), QStringLiteral("id."),
                                  QStringLiteral("özv.")})
        s.remove(elotag, Qt::CaseInsensitive);
    return s.trimmed();
}

bool dre(const QString &nev, const QString &neme)
{
    const QString s = asciiKisbetu(nev);
    const QString dr = QStringLiteral("dr.");
    if (neme == QLatin1String("F"))
        return s.contains(dr);
    // The last title decides. In "dr. Kovács Jánosné" it stands at 0 and "né" at 16, so the answer
    // is false; in "Kovács Jánosné dr. Nagy Éva" it stands at 15, after "né" at 12, so the answer
    // is true.
    const qsizetype utolso = s.lastIndexOf(dr);
    if (utolso < 0)
        return false;
    const qsizetype ne = s.indexOf(QStringLiteral("né"));
    return ne < 0 || utolso >= ne;
}

QString namepartXthfromname(const QString &nev, int x)
{
    QString s = nev.trimmed();
    // Each pass drops the text up to and including one blank; for x = 1 the loop does not run. Two
    // blanks in a row enclose an empty word, so word 2 of "Anna  Mária" is empty.
    for (int i = 1; i < x; ++i) {
        const qsizetype p = s.indexOf(u' ');
        if (p < 0)
            return {};
        s = s.mid(p + 1);
    }
    const qsizetype p = s.indexOf(u' ');
    return p < 0 ? s : s.left(p);
}

QString ValidateKozteruletJellege(const QString &jelleg)
{
    // The comparison is exact, so the text must arrive in lower case, as UtcaBontas passes it.
    if (jelleg == QLatin1String("u.") || jelleg == QLatin1String("ucca"))
        return QStringLiteral("utca");
    if (jelleg == QLatin1String("ut"))
        return QStringLiteral("út");
    if (jelleg == QLatin1String("krt") || jelleg == QLatin1String("krt."))
        return QStringLiteral("körút");
    return jelleg;
}

void UtcaBontas(const QString &utcaNev, QString &nev, QString &jelleg)
{
    const QString s = utcaNev.trimmed();
    // Splitting at the last blank keeps names of several words whole: "Kossuth Lajos U." gives
    // "Kossuth Lajos" and "utca". A text without a blank goes into both parts, and an empty one
    // leaves both empty.
    const qsizetype p = s.lastIndexOf(u' ');
    nev = p < 0 ? s : s.left(p);
    jelleg = ValidateKozteruletJellege(asciiKisbetu(p < 0 ? s : s.mid(p + 1)));
}

QString HazszamCleaner(const QString &hazszam)
{
    QString s = hazszam.trimmed();
    if (s.isEmpty())
        return {};
    s.remove(u'.');
    // Blanks go unless they stand between two digits.
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        if (s.at(i) != u' ')
            continue;
        // The walk runs from the end, so a removal does not shift the places still to be visited.
        // In "12  14" the second blank has a blank before it and goes; the first then stands
        // between 2 and 1 and stays as the mark for the cut below.
        const bool szamokKozt = i > 0 && i + 1 < s.size() && szamjegy(s.at(i - 1)) && szamjegy(s.at(i + 1));
        if (!szamokKozt)
            s.remove(i, 1);
    }
    // Cut at the first blank between two digits.
    for (qsizetype i = 1; i + 1 < s.size(); ++i) {
        if (s.at(i) == u' ' && szamjegy(s.at(i - 1)) && szamjegy(s.at(i + 1))) {
            s.truncate(i);
            break;
        }
    }
    // A letter right after a digit goes; the character moving into its place is passed.
    for (qsizetype i = 1; i < s.size(); ++i)
        if (asciiBetu(s.at(i)) && szamjegy(s.at(i - 1)))
            s.remove(i, 1);
    // Four characters are enough for the next two tests, which look at places 2 and 3: "12-14"
    // becomes "12-1" here.
    if (s.size() > 4)
        s.truncate(4);
    // Four characters ending in two digits lose both, so "1039" gives "10"; a number of three
    // digits such as "103" is not touched.
    if (s.size() > 3 && szamjegy(s.at(2)) && szamjegy(s.at(3)))
        s.remove(2, 2);
    // The slash goes only after two characters: "12/A" becomes "12A", while "5/B" is too short for
    // this test and keeps it.
    if (s.size() > 3 && s.at(2) == u'/' && s.at(3).isLetter())
        s.remove(2, 1);
    // After the cut to three a separator may be left at the end, which the next step takes off:
    // "12-1" becomes "12-" and then "12".
    s.truncate(3);
    if (!s.isEmpty() && !s.back().isDigit() && !s.back().isLetter())
        s.chop(1);
    return s;
}

QString stringmaxlength(const QString &s, int n)
{
    return s.left(n);
}

qint64 kerekit(Currency c)
{
    // Works on the scaled integer, so no floating-point error can creep in. Division truncates
    // toward zero, which is why the negative side needs its own branch: 2.5 gives 2, 3.5 gives 4,
    // -2.5 gives -2 and -3.5 gives -4.
    const std::int64_t raw = c.raw();
    std::int64_t egesz = raw / Currency::Scale;
    const std::int64_t maradek = raw % Currency::Scale; // same sign as raw
    const std::int64_t fel = Currency::Scale / 2;
    if (maradek > fel || (maradek == fel && (egesz % 2) != 0))
        ++egesz;
    else if (maradek < -fel || (maradek == -fel && (egesz % 2) != 0))
        --egesz;
    return egesz;
}

QStringList Sorok(const APEHBejelento &b, const QList<APEHUgyfel> &ugyfelek, const std::function<void(int)> &haladas)
{
    QStringList s;
    const int n = int(ugyfelek.size());
    s.reserve(19 + 30 * n);
    // The line count is printed before the lines exist, so it is computed: 19 header lines and 30
    // per client, 79 for two clients. Whoever adds or drops a line must change the number here and
    // in the reserve above. The tax number is reduced to its digits, so a masked "15730888-2-07"
    // prints as 15730888207.
    s << QStringLiteral("$ny_azon=07T1010") << QStringLiteral("$sorok_száma=") + QString::number(19 + 30 * n)
      << QStringLiteral("$d_lapok_száma=1") << QStringLiteral("$d_lap1=14.PÓTLAP,") + QString::number(n)
      << QStringLiteral("$info=") + b.megjegyzes << QStringLiteral("7=") + b.irsz
      << QStringLiteral("12=") + QString(b.adoszam).remove(QRegularExpression(QStringLiteral("[^0-9]")))
      << QStringLiteral("15=") + b.telepules << QStringLiteral("140=") + b.utca
      << QStringLiteral("141=") + b.kozteruletJellege << QStringLiteral("142=") + b.hazszam
      << QStringLiteral("143=") + b.epulet << QStringLiteral("144=") + b.lepcsohaz << QStringLiteral("145=") + b.emelet
      << QStringLiteral("146=") + b.ajto << QStringLiteral("520=") + b.cegNev << QStringLiteral("1947=") + b.helyseg
      << QStringLiteral("1948=") + datumSzamok(b.datum) << QStringLiteral("1949=");

    for (int i = 0; i < n; ++i) {
        const APEHUgyfel &u = ugyfelek.at(i);
        // Clients are numbered from 1 in the file, so the family name of the first is on the line
        // "549[1]=".
        const QString idx = QStringLiteral("[%1]=").arg(i + 1);
        const auto sor = [&](int kod, const QString &ertek) { s << QString::number(kod) + idx + ertek; };
        const QString dr = QStringLiteral("dr");

        QString utca, jelleg;
        UtcaBontas(u.utcaNev, utca, jelleg);
        // NevBontas gets the whole cleaned name in its first argument, which afterwards serves as
        // the family part, with the given names in the second.
        QString szulCsalad = nevcleaner(u.leanykoriNev), szulUto;
        NevBontas(szulCsalad, szulUto);
        QString anyaCsalad = nevcleaner(u.anyjaNeve), anyaUto;
        NevBontas(anyaCsalad, anyaUto);
        // Titles are removed before the cut, so they take up none of the 45 characters. This value
        // and uto1 are kept because the birth name lines may fall back on them.
        const QString vezNev = stringmaxlength(nevcleaner(u.vezNev), 45);
        const QString uto1 = stringmaxlength(namepartXthfromname(u.utoNev, 1), 22);

        // The title is looked for in the raw name, since nevcleaner would already have removed it.
        sor(548, dre(u.ugyfelnev, u.neme) ? dr : QString());
        sor(549, vezNev);
        sor(550, uto1);
        sor(551, stringmaxlength(namepartXthfromname(u.utoNev, 2), 22));
        sor(575, datumSzamok(u.felvetelDatuma));
        sor(598, u.irSzam);
        sor(599, stringmaxlength(u.telepulesNev, 37));
        sor(600, stringmaxlength(utca, 45));
        sor(601, stringmaxlength(jelleg, 18));
        sor(602, HazszamCleaner(u.hazszam));
        // Codes without data are still printed with an empty value; leaving one out would break
        // the count of 30 lines per client.
        for (int kod : {603, 604, 605, 606})
            sor(kod, QString());
        sor(608, QString::number(kerekit(u.felvEgyFoJov)));
        sor(1914, QString());
        sor(1933, dre(u.leanykoriNev, u.neme) ? dr : QString());
        QString csalad = stringmaxlength(szulCsalad, 45);
        // The family name and the first given name are filled in independently, each only when it
        // is empty and the option is set. The second given name has no such replacement.
        if (csalad.isEmpty() && b.szuletesiNevPotlas)
            csalad = vezNev;
        sor(1934, csalad);
        sor(1935, QString());
        QString szul1 = stringmaxlength(namepartXthfromname(szulUto, 1), 22);
        if (szul1.isEmpty() && b.szuletesiNevPotlas)
            szul1 = uto1;
        sor(1936, szul1);
        sor(1937, stringmaxlength(namepartXthfromname(szulUto, 2), 22));
        sor(1938, QString());
        sor(1939, QString());
        sor(1940, stringmaxlength(u.szulhely, 45));
        sor(1941, datumSzamok(u.szulIdo));
        // Passing "N" applies the "né" rule to the mother's name, so a title in front of her
        // married name is not counted as hers.
        sor(1942, dre(u.anyjaNeve, QStringLiteral("N")) ? dr : QString());
        sor(1943, stringmaxlength(anyaCsalad, 45));
        sor(1944, QString());
        sor(1945, stringmaxlength(namepartXthfromname(anyaUto, 1), 22));
        sor(1946, stringmaxlength(namepartXthfromname(anyaUto, 2), 22));
        // The callback is optional, and calling an empty std::function would throw.
        if (haladas)
            haladas(i + 1);
    }
    return s;
}

bool Iras(const QString &fajl, const QStringList &sorok)
{
    QString szoveg;
    // The last line gets its line end too.
    for (const QString &sor : sorok)
        szoveg += sor + QStringLiteral("\r\n");
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves the former file as it was.
    QSaveFile f(fajl);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(encodeCodePage(szoveg, CodePage::CP1250));
    // The commit also fails when an earlier write did, so the result of the write needs no check
    // of its own.
    return f.commit();
}

QString UgyfelSql(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    // The place %1 takes the four address columns. Both halves of the UNION are built from this
    // text, which keeps their columns equal in number and order.
    const QString oszlopok = QStringLiteral(
        "u.UgyfelNev AS ugyfelnev, u.vez_nev AS vez_nev, u.uto_nev AS uto_nev, ef.FelvetelDatuma AS FelvetelDatuma, %1,"
        " ef.FelvEgyFoJov AS FelvEgyFoJov, CASE WHEN u.neme = '1' THEN 'F' ELSE 'N' END AS neme,"
        " u.leanykorinev AS LeanykoriNev, szt.TelepulesNev AS szulhely, u.szulido AS SzulIdo,"
        " u.anyjaneve AS AnyjaNeve");
    const QString tamogatas = QStringLiteral(" FROM SzeUgyfel u JOIN EllFelvetel ef ON ef.UgyfelID = u.UgyfelID");
    const QString szulhely = QStringLiteral(" LEFT JOIN CimTelepules szt ON szt.TelepulesID = u.szulhely");
    // The upper bound is exclusive, so every time on the last day of the month is included. The
    // two halves get different parameter names.
    const QString feltetel = QStringLiteral(" WHERE ef.EllFormaID = 2219 AND ef.FelvetelDatuma >= :%1"
                                            " AND ef.FelvetelDatuma < :%2");
    // The first half takes clients with an address of kind 1, the second those who have addresses
    // but none of that kind, with the address columns empty. A client without any address is in
    // neither. UNION also merges rows that are equal in every column. The outer SELECT lets the
    // collated sort work on the finished column names.
    return QStringLiteral("SELECT * FROM (SELECT ")
        + oszlopok.arg(QStringLiteral("t.IrSzam AS IrSzam, t.TelepulesNev AS TelepulesNev,"
                                      " coalesce(cu.UtcaNev, cu.KozteruletNev) AS UtcaNev, c.Hazszam AS Hazszam"))
        + tamogatas
        + QStringLiteral(" JOIN SzeUgyfelCim c ON c.UgyfelID = u.UgyfelID AND c.CimTipusID = 1"
                         " JOIN CimTelepules t ON t.TelepulesID = c.TelepulesID"
                         " LEFT JOIN CimUtca cu ON cu.UtcaID = c.UtcaID")
        + szulhely + feltetel.arg(QStringLiteral("tol1"), QStringLiteral("ig1")) + QStringLiteral(" UNION SELECT ")
        + oszlopok.arg(QStringLiteral("'' AS IrSzam, '' AS TelepulesNev, '' AS UtcaNev, '' AS Hazszam")) + tamogatas
        + szulhely + feltetel.arg(QStringLiteral("tol2"), QStringLiteral("ig2"))
        + QStringLiteral(" AND EXISTS (SELECT 1 FROM SzeUgyfelCim c2 WHERE c2.UgyfelID = u.UgyfelID)"
                         " AND NOT EXISTS (SELECT 1 FROM SzeUgyfelCim c3 WHERE c3.UgyfelID = u.UgyfelID"
                         " AND c3.CimTipusID = 1)) x")
        + QStringLiteral(" ORDER BY ") + d.collateHu(QStringLiteral("x.ugyfelnev"))
        + QStringLiteral(", x.FelvetelDatuma, x.TelepulesNev, x.UtcaNev, x.Hazszam");
}

std::pair<QDateTime, QDateTime> Honap(const QDate &honap)
{
    // Any day of the month will do: 15 December 2024 gives 1 December 2024 and 1 January 2025,
    // both at midnight.
    const QDate elso(honap.year(), honap.month(), 1);
    return {QDateTime(elso, QTime(0, 0)), QDateTime(elso.addMonths(1), QTime(0, 0))};
}

QList<APEHUgyfel> Ugyfelek(const QSqlDatabase &db, const RowSet &rows)
{
    const Dialect &d = Dialect::of(db);
    const auto c = [&rows](const char *n) { return rows.columnIndex(QString::fromLatin1(n)); };
    // The columns are looked up by name once, before the loop, so their order in the result does
    // not matter.
    const int ugyfelnev = c("ugyfelnev"), vezNev = c("vez_nev"), utoNev = c("uto_nev"), felv = c("FelvetelDatuma"),
              irsz = c("IrSzam"), telepules = c("TelepulesNev"), utca = c("UtcaNev"), hazszam = c("Hazszam"),
              jov = c("FelvEgyFoJov"), neme = c("neme"), leany = c("LeanykoriNev"), szulhely = c("szulhely"),
              szulIdo = c("SzulIdo"), anyja = c("AnyjaNeve");
    QList<APEHUgyfel> out;
    out.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // A null field becomes empty text.
        const auto v = [&](int col) { return rows.value(i, col).toString(); };
        APEHUgyfel u;
        u.ugyfelnev = v(ugyfelnev);
        u.vezNev = v(vezNev);
        u.utoNev = v(utoNev);
        u.felvetelDatuma = d.dateFromSql(rows.value(i, felv));
        u.irSzam = v(irsz);
        u.telepulesNev = v(telepules);
        u.utcaNev = v(utca);
        u.hazszam = v(hazszam);
        u.felvEgyFoJov = d.currencyFromSql(rows.value(i, jov));
        u.neme = v(neme);
        u.leanykoriNev = v(leany);
        u.szulhely = v(szulhely);
        u.szulIdo = d.dateFromSql(rows.value(i, szulIdo));
        u.anyjaNeve = v(anyja);
        out << u;
    }
    return out;
}

QList<APEHUgyfel> Ugyfelek(const QSqlDatabase &db, const QDate &honap)
{
    const Dialect &d = Dialect::of(db);
    const auto [tol, ig] = Honap(honap);
    QString sql = UgyfelSql(db);
    // The named places become "?", so from here on only the order of the bound values ties them to
    // the query.
    for (const char *p : {":tol1", ":ig1", ":tol2", ":ig2"})
        sql.replace(QString::fromLatin1(p), QStringLiteral("?"));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DatabaseError(d, q.lastError());
    // The bounds are bound twice, in the order in which the two halves of the UNION use them.
    for (const QDateTime &t : {tol, ig, tol, ig})
        q.addBindValue(d.dateTimeToSql(t));
    if (!q.exec())
        throw DatabaseError(d, q.lastError());
    return Ugyfelek(db, RowSet::fromQuery(q));
}

QString AdoszamMaszk(const QString &adoszam)
{
    // Only the length is checked, so a number already masked, with 13 characters, comes back
    // unchanged.
    if (adoszam.size() != 11)
        return adoszam;
    return adoszam.left(8) + u'-' + adoszam.mid(8, 1) + u'-' + adoszam.mid(9);
}

} // namespace APEH
