#pragma once
// The deduction lists (Tfrm_LevonasLista) without windows: the list of deducted amounts of a
// period, the provider table a utility provider takes (23 columns, the extended one 26), and
// its outputs: a workbook filled under the office's two template header rows and the
// provider's CSV layout; the list itself as the "Export" workbook. Every filter is bound; an
// open deduction end is NULL.

#include "platform/data/RowSet.h"

#include <QDate>
#include <QDateTime>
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
enum class Rendezes { Nev, Nincs, Jogcim };
// The deducted amounts with the client, the grant and the deduction behind them (its consumer
// number and payer code when a deduction of the same title and target covers the due month),
// ordered by name, not at all (the window sorts), or by deduction title then name.
QString ListaSql(const Dialect &d, Rendezes rendezes = Rendezes::Nev);
// The statement's parameters and their values for a filter.
QList<QPair<QString, QVariant>> ListaParameterek(const Dialect &d, const Szuro &s);
void bindLista(QSqlQuery &q, const Dialect &d, const Szuro &s);
// The rows of the list. Throws DatasetError on a failure.
RowSet Lista(QSqlDatabase db, const Szuro &s, Rendezes rendezes);
// The rows of the provider report: the list's period, title and kind, always by due month and
// for every legal person.
RowSet SzolgaltatoiLista(QSqlDatabase db, const Szuro &s);
// Filter lists: 0 " Mind" first.
QString JogcimekSql();
QString JogiSzemelyekSql();
QString EllFormakSql();
// The provider's name and company form (short name, else name) of a title's target; :JogcimID.
QString SzolgaltatoSql(const Dialect &d);
// "Fizetve" as the list shows it.
QString FizetveSzoveg(const QVariant &fizetve);
// The provider report's title: the title's target legal person with its company form, or
// "Lista" for every title. Throws DatasetError on a failure.
QString SzolgaltatoCim(QSqlDatabase db, int jogcim);
// The period line of the provider report: "2025. 10".
QString Idoszak(const QDate &tol);

// --- files ---
// A template the program ships ("LFT_KERET.xlsx", "CSV_SABLON.CSV"): the user's data folder
// first, then the program's folder; empty when neither holds it.
QString SablonFajl(const QString &nev);
inline const QString KeretSablon = QStringLiteral("LFT_KERET.xlsx");
inline const QString CsvSablon = QStringLiteral("CSV_SABLON.CSV");
// The folder the tables are proposed in: the data-dispatch folder of the finance settings
// when it exists, else the user's documents folder.
QString KimenetMappa(QSqlDatabase db);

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

// The template's lines (Windows-1250); false when it cannot be read.
bool OlvasCsvSablon(const QString &fajl, QStringList *sorok);
// The proposed name of the provider CSV: "SzolgTablazat", the moment as yyyymmdd_hhnnss, ".csv".
QString CsvJavasoltNev(const QDateTime &most);
// Writes lines as the provider takes them: Windows-1250, CR LF.
bool IrSorok(const QString &fajl, const QStringList &sorok, QString *error);
// The table as a ";"-separated list: a header line of the column names, then the rows.
bool IrTablazatCsv(const QString &fajl, const Tablazat &t, QString *error);

// Writes the table as a workbook: the template's rows 1-2 (when a template is given), the rows
// from row 3 (else a header row and rows from row 2), then the total row "Utalás mindösszesen"
// with the sum formula of column U, or the sum itself when direkt.
// Rows 3 to the last data row are boxed (thin inside, thick around), the total row is 32 high
// with columns B-T and V on silver and a thin box around it.
bool IrXlsx(const QString &fajl, const QString &sablon, const Tablazat &t, bool direkt, QString *error);

// --- "Export" ---
// "KUL", the period's year in two digits, "_", its month in two digits, ".xlsx".
QString ExportNev(const QDate &tol);
inline const QString ExportKesz =
    QStringLiteral("Az adatok exportálása sikeresen megtörtént.\n\rMegnyitja az Excel állományt?");
inline const QString ExportFoglalt =
    QStringLiteral("A Excel cél állomány nem érhető el, lehet, hogy meg van nyitva. Próbálja meg bezárni.");
// The list's rows as a workbook: "Tételek:" and the count, "Összesen:" and the sum of the whole
// amounts, the grey header row, the rows from row 4; the sheet named "2025. 10".
bool IrExport(const QString &fajl, const QDate &tol, const Dialect &d, const RowSet &sorok, QString *error);

} // namespace LevonasListaService
