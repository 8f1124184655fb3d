#pragma once
// The deduction lists (Tfrm_LevonasLista) without windows: the list of deducted amounts of a
// period, the provider table a utility provider takes (23 columns, the extended one 26), and
// its outputs: a workbook filled under the office's two template header rows and the
// provider's CSV layout. Every filter is bound; an open deduction end is NULL.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dialect;
class QSqlQuery;

namespace LevonasListaService {

struct Szuro {
    QDate tol, ig; // the period
    bool utalas = false; // by payout date ("Utalás"); else by due month ("Esedékesség")
    int jogcim = 0; // deduction title; 0 every title (" Mind")
    int jogiSzemely = 0; // target legal person; 0 every one
    int ellForma = 0; // benefit kind; 0 every kind
};

// --- the list ---
// The deducted amounts with the client, the grant and the deduction behind them (its consumer
// number and payer code when a deduction of the same title and target covers the due month).
QString ListaSql(const Dialect &d);
void bindLista(QSqlQuery &q, const Dialect &d, const Szuro &s);
// Filter lists: 0 " Mind" first.
QString JogcimekSql();
QString JogiSzemelyekSql();
QString EllFormakSql();
// The provider's name and company form (short name, else name) of a title's target; :JogcimID.
QString SzolgaltatoSql(const Dialect &d);
// "Fizetve" as the list shows it.
QString FizetveSzoveg(const QVariant &fizetve);

// --- the provider table ---
inline const QString HibaCim = QStringLiteral("Hiba!");
inline const QString NincsJogiSzemely = QStringLiteral("Nem választott ki jogi személyt!");
inline const QString NemUtalas = QStringLiteral("Az utalás dátumára vonatkozó időszakot kell megadni!");
// The message that stops a provider output; empty when it may go on.
QString TablazatElofeltetel(const Szuro &s);
// The proposed file name: the provider's name, "_", the day as yyyy_mm_dd and "_analitika",
// with the characters no file name may hold (and "..") removed.
QString JavasoltNev(const QString &szolgaltato, const QDate &nap);

QString TablazatSql(const Dialect &d, bool bovitett);

// The table as written: the header names and per row the exported cells (text, or a double for
// amounts), the office name first. Kinds 5033 and 5035 move the monthly amount to the one-off
// column; the months column then holds "1" except in the extended table.
struct Tablazat {
    bool bovitett = false;
    QStringList oszlopok;
    QList<QVariantList> sorok;
};
// Columns of the table by index (column A is 0).
enum Oszlop { FogyasztoiSzam = 13, FizetoKod = 14, HaviOsszeg = 17, EsetiOsszeg = 18, Honapok = 19, UtalOsszeg = 20 };

// Reads the table of a period by payout date. False with a message on a failure.
bool OlvasTablazat(QSqlDatabase db, const Szuro &s, bool bovitett, const QString &hivatal, Tablazat *t,
                   QString *error);

// The provider CSV: the template's lines, then one line per row, every value followed by ";"
// with ";", "," and '"' removed.
QStringList CsvSorok(const QStringList &sablon, const Tablazat &t);
inline QString MentesKesz(const QString &fajl)
{
    return QStringLiteral("A mentés kész.\rA mentés helye: ") + fajl;
}

// Writes the table as a workbook: the template's rows 1-2 (when a template is given), the rows
// from row 3 (else a header row and rows from row 2), then the total row "Utalás mindösszesen"
// with the sum formula of column U, or the sum itself when direkt.
bool IrXlsx(const QString &fajl, const QString &sablon, const Tablazat &t, bool direkt, QString *error);

} // namespace LevonasListaService
