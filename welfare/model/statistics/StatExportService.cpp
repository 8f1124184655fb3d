/*
 * Turns the computed cells of `osap` into three outputs: the filled ELEKTRA template, the lines of
 * a fixed-pitch report and the spreadsheet filler's cell list. The functions of StatExport work on
 * values passed to them and touch no database, while StatExportService does the reading and
 * writing of tables. Cellak supplies the cells that Elektra and ReportSorok take, Betolt and
 * GetKsh4 supply the identification and settlement code for Elektra, and CellaLista runs its own
 * query. The six supplier parameters are matched by position across several arrays, so their order
 * must agree everywhere.
 */
#include "welfare/model/statistics/StatExportService.h"

#include "common/model/base/ProgramFolder.h"
#include "common/model/base/ProgramIdentity.h"
#include "welfare/model/statistics/OsapService.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "platform/files/CodePage.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The record's fields with their parameter names, in the dialog's order.
QString *statExportMezo(StatExport::Adatszolgaltato &a, int i)
{
    // Index i must be 0 to 5; it pairs with statExportParamNevek and with the defaults in Betolt,
    // so a field moved in one array must move in the others.
    QString *mezok[] = {&a.KSHBizSzam,    &a.KSHAdatSzolg,       &a.KSHASzolgNeve,
                        &a.KSHASzolgIrsz, &a.KSHASzolgTelepules, &a.KSHASzolgKozter};
    return mezok[i];
}
const char *const statExportParamNevek[] = {"KSHBizSzam",    "KSHAdatSzolg",       "KSHASzolgNeve",
                                            "KSHASzolgIrsz", "KSHASzolgTelepules", "KSHASzolgKozter"};

// Links two steps: ElektraErtek returns it for a cell without a value, and Elektra later empties
// the lines that contain it.
const QString statExportUres = QStringLiteral("@R@");
// 89 is the width of a report row: 11 for the row label, 1 for its bar, then seven columns of 10
// characters and a bar (12 + 77).
const QString statExportVonal = QString(89, u'_');

} // namespace

QString StatExport::EvKod()
{
    return QString::number(OsapStatEv).right(2);
}

QString StatExport::XmlNev(const QString &bizSzam)
{
    return QStringLiteral("adat_1206_") + EvKod() + QStringLiteral("_A_") + bizSzam + QStringLiteral(".xml");
}

QString StatExport::ExcelSablon(int verzio)
{
    // Version 1 selects the old format; any other number gives ".xlsx".
    return QDir(MainProgramFolder())
        .filePath(STATDIR + STATMINTA + (verzio == 1 ? QStringLiteral(".xls") : QStringLiteral(".xlsx")));
}

QString StatExport::ElektraSablon()
{
    return QDir(MainProgramFolder()).filePath(KSHELEKTRA_MINTA);
}

QString StatExport::ExcelKiterjesztes(const QString &cel, int verzio)
{
    const QFileInfo fi(cel);
    QString alap = cel;
    // Whatever follows the last dot of the file name counts as the extension, dot included:
    // "a.b.xls" becomes "a.b" before the new ending, and a name without a dot is just extended.
    if (!fi.suffix().isEmpty())
        alap.chop(fi.suffix().size() + 1);
    return alap + (verzio == 1 ? QStringLiteral(".xls") : QStringLiteral(".xlsx"));
}

QString StatExport::ElektraErtek(const std::optional<Currency> &ertek, const QString &formatum)
{
    // Tests the exact stored value, so 0.4 is not empty here and gives "0" in format "I".
    if (!ertek || ertek->raw() == 0)
        return statExportUres;
    // The match is exact and case-sensitive; it relies on Cellak having trimmed Formatum.
    if (formatum == QLatin1String("I"))
        return QString::number(ertek->truncated());
    if (formatum == QLatin1String("F"))
        return ertek->roundedTo(Currency::fromRaw(100)).toPlainString(2, u'.');
    return TCellaLista::NumberText(*ertek);
}

