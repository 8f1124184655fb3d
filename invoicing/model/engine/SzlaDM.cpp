/*
 * Issues, prints, cancels and credits invoices. Working invoices lie in SzlaSzamlaFej;
 * Szla::SzlaFinish issues them, and printing then reads the issued ones from SzlaKimentSzamlaFej
 * and hands them to a report registered with setSzlaRiport. Before issuing, the batch methods
 * check the supplier's numbering and the issue date through CheckSzamlaElotte, which may ask the
 * user for a number prefix. Routine failures come back as a RoutineResult, which is either shown
 * to the user or raised as a DatasetError. The user is asked through the SzlaDialogs given to the
 * constructor.
 */
#include "invoicing/model/engine/SzlaDM.h"

#include "common/model/base/DataModuleOn.h"
#include "common/model/base/ErrorLog.h"
#include "invoicing/model/engine/SzlaRoutines.h"
#include "platform/core/MessageBox.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlParams.h"
#include "platform/data/SqlRun.h"

#include <QHash>

namespace {

// A static inside the function is built on first use, so a report can be registered at any point
// of the program's start.
QHash<int, SzlaRiportFn> &riportok()
{
    static QHash<int, SzlaRiportFn> reports;
    return reports;
}

QString adatbazisHiba(const QString &eljaras, int code)
{
    return QStringLiteral("Adatbázis hiba (%1)! Hibakód: %2").arg(eljaras).arg(code);
}

// A routine's failure: the engine's text to the error log, our words to the user.
void naplo(const QString &eljaras, const RoutineResult &r)
{
    if (!r.message.isEmpty())
        AppendErrorLog(
            QStringLiteral("Dátum: %1, Hiba: %2: %3").arg(ErrorLogDateTime(), eljaras, ErrorLogQuoted(r.message)));
}

} // namespace

// Returns the report registered before, so a caller can put it back. PrintSzamla tests the entry
// first, so a kind without a report prints nothing.
SzlaRiportFn setSzlaRiport(SzlaRiport kind, SzlaRiportFn report)
{
    SzlaRiportFn previous = riportok().value(int(kind));
    riportok().insert(int(kind), std::move(report));
    return previous;
}

TSzlaDM::TSzlaDM(QSqlDatabase db, SzlaDialogs &dialogs)
    : m_db(std::move(db)),
      m_dialogs(dialogs)
{
}

namespace {

// No print mode prints no copy; copies given override the mode's count.
void normalizeCopies(int &copies, int &mode)
{
    if (mode <= 0)
        copies = 0;
    else if (copies >= 0)
        mode = copies;
}

} // namespace

bool TSzlaDM::FinishSzamlak(int userID, const QList<int> &ids, int copies, int mode, bool printZeroTotals)
{
    if (ids.isEmpty())
        return false;
    normalizeCopies(copies, mode);

    const Dialect &d = Dialect::of(m_db);
    QSqlQuery elso = RunQueryOn(
        m_db, QStringLiteral("SELECT SzamlaKelte, TeljesitesIdeje, SzallitoID FROM SzlaSzamlaFej WHERE SzamlaID = ?"),
        {ids.first()});
    const bool van = elso.next();
    const QDate kelte = van ? d.dateFromSql(elso.value(0)) : QDate();
    const QDate teljesites = van ? d.dateFromSql(elso.value(1)) : QDate();
    const int szallito = van ? elso.value(2).toInt() : 0;
    // The query is closed first because the check may insert a numbering row on the same
    // connection.
    elso.finish();
    if (van && !CheckSzamlaElotte(szallito, kelte, teljesites))
        return false;

    // A single invoice is printed with single set and needs no progress window.
    if (ids.size() == 1)
        return FinishSzamla(userID, ids.first(), copies, mode, true, printZeroTotals);
    const std::unique_ptr<SzlaProgress> progress = m_dialogs.progress(SzlaSzoveg::Elkeszites, int(ids.size()), false);
    bool result = false;
    for (int id : ids) {
        result = FinishSzamla(userID, id, copies, mode, false, printZeroTotals);
        progress->step();
    }
    return result;
}

