#pragma once
// TSzlaDM: the invoice engine every invoicing window calls. It finishes working invoices through
// the database's SzlaFinish (asking for a missing numbering row's prefix and checking the
// invoice date first), prints issued invoices through the reports registered for their print
// format, makes storno and credit invoices, and reads a buyer's address. It has no windows: the
// dialogs it asks come through SzlaDialogs, given by the program (the invoicing ui library's
// SzlaDialogsUi) or by a test.

#include "database/Routines.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

// A progress window of a batch: stepped after each invoice; a cancellable one is checked before
// each step.
class SzlaProgress {
public:
    virtual ~SzlaProgress() = default;
    virtual void step() = 0;
    // The user closed the window and confirmed.
    virtual bool cancelled() const = 0;
};

class SzlaDialogs {
public:
    virtual ~SzlaDialogs() = default;
    // The one-line text input: true on OK with text changed; at most maxLength characters.
    virtual bool inputString(const QString &prompt, const QString &caption, QString &text, int maxLength) = 0;
    // The copies dialog: copies -1 (preview) or the digit typed, print flag; false on cancel.
    virtual bool peldanyszam(int userID, const QString &title, int &copies, bool &print) = 0;
    // The storno date dialog: the invoice date (preset to kelte) and whether the performance
    // date and deadline are the original's; false on cancel.
    virtual bool stornoSzamla(const QString &title, int szallitoID, bool &eredetiDatumok, QDate &kelte) = 0;
    // A progress window shown with steps steps, with a cancel button when cancel is set.
    virtual std::unique_ptr<SzlaProgress> progress(const QString &text, int steps, bool cancel) = 0;
};

// What the report of an invoice is asked to do. Type 1: mode -1 the preview, otherwise print
// copies times. Types 2 and 3: printSwitch set prints directly, clear opens the preview. single
// is false inside a batch that shows its own progress window.
struct SzlaNyomtatas {
    QSqlDatabase db;
    int userID = 0;
    int szamlaID = 0;
    int copies = 0;
    int mode = 0;
    bool printSwitch = true;
    bool single = true;
};

// The reports of the print formats: the invoice (type 1) and the three-in-one forms (2 and 3).
enum class SzlaRiport { Szamla, HaromAzEgyben };
using SzlaRiportFn = std::function<void(const SzlaNyomtatas &)>;
// Registers the report of a kind; returns the one registered before.
SzlaRiportFn setSzlaRiport(SzlaRiport kind, SzlaRiportFn report);

// The buyer of an invoice: in the three ids (null unless of that kind), out the name and address.
struct TVevoRecord {
    QVariant UgyfelID, DolgozoID, JogiSzemelyID;
    QString Nev, Irsz, Telepules, Utca, Hazszam;
};

// Texts the engine shows.
namespace SzlaSzoveg {
inline const QString ElotagCimke = QStringLiteral("Számla előtagja");
inline const QString ElotagKerdes = QStringLiteral("Most megadhatja a számla előtagját:");
inline const QString Elkeszites = QStringLiteral("Számlák elkészítése");
inline const QString Nyomtatas = QStringLiteral("Számlák nyomtatóra küldése");
} // namespace SzlaSzoveg

class TSzlaDM {
public:
    TSzlaDM(QSqlDatabase db, SzlaDialogs &dialogs);

    // Finishes the working invoices in list order. Copies and mode are normalised first (mode 0
    // or less: no copies; otherwise copies 0 or more become the mode). The numbering and date
    // checks look at the first invoice; a failed date check finishes nothing. More than one id
    // shows the progress window "Számlák elkészítése". True when the last invoice finished.
    // printZeroTotals prints invoices whose net total is not above zero whatever SzlaPrint0FT.
    bool FinishSzamlak(int userID, const QList<int> &ids, int copies, int mode, bool printZeroTotals = false);
    // Finishes a batch all or none. Before any transaction, for each supplier of the batch in
    // list order: the prefix of a missing numbering row of the performance year asked and
    // stored, and the invoice date checked. Then one transaction finishes every invoice in list
    // order (more than one shows "Számlák elkészítése"); a failure rolls all of them back with
    // its message. The prints follow the commit. True when every invoice finished.
    bool FinishSzamlakEgyben(int userID, const QList<int> &ids, int copies, int mode);
    // Shows the message of SzlaFinish's result when it failed (the engine's text to the log).
    static void FinishHiba(const RoutineResult &r);
    // The same for a routine of that name: the codes' own texts, any other as a database error.
    static void RutinHiba(const QString &eljaras, const RoutineResult &r);
    // Finishes one working invoice, shows a failure's message and prints it when it finished.
    bool FinishSzamla(int userID, int szamlaID, int copies, int mode, bool single, bool printZeroTotals = false);
    // Prints issued invoices again; copies 0 takes each invoice's own Peldanyszam. With the
    // print switch and more than three ids a cancellable progress window shows. Always true.
    bool RePrintSzamlak(int userID, const QList<int> &ids, int copies, bool printSwitch, int mode, bool single,
                        bool printZeroTotals = false);
    // Prints one issued invoice by its print format; with SzlaPrint0FT 0 (and printZeroTotals
    // clear) one whose items' net total is not above zero is not printed.
    void PrintSzamla(int userID, int szamlaID, int copies, bool printSwitch, int mode, bool single,
                     bool printZeroTotals = false);
    // A storno (storno) or credit (jovairo) invoice of an issued one, asked, made and finished;
    // ujSzamlaID is its id. True when it finished. A failed finish leaves no working copy.
    bool CreateStornoSzamla(int userID, int szamlaID, bool storno, bool jovairo, int &ujSzamlaID);
    void OnStornoSzamla(int userID, int szamlaID);
    // The issued invoice's print format, -1 when it cannot be read.
    int GetSzamlaTipus(int szamlaID);
    // True when date is not before the supplier's latest invoice of its year that no storno
    // cancelled; otherwise date becomes that latest date and the message is shown.
    bool CheckSzamlaKelte(QDate &date, int szallitoID, bool correct);
    // The checks before finishing, for a caller that finishes inside its own transaction: the
    // prefix of a missing numbering row of the performance year asked and stored, then the date
    // check. False when the date is refused.
    bool CheckSzamlaElotte(int szallitoID, const QDate &kelte, const QDate &teljesites);
    void GetVevoCim(TVevoRecord &vevo);

private:
    void sorszamozasEllenorzes(int szallitoID, int ev);

    QSqlDatabase m_db;
    SzlaDialogs &m_dialogs;
};
