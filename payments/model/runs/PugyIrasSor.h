#pragma once
// What the postal clearing centre's and the GIRO writers share: one row of a run's list as the
// files take it, the caller's side of a writer (folder picker, progress, the list's controls,
// the wait for the encryption program), the message boxes of a payout, and the checks every
// writer makes before it creates a file.

#include "payments/model/runs/PugyAdatKuldes.h"
#include "platform/core/Currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <optional>

class Dialect;
class PugyTransferFile;

namespace PugyRun {

// One row of a run's list.
struct IrasSor {
    qint64 pugyBontasId = 0;
    QString cimzettId;
    QString cimzettNev;
    QString telepulesNev;
    QString utcaNev;
    QString cimzettHazszam;
    QString irSzam;
    QString cimzettSzamlaSzam;
    QString utalasCim;
    QString kozlemeny1;
    QString kozlemeny2;
    QString kozlemeny3;
    Currency osszeg; // the run amount field
    std::optional<Currency> utalvanyDij; // none without a fee band

    // Every row of an executed list query (PugyTetelekView's columns; UtalvanyDij when it has
    // it), the amount from the column osszegMezo.
    static QList<IrasSor> all(QSqlQuery &q, const QString &osszegMezo, const Dialect &d);
};

// The caller's side of a writer. The message boxes and the questions of the folder choice go
// through the message box hook; the folder picker is the caller's.
class IrasKezelo : public AdatKuldesKerdesek {
public:
    bool megerosites(const QString &text) override;
    void hiba(const QString &text) override;

    // One row written (the progress bar).
    virtual void lepes() { }
    // The list's controls frozen while the writer walks it (false), released afterwards (true).
    virtual void vezerlok(bool szabad) { (void)szabad; }

    enum class Futas { Lefutott, Leallitva, NemIndult };
    // Runs program with args in folder and waits until it ends or the user stops it (which
    // ends the program).
    virtual Futas varakozva(const QString &program, const QStringList &args, const QString &folder) = 0;
};

// The list's controls frozen for a scope.
class VezerlokFagyasztva {
public:
    explicit VezerlokFagyasztva(IrasKezelo &k)
        : m_k(k)
    {
        m_k.vezerlok(false);
    }
    ~VezerlokFagyasztva() { m_k.vezerlok(true); }
    VezerlokFagyasztva(const VezerlokFagyasztva &) = delete;
    VezerlokFagyasztva &operator=(const VezerlokFagyasztva &) = delete;

private:
    IrasKezelo &m_k;
};

// Boxes captioned with the application title: information with OK, stop with OK, a question
// with OK and Cancel (true for OK).
void ShowUtalasInfo(const QString &text);
void ShowUtalasError(const QString &text);
bool AskUtalasConfirm(const QString &text);

// Whether osszeg, rounded half away from zero, fits a field of width digits; an error naming
// what ("A(z) \"<name>\" tétel összege") when it does not (a negative amount neither), else empty.
QString SzamMezoHiba(const Currency &osszeg, int width, const QString &mi);
// Whether the field of width digits holds n.
bool SzamFer(qint64 n, int width);
// The amount as a whole number, halves away from zero.
qint64 Egesz(const Currency &c);
// n in a number field of width: padded with "0" on the left.
QString SzamMezo(qint64 n, int width);

// What stops a writer when a row of a single-item list is not held by the run: the first such
// row named; empty when the run holds them all.
QString FoglalasHiba(const QSqlDatabase &db, qint64 runId, const QList<IrasSor> &lista);
// What stops a writer before its rows are written: more rows than a count field of darabHossz
// digits holds, or (a single-item list) a row the run does not hold; empty when nothing does.
QString ListaHiba(const QSqlDatabase &db, qint64 runId, bool osszesitett, const QList<IrasSor> &lista, int darabHossz);

// "Hiba történt a következő állomány írásakor: <path>"
QString IrasHiba(const QString &path);
// The note after a file with characters the code page lacks; empty when there were none.
QString CserelveUzenet(int csere);

// Creates the transfer file fajl in the code page of db's parameter; false (said) when it
// cannot be.
bool AtadoFajlNyitas(PugyTransferFile &f, const QSqlDatabase &db, const QString &fajl);
// Closes the transfer file: when what was written did not reach the disk the file goes and
// that is said (false); else the note of replaced characters, if any, is shown.
bool AtadoFajlZaras(PugyTransferFile &f, const QString &fajl);

} // namespace PugyRun