// Issues the whole batch or none of it: the checks come first, then one transaction finishes all
// the invoices, and printing starts only after that. The checks stay outside the transaction
// because they may open dialogs, which would hold it open while the user thinks.
bool TSzlaDM::FinishSzamlakEgyben(int userID, const QList<int> &ids, int copies, int mode)
{
    if (ids.isEmpty())
        return false;
    normalizeCopies(copies, mode);

    // The checks of every supplier, dates and year of the batch, each once, in list order.
    const Dialect &d = Dialect::of(m_db);
    // What CheckSzamlaElotte depends on. It uses only the year of teljesites, so the comparison
    // below does the same: with equal supplier and issue date, 30 December and 2 January are two
    // checks, 2 and 5 January one.
    struct Kulcs {
        int szallito;
        QDate kelte, teljesites;
    };
    QList<Kulcs> kulcsok;
    // Pieces of 500 limit the bound values of one statement: 1200 ids are read as 500, 500 and
    // 200.
    for (qsizetype elso = 0; elso < ids.size(); elso += 500) {
        const QList<int> resz = ids.mid(elso, 500);
        QVariantList binds;
        for (int id : resz)
            binds << id;
        QSqlQuery q = RunQueryOn(m_db,
                                 QStringLiteral("SELECT SzamlaID, SzallitoID, SzamlaKelte, TeljesitesIdeje FROM "
                                                "SzlaSzamlaFej WHERE SzamlaID IN (%1)")
                                     .arg(bindMarks(resz.size())),
                                 binds);
        QHash<int, Kulcs> sorok;
        while (q.next())
            sorok.insert(q.value(0).toInt(),
                         {q.value(1).toInt(), d.dateFromSql(q.value(2)), d.dateFromSql(q.value(3))});
        q.finish();
        // The SELECT promises no order, so the rows are looked up by id to keep the order of the
        // list. An id without a row adds no check.
        for (int id : resz) {
            const auto it = sorok.constFind(id);
            if (it == sorok.constEnd())
                continue;
            bool volt = false;
            for (const Kulcs &k : kulcsok)
                volt = volt
                    || (k.szallito == it->szallito && k.kelte == it->kelte
                        && k.teljesites.year() == it->teljesites.year());
            if (!volt)
                kulcsok << *it;
        }
    }
    for (const Kulcs &k : kulcsok)
        if (!CheckSzamlaElotte(k.szallito, k.kelte, k.teljesites))
            return false;

    // Carries the routine's result out of the transaction. Throwing it is what makes
    // runInTransaction undo the invoices already finished; returning from the lambda would keep
    // them.
    struct Sikertelen {
        RoutineResult r;
    };
    std::unique_ptr<SzlaProgress> progress;
    if (ids.size() > 1)
        progress = m_dialogs.progress(SzlaSzoveg::Elkeszites, int(ids.size()), false);
    try {
        runInTransaction(m_db, [&] {
            // The finishing routine runs without savepoints of its own: a failure undoes the
            // whole batch anyway.
            RoutineSavepointsOff savepointsOff(m_db);
            for (int id : ids) {
                const RoutineResult r = Szla::SzlaFinish(m_db, id);
                if (!r.ok())
                    throw Sikertelen{r};
                if (progress)
                    progress->step();
            }
        });
    } catch (const Sikertelen &s) {
        // The progress window closes before the message is shown.
        progress.reset();
        FinishHiba(s.r);
        return false;
    }
    progress.reset();
    // The invoices are issued: a print that fails is told and the others still print. An
    // ordinary invoice is not asked to print when no copy is.
    QHash<int, int> tipusok;
    // The types matter only at mode 0, when types 2 and 3 alone are still passed to PrintSzamla. A
    // null or missing type counts as -1 and is left out.
    if (mode == 0) {
        for (qsizetype elso = 0; elso < ids.size(); elso += 500) {
            const QList<int> resz = ids.mid(elso, 500);
            QVariantList binds;
            for (int id : resz)
                binds << id;
            QSqlQuery q = RunQueryOn(
                m_db,
                QStringLiteral("SELECT SzamlaID, Tipus FROM SzlaKimentSzamlaFej WHERE SzamlaID IN (%1)")
                    .arg(bindMarks(resz.size())),
                binds);
            while (q.next())
                tipusok.insert(q.value(0).toInt(), q.value(1).isNull() ? -1 : q.value(1).toInt());
        }
    }
    QString nyomtatasHiba;
    for (int id : ids) {
        if (mode == 0 && tipusok.value(id, -1) != 2 && tipusok.value(id, -1) != 3)
            continue;
        try {
            PrintSzamla(userID, id, copies, true, mode, ids.size() == 1);
        } catch (const std::exception &e) {
            // Only the first failure's text is kept, so the user gets one message after the loop
            // instead of one for each invoice.
            if (nyomtatasHiba.isEmpty())
                nyomtatasHiba = QString::fromUtf8(e.what());
        }
    }
    if (!nyomtatasHiba.isEmpty()) {
        AppendErrorLog(QStringLiteral("Dátum: %1, Hiba: %2").arg(ErrorLogDateTime(), ErrorLogQuoted(nyomtatasHiba)));
        ShowErrorMessage(nyomtatasHiba);
    }
    // A failed print does not change the answer, since the invoices are issued by now.
    return true;
}