QByteArray StatExport::Elektra(const QByteArray &sablon, const Adatszolgaltato &a, const QString &ksh4,
                               const QList<Cella> &cellak)
{
    QString text = decodeCodePage(sablon, CodePage::CP1250);
    // The file is written in UTF-8: a declaration naming another encoding would lie.
    static const QRegularExpression deklaracio(
        QStringLiteral(R"((<\?xml[^>]*\bencoding\s*=\s*)(["'])[^"']*\2)"));
    text.replace(deklaracio, QStringLiteral("\\1\\2UTF-8\\2"));
    // Escaping keeps characters such as & and < in a supplier's name from breaking the XML.
    const auto csere = [&text](const QString &mit, const QString &mire) { text.replace(mit, mire.toHtmlEscaped()); };
    csere(QStringLiteral("$BIZONYLAT$"), a.KSHBizSzam);
    csere(QStringLiteral("$ADATSZOLG$"), a.KSHAdatSzolg);
    csere(QStringLiteral("$SZERVNEV$"), a.KSHASzolgNeve);
    csere(QStringLiteral("$IRSZ$"), a.KSHASzolgIrsz);
    csere(QStringLiteral("$EV$"), EvKod());
    csere(QStringLiteral("$TELEPULES$"), a.KSHASzolgTelepules);
    csere(QStringLiteral("$KOZTER$"), a.KSHASzolgKozter);
    csere(QStringLiteral("$KSH$"), ksh4);
    // The placeholder is the code without its leading Tipus: "A.1_03c" fills "$.1_03c$".
    for (const Cella &c : cellak)
        if (c.Kod.startsWith(u'A'))
            csere(u'$' + c.Kod.mid(1) + u'$', ElektraErtek(c.Ertek, c.Formatum));
    // The pair \r\n stands first in the pattern so that it counts as one break. A final line break
    // leaves an empty last piece, dropped below so the output gains no extra line.
    QStringList sorok = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!sorok.isEmpty() && sorok.last().isEmpty())
        sorok.removeLast();
    QByteArray out;
    for (QString &s : sorok) {
        // The line stays as an empty one, so the line count is kept, but everything else on it
        // goes too.
        if (s.contains(statExportUres))
            s.clear();
        out += s.toUtf8() + "\r\n";
    }
    return out;
}

// Works by change of table and row between neighbouring cells, so cells out of code order would
// repeat headings and rows.
QList<StatExport::ReportSor> StatExport::ReportSorok(const QList<Cella> &cellak)
{
    QList<ReportSor> out{{QString()},
                         {QStringLiteral("                    KSH 1206 Statisztika   ") + QString::number(OsapStatEv)},
                         {QString()}};
    static const QString oszlopok = QStringLiteral("bcdefgh");
    QString tabla;
    QString sor;
    QStringList ertekek;
    // Writes the collected row, if one is open, and resets sor to null so that the next table can
    // begin with the same row number.
    const auto sorVege = [&] {
        if (sor.isNull())
            return;
        QString s = (u' ' + sor + QStringLiteral(". sor")).leftJustified(11) + u'|';
        for (const QString &e : ertekek)
            s += (e.isNull() ? QString(10, u'.') : e.rightJustified(10, u' ', true)) + u'|';
        out << ReportSor{QString(88, u'-') + u'|'} << ReportSor{s};
        sor = QString();
    };
    // The last row must go out before the table's closing line; ahead of the first table nothing
    // is written.
    const auto tablaVege = [&] {
        sorVege();
        if (!tabla.isNull())
            out << ReportSor{statExportVonal} << ReportSor{QString()};
    };
    for (const Cella &c : cellak) {
        const Osap::CellaKod k = Osap::Bont(c.Kod);
        const qsizetype oszlop = oszlopok.indexOf(k.Oszlop);
        // indexOf finds an empty string at position 0, so without the first test a cell with no
        // column letter would land in column b.
        if (k.Oszlop.isEmpty() || oszlop < 0)
            continue;
        if (k.Tabla != tabla) {
            // Must run before tabla changes, since it checks whether a table was open.
            tablaVege();
            tabla = k.Tabla;
            out << ReportSor{statExportVonal} << ReportSor{u' ' + tabla + QStringLiteral(". tábla adatai"), true}
                << ReportSor{QStringLiteral("           |    b     |    c     |    d     |    e     |    f     |    g     |"
                                            "    h     |")};
        }
        if (k.Sor != sor) {
            // Writes the previous row from sor and ertekek, so both are replaced only afterwards;
            // the seven null strings print as dots unless a cell fills them.
            sorVege();
            sor = k.Sor;
            ertekek = QStringList(oszlopok.size(), QString());
        }
        if (c.Ertek)
            ertekek[oszlop] = TCellaLista::NumberText(*c.Ertek);
    }
    // No later cell triggers the closing of the last table, so it is done here.
    tablaVege();
    return out;
}

StatExportService::StatExportService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

