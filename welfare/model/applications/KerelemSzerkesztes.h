#pragma once
// The edit of one benefit application apart from the window: the application as a typed value
// with what its edit left behind (the calculators' rows, the register fields), the checks that
// fail (computed without writing), the questions the save may need (computed without writing,
// asked by the window before the transaction) and the save, which runs every write after the
// application's row in one transaction and asks nothing.

#include "common/model/base/FieldCheckTexts.h"
#include "welfare/model/applications/KerelemPTellService.h"
#include "welfare/model/meanstest/KerelemSzamitasService.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Dataset;

// The captions of the application's fields the checks name.
namespace KerelemFelirat {
inline const QString BeadasDatuma = QStringLiteral("Beérk.időpontja");
inline const QString AllapotDatum = QStringLiteral("Állapot dátuma");
inline const QString Eloterjesztes = QStringLiteral("Előterjesztés");
inline const QString Kerelmezo = QStringLiteral("Kérelmező");
inline const QString JogiSzemely = QStringLiteral("Kérelmező jogi személy");
} // namespace KerelemFelirat

// The application being edited, as the checks and the save read it.
struct KerelemAdatok {
    QVariant kerelem; // KerelemID; null while new
    bool beszuras = false;
    QVariant ugyfel, kerelmezo, jogiSzemely, felvetel;
    int ellForma = 0;
    QString allapot;
    QDateTime beadas, allapotDatum, jogerore, elutKelte, eloterjesztes; // invalid: empty
    QVariant osszeg, penznem;
    int user = 0;
    // The means test of this edit: the methods of the kind, this program instance's calculator
    // rows (0: none), the window's marker of its pending income rows and whether the per-capita
    // calculation wrote any, the snapshot key and the snapshot's deletion flag.
    KerelemSzamitas::Modszer modszer;
    qint64 peldany = 0;
    qint64 ablakJel = 0;
    bool jovSorokIrva = false;
    QString ttnev;
    int torleshiba = 0;
    // The register fields as the edit leaves them, the send box and the declaration.
    KerelemPTell::Adatok ptell;
    bool ptellFeladas = false;
    bool ptellNyilatkozat = false;
    // The record's fields as the window shows them (which are required follows the state and
    // the kind), for the required-field check.
    QList<RecordField> mezok;
};

class KerelemSzerkesztes {
public:
    // A failed check: the field and page it belongs to, its kind and the system's message. The
    // excluding members have no text of their own: the window lists them.
    // A required field left empty (KotelezoMezo) shows as a warning, the others as errors.
    enum class ProblemaFajta { KizaroTagok, KotelezoMezo, AllapotDatum, Eloterjesztes, Kerelmezo };
    struct Problema {
        QString mezo;
        QString lap;
        ProblemaFajta fajta;
        QString szoveg;
    };

    // A question of the save, a Yes/No confirmation; "No" stops the save.
    enum class KerdesFajta { Haztartas, VanEllatas };
    struct Kerdes {
        KerdesFajta fajta;
        QString szoveg;
    };
    // The questions answered "Yes".
    using Valaszok = QList<KerdesFajta>;

    // The writes of the pages the window holds, after the session's own; none of them asks.
    struct Lepesek {
        std::function<void(const QVariant &kerelem)> lapok;
    };

    // The result of a save: kind, the field and page of a failure, the message and engine code,
    // the application's key and the snapshot's deletion flag after it.
    struct Eredmeny {
        enum class Fajta { Mentve, Hiba } fajta = Fajta::Mentve;
        QString mezo;
        QString lap;
        QString uzenet;
        int kod = 0;
        QVariant kerelem;
        int torleshiba = 0;
        bool ok() const { return fajta == Fajta::Mentve; }
    };

    explicit KerelemSzerkesztes(const QSqlDatabase &db);

    // The application as the list's row holds it (the edit's own parts, the user, the means
    // test and the register fields, are the caller's).
    static KerelemAdatok Sorbol(const Dataset &row);

    // A new application's values: the arrival and state dates today, state F, the kind last
    // saved while the user's kinds of the program offer it and then its title last saved while
    // the kind's active titles offer it, the login's staff member (else the last case worker)
    // while a case worker, and the forint. Null: left empty.
    struct Utolsok {
        int program = 0, user = 0;
        int ellForma = 0, jogcim = 0, ugyintezo = 0, loginDolgozo = 0;
    };
    struct UjErtekek {
        QDateTime ma;
        QString allapot;
        QVariant ellForma, jogcim, ugyintezo, penznem;
    };
    static UjErtekek ujKerelemAlap(); // the dates and the state only
    UjErtekek ujKerelemErtekei(const Utolsok &u) const;

    const KerelemAdatok &kerelem() const { return m_k; }
    void setKerelem(const KerelemAdatok &k) { m_k = k; }

    // The state date the row stores: for N and M the final date, else the decision date, else
    // as typed; for F and A the arrival date; for E as typed.
    QDateTime mentendoAllapotDatum() const;
    // The currency the row stores: the default one for an amount without a currency.
    QVariant mentendoPenznem() const;

    QList<Problema> problems() const;
    std::optional<Problema> problema(ProblemaFajta fajta) const;
    // Every question the save of the application as it stands needs, in the order asked.
    QList<Kerdes> questions() const;
    std::optional<Kerdes> kerdes(KerdesFajta fajta) const;
    // The writes after the application's row, in one transaction (the caller's when one is
    // open, else its own): the household a "Yes" asked for, the pages' rows, the calculators'
    // rows and the register row.
    Eredmeny save(const Valaszok &valaszok, const Lepesek &lepesek = {}) const;

private:
    QSqlDatabase m_db;
    KerelemAdatok m_k;
    bool haztartasKell() const;
    void irasok(const Valaszok &valaszok, const Lepesek &lepesek, Eredmeny &e) const;
};