void TSzlaDM::FinishHiba(const RoutineResult &r)
{
    RutinHiba(QStringLiteral("SzlaFinish"), r);
}

// Code 0 shows nothing, so a result can be passed in without testing it first. The known codes
// have their own messages; any other is logged and shown with its number.
void TSzlaDM::RutinHiba(const QString &eljaras, const RoutineResult &r)
{
    switch (r.code) {
    case 0: break;
    case Szla::HibaSzallito: ShowErrorMessage(QStringLiteral("A szállító nem található.")); break;
    case Szla::HibaKelte:
        ShowErrorMessage(
            QStringLiteral("A számla kelte nem lehet régebbi, mint a szállítótól utoljára kiadott számla kelte!"));
        break;
    case Szla::HibaFej: ShowErrorMessage(QStringLiteral("A számfej nem található.")); break;
    case Szla::HibaSorszam: ShowErrorMessage(QStringLiteral("A számla sorszámot nem sikerült előállítani.")); break;
    default:
        naplo(eljaras, r);
        ShowErrorMessage(adatbazisHiba(eljaras, r.code));
        break;
    }
}

// Printing needs the issued invoice, so it follows only a successful SzlaFinish; otherwise the
// failure has already been shown and false is returned.
bool TSzlaDM::FinishSzamla(int userID, int szamlaID, int copies, int mode, bool single, bool printZeroTotals)
{
    const RoutineResult r = Szla::SzlaFinish(m_db, szamlaID);
    FinishHiba(r);
    if (!r.ok())
        return false;
    PrintSzamla(userID, szamlaID, copies, true, mode, single, printZeroTotals);
    return true;
}

// Prints issued invoices again. The progress window, which can be cancelled, appears only with
// printSwitch and at least four invoices; cancelling stops before the next one and still answers
// true.
bool TSzlaDM::RePrintSzamlak(int userID, const QList<int> &ids, int copies, bool printSwitch, int mode, bool single,
                             bool printZeroTotals)
{
    std::unique_ptr<SzlaProgress> progress;
    if (printSwitch && ids.size() > 3)
        progress = m_dialogs.progress(SzlaSzoveg::Nyomtatas, int(ids.size()), true);
    for (int id : ids) {
        // Copies 0 means the number stored with each invoice. The local variable keeps one
        // invoice's number from being used for the next.
        int peldany = copies;
        if (peldany == 0)
            peldany = RunSQLOn(m_db, QStringLiteral("SELECT Peldanyszam FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?"),
                               QString(), {id})
                          .toInt();
        if (progress) {
            if (progress->cancelled())
                break;
            PrintSzamla(userID, id, peldany, printSwitch, mode, false, printZeroTotals);
            progress->step();
        } else {
            PrintSzamla(userID, id, peldany, printSwitch, mode, single, printZeroTotals);
        }
    }
    return true;
}

void TSzlaDM::PrintSzamla(int userID, int szamlaID, int copies, bool printSwitch, int mode, bool single,
                          bool printZeroTotals)
{
    // The items are summed only when the caller does not insist on printing and the parameter
    // SzlaPrint0FT is 0; its default of 1 prints everything. A negative net total is held back
    // like a zero one.
    if (!printZeroTotals && GetFloatDBParamOn(m_db, QStringLiteral("SzlaPrint0FT"), 1) == 0) {
        const QVariant netto = RunSQLOn(
            m_db, QStringLiteral("SELECT SUM(Netto) FROM SzlaKimentSzamlaTetel WHERE SzamlaID = ?"), QString(),
            {szamlaID});
        if (Dialect::of(m_db).currencyFromSql(netto).raw() <= 0)
            return;
    }
    SzlaNyomtatas n;
    n.db = m_db;
    n.userID = userID;
    n.szamlaID = szamlaID;
    n.copies = copies;
    n.mode = mode;
    n.printSwitch = printSwitch;
    n.single = single;
    // The type chooses the report: 1 the ordinary one, 2 and 3 the HaromAzEgyben one, which is
    // called even at mode 0. Anything else, including the -1 of a failed read, prints nothing.
    const int tipus = GetSzamlaTipus(szamlaID);
    if (tipus == 1) {
        // Mode 0 prints nothing.
        const SzlaRiportFn report = riportok().value(int(SzlaRiport::Szamla));
        if (mode != 0 && report)
            report(n);
    } else if (tipus == 2 || tipus == 3) {
        const SzlaRiportFn report = riportok().value(int(SzlaRiport::HaromAzEgyben));
        if (report)
            report(n);
    }
}