StatExport::Adatszolgaltato StatExportService::Betolt(const OfficeEntry &iroda) const
{
    StatExport::Adatszolgaltato a;
    // Defaults by parameter position; the first two have no office counterpart. They apply only
    // when the row is missing: a stored empty text stays empty.
    const QString alap[] = {QString(), QString(), iroda.OfficeName, iroda.PostCode, iroda.Town, iroda.Street};
    for (int i = 0; i < 6; ++i) {
        const QList<QVariantList> r = runRows(m_db, QStringLiteral("SELECT ParamStr FROM DBParams WHERE ParamName = ?"),
                                              {QString::fromLatin1(statExportParamNevek[i])});
        *statExportMezo(a, i) = r.isEmpty() ? alap[i] : r.first().at(0).toString();
    }
    return a;
}

void StatExportService::Ment(const StatExport::Adatszolgaltato &a) const
{
    // statExportMezo needs a modifiable record, hence the copy.
    StatExport::Adatszolgaltato m = a;
    runInTransaction(m_db, [&] {
        for (int i = 0; i < 6; ++i) {
            const QString nev = QString::fromLatin1(statExportParamNevek[i]);
            QSqlQuery q = runStatement(m_db, QStringLiteral("UPDATE DBParams SET ParamStr = ? WHERE ParamName = ?"),
                                       {*statExportMezo(m, i), nev});
            // No row affected is taken to mean that the parameter does not exist yet.
            if (q.numRowsAffected() == 0)
                runStatement(m_db, QStringLiteral("INSERT INTO DBParams (ParamName, ParamStr) VALUES (?, ?)"),
                             {nev, *statExportMezo(m, i)});
        }
    });
}

QString StatExportService::GetKsh4(const QString &telepules) const
{
    // Trimmed and lower-cased like the stored names below; among equal names the lowest ID wins.
    const QString keresett = telepules.trimmed().toLower();
    if (keresett.isEmpty())
        return {};
    // Names compared in the program: the engines lower-case accented letters differently.
    for (const QVariantList &r :
         runRows(m_db, QStringLiteral("SELECT Telepules, KSHKod FROM KSHTelepulesKod ORDER BY ID")))
        if (r.at(0).toString().trimmed().toLower() == keresett)
            return r.at(1).toString().left(4);
    return {};
}

QList<StatExport::Cella> StatExportService::Cellak() const
{
    const Dialect &d = Dialect::of(m_db);
    QList<StatExport::Cella> out;
    // ReportSorok depends on this order. A NULL Ertek stays distinct from zero, which the report
    // prints as a number rather than dots.
    for (const QVariantList &r :
         runRows(m_db, QStringLiteral("SELECT Tipus, Oszlop, Ertek, Formatum FROM osap WHERE Tipus = 'A' ORDER BY Oszlop")))
        out << StatExport::Cella{r.at(0).toString() + r.at(1).toString(),
                                 r.at(2).isNull() ? std::nullopt : std::optional<Currency>(d.currencyFromSql(r.at(2))),
                                 r.at(3).toString().trimmed()};
    return out;
}

// Unlike Cellak, takes cells of every Tipus, provided they have a value and a full spreadsheet
// position.
TCellaLista StatExportService::CellaLista() const
{
    const Dialect &d = Dialect::of(m_db);
    struct Hely {
        int lap, sor;
        QString oszlop;
        Currency ertek;
    };
    QList<Hely> helyek;
    for (const QVariantList &r :
         runRows(m_db, QStringLiteral("SELECT XLSMunkalap, XLSSor, XLSOszlop, Ertek FROM osap WHERE XLSMunkalap IS NOT NULL "
                                      "AND XLSSor IS NOT NULL AND XLSOszlop IS NOT NULL AND XLSOszlop <> '' "
                                      "AND Ertek IS NOT NULL")))
        helyek << Hely{r.at(0).toInt(), r.at(1).toInt(), r.at(2).toString().trimmed().toUpper(),
                       d.currencyFromSql(r.at(3))};
    // Columns as a spreadsheet orders them: "Z" before "AA".
    std::sort(helyek.begin(), helyek.end(), [](const Hely &x, const Hely &y) {
        // Length and letters are both compared, so this needs the trimming and upper-casing done
        // above: "b" would otherwise sort apart from "B".
        return std::tuple(x.lap, x.sor, x.oszlop.size(), x.oszlop) < std::tuple(y.lap, y.sor, y.oszlop.size(), y.oszlop);
    });
    TCellaLista lista;
    for (const Hely &h : helyek)
        lista.AddNumber(h.lap, h.sor, h.oszlop, h.ertek);
    return lista;
}