// Asks for the date and the confirmation, has the routine make the new invoice, then issues it.
// Exactly one of storno and jovairo must be set. Until the routine has succeeded nothing is stored
// and ujSzamlaID is untouched, so a refused dialog only returns false.
bool TSzlaDM::CreateStornoSzamla(int userID, int szamlaID, bool storno, bool jovairo, int &ujSzamlaID)
{
    if (storno == jovairo) {
        ShowErrorMessage(QStringLiteral("Nem lehet egyidejűleg stornó és jóváíró is a számla."));
        return false;
    }
    const QString title = (storno ? QStringLiteral("Stornó") : QStringLiteral("Jóváíró"))
        + QStringLiteral(" számla készítése");
    const int szallito = RunSQLOn(m_db, QStringLiteral("SELECT SzallitoID FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?"),
                                  QString(), {szamlaID})
                             .toInt();
    bool eredetiDatumok = false;
    QDate kelte = QDate::currentDate();
    if (!m_dialogs.stornoSzamla(title, szallito, eredetiDatumok, kelte))
        return false;
    // Stays 0 for a credit invoice. It is passed on below as both copies and mode, so an ordinary
    // credit invoice is issued without being printed.
    int copies = 0;
    if (storno) {
        bool print = false;
        if (!m_dialogs.peldanyszam(userID, title, copies, print))
            return false;
    } else if (ShowConfirmationMessage(QStringLiteral("Biztosan jóváírja a számlát?"), MB_YESNO) != IDYES) {
        return false;
    }

    const RoutineResult r = Szla::SzlaCreateStornoSzamla(m_db, szamlaID, storno, jovairo, kelte, eredetiDatumok);
    // An existing cancellation or credit invoice is an expected refusal, so it gets its own
    // message and no log entry.
    if (r.code == Szla::HibaMarKeszult) {
        ShowErrorMessage(QStringLiteral("A számlához már készült stornó vagy jóváíró számla."));
        return false;
    }
    if (!r.ok()) {
        naplo(QStringLiteral("SzlaCreateStornoSzamla"), r);
        ShowErrorMessage(adatbazisHiba(QStringLiteral("SzlaCreateStornoSzamla"), r.code));
        return false;
    }
    ujSzamlaID = r.rows.value(0, QStringLiteral("UJSZAMLAID")).toInt();
    const bool finished = FinishSzamla(userID, ujSzamlaID, copies, copies, true);
    if (!finished) {
        // A working copy left behind would refuse every later storno of the original.
        RunQueryOn(m_db, QStringLiteral("DELETE FROM SzlaSzamlaFej WHERE SzamlaID = ? AND EredetiSzamla = ?"),
                   {ujSzamlaID, szamlaID});
    }
    OnStornoSzamla(userID, szamlaID);
    return finished;
}

// Raises DatasetError instead of returning a failure; CreateStornoSzamla lets it through to its
// own caller.
void TSzlaDM::OnStornoSzamla(int userID, int szamlaID)
{
    const RoutineResult r = Szla::SzlaOnStorno(m_db, userID, szamlaID);
    if (!r.ok()) {
        naplo(QStringLiteral("SzlaOnStorno"), r);
        throw DatasetError(adatbazisHiba(QStringLiteral("SzlaOnStorno"), r.code), r.code);
    }
}

// Reads the type from the issued invoices, so one that is still a working copy gives -1, as does a
// null type or a failed read.
int TSzlaDM::GetSzamlaTipus(int szamlaID)
{
    try {
        const QVariant tipus = RunSQLOn(
            m_db, QStringLiteral("SELECT F.Tipus AS SzamlaTipus FROM SzlaKimentSzamlaFej F WHERE F.SzamlaID = ?"),
            QString(), {szamlaID});
        return tipus.isNull() ? -1 : tipus.toInt();
    } catch (const DatasetError &) {
        ShowErrorMessage(
            QStringLiteral("Hiba történt a szállító számlatípusának olvasásakor.\rEllenőrizze a beállításokat!"));
        return -1;
    }
}

// Compares date with the supplier's latest issue date, queried with the year of date. Having no
// earlier invoice, or the same day, passes. With a latest date of 2024.03.10, 2024.03.08 fails and
// date becomes 2024.03.10. That happens whatever correct is: the flag only adds the sentence about
// the correction.
bool TSzlaDM::CheckSzamlaKelte(QDate &date, int szallitoID, bool correct)
{
    const Dialect &d = Dialect::of(m_db);
    const QDate legutobbi = d.dateFromSql(
        RunSQLOn(m_db, Szla::utolsoKelteSql(d), QString(), Szla::utolsoKelteParams(d, szallitoID, date.year())));
    if (!legutobbi.isValid() || date >= legutobbi)
        return true;
    date = legutobbi;
    QString text = QStringLiteral("A számla kelte nem lehet régebbi, mint a szállítótól utoljára kiadott számla kelte!")
        + QStringLiteral(" (") + legutobbi.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(") ");
    if (correct)
        text += QStringLiteral("\r\nA dátum javítva lesz, ellenőrizze.");
    ShowErrorMessage(text);
    return false;
}

bool TSzlaDM::CheckSzamlaElotte(int szallitoID, const QDate &kelte, const QDate &teljesites)
{
    // Numbering goes by the year of performance, while the date check below goes by the year of
    // issue.
    sorszamozasEllenorzes(szallitoID, teljesites.year());
    // A copy, because CheckSzamlaKelte overwrites its argument when the check fails.
    QDate datum = kelte;
    return CheckSzamlaKelte(datum, szallitoID, false);
}

// Makes sure the supplier has a numbering row for the year before invoices are issued. A serial of
// -1 means there is none yet: the user is asked for a prefix and a row starting at 1 is stored. If
// the dialog is cancelled, nothing is stored and no error is raised.
void TSzlaDM::sorszamozasEllenorzes(int szallitoID, int ev)
{
    const RoutineResult r = Szla::GenSzamlaSzam(m_db, ev, szallitoID, 0);
    if (!r.ok()) {
        naplo(QStringLiteral("GenSzamlaSzam"), r);
        throw DatasetError(adatbazisHiba(QStringLiteral("GenSzamlaSzam"), r.code), r.code);
    }
    if (r.rows.value(0, QStringLiteral("SzamlaSorszam")).toInt() != -1)
        return;
    QString elotag = r.rows.value(0, QStringLiteral("SzamlaElotag")).toString();
    if (!m_dialogs.inputString(SzlaSzoveg::ElotagKerdes, SzlaSzoveg::ElotagCimke, elotag, 5))
        return;
    // Cut to five characters here too, whatever the dialog returned; an empty prefix is stored as
    // null.
    elotag = elotag.left(5);
    try {
        RunQueryOn(m_db,
                   QStringLiteral("INSERT INTO SzlaSzallitoSzamlaszam (SzallitoID, Ev, KovetkezoSzamlaSzam, Elotag) "
                                  "VALUES (?, ?, 1, ?)"),
                   {szallitoID, ev, elotag.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(elotag)});
    } catch (const DatasetError &) {
        // Another workstation stored the row meanwhile: its row stays.
        if (Szla::GenSzamlaSzam(m_db, ev, szallitoID, 0).rows.value(0, QStringLiteral("SzamlaSorszam")).toInt() == -1)
            throw;
    }
}

// The caller sets the keys in vevo, and the name and address are filled in from the routine's
// first row. On failure it raises DatasetError before vevo is changed.
void TSzlaDM::GetVevoCim(TVevoRecord &vevo)
{
    const RoutineResult r = Szla::SzlaGetVevoCim(m_db, vevo.UgyfelID, vevo.DolgozoID, vevo.JogiSzemelyID, 0, false);
    if (!r.ok()) {
        naplo(QStringLiteral("SzlaGetVevoCim"), r);
        throw DatasetError(adatbazisHiba(QStringLiteral("SzlaGetVevoCim"), r.code), r.code);
    }
    vevo.Nev = r.rows.value(0, QStringLiteral("Nev")).toString();
    vevo.Irsz = r.rows.value(0, QStringLiteral("Irsz")).toString();
    vevo.Telepules = r.rows.value(0, QStringLiteral("Telepules")).toString();
    vevo.Utca = r.rows.value(0, QStringLiteral("Utca")).toString();
    vevo.Hazszam = r.rows.value(0, QStringLiteral("Hazszam")).toString();
}
