#pragma once
// The edit of one grant, welfare or child-protection, apart from the windows: the grant as a
// typed value, the checks that fail (computed without writing), the questions the save may need
// (computed without writing, asked by the window before the transaction) and the save, which
// runs every write in one transaction and asks nothing. What differs between the two kinds of
// grant is data (Szabalyok).

#include "common/model/base/FieldCheckTexts.h"
#include "welfare/model/grants/TamFelvMegszuntetes.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Dataset;

// The grant being edited, as the save reads it.
struct Tamogatas {
    QVariant felvetel; // null while new
    QVariant kerelem;
    int ugyfel = 0;
    int ellForma = 0;
    QVariant jogcim;
    bool beszuras = false;
    QString folyositas; // the chosen title's payment mode: 'R' regular, 'E' one-off
    QDate felvetelDatuma, folyositasDatum, megszunesDatuma;
    bool megszunt = false;
    QDate kiadmanyozas, hatJogero, visszaerkezes;
    QVariant apolt;
    bool apolasiLap = false; // the nursing page shows: its cared-for person is checked
    QString eloirasTabla;    // the prescriptions page's table
    int user = 0;
    QDate ma;
    // The income rows of this edit under the window's token, and which were computed.
    qint64 jovHandle = 0;
    bool felvJovMasolva = false, megszJovMasolva = false;
    // The client's income is per capita (not per consumption unit).
    bool egyFoJovedelmes = true;
    // The calculators' rows of this program instance (0: none).
    qint64 peldanyHandle = 0;
    // The end after which the unpaid items go, once the payments after it were let through.
    QDate fizetetlenVege;
    // What the pages hold: the prescriptions' rows (-1: as the table holds them), the review
    // rows' table, no deduction on the split page, the register's send switch on view with
    // the termination's file number, and a row being edited on the split, prescriptions or
    // review page.
    int eloirasSorok = -1;
    QString felulvizsgTabla;
    bool levonasUres = true;
    bool ptellFelulet = false;
    QString megszUgyiratszam;
    bool bontasSzerkesztes = false, eloirasSzerkesztes = false, felulvizsgSzerkesztes = false;
    // The transfer type, and whether the prescriptions page requires it.
    QVariant utalasTipus;
    bool utalasTipusKotelezo = false;
    // The record's fields as the window shows them, in their order, for the field checks.
    QList<RecordField> mezok;
    // Whether the termination page shows.
    bool megszuntetesLap = true;
    // A copy to the other represented clients runs: the prescription is the copy's.
    bool csoportos = false;
    // The decision's number as the row holds it (null when empty).
    QVariant felvUgyiratszam;

    // The next review date; the incomes and their currencies as the row holds them.
    QDate kovFelulVizsg;
    QVariant felvEgyFoJov, felvPenznem, megszEgyFoJov, megszPenznem;
    // The prescriptions are computed by the housing-maintenance calculator; the review rows the
    // page holds (-1: as its table holds them).
    bool lakasFenntartas = false;
    int felulvizsgSorok = -1;

    bool rendszeres() const { return folyositas == QLatin1String("R"); }

    // The record's part, read from the grant's row as it stands (what the pages hold is the
    // window's to add); empty while the row is not open.
    static Tamogatas Sorbol(Dataset &ds);
    // The row's value of a field; null without a current row.
    static QVariant Ertek(Dataset &ds, const char *nev);
    // The chosen title's payment mode ('E' for a title picked as "Egyszeri", else 'R'); the
    // grant's own when the title is not listed.
    static QString Folyositas(Dataset &ds);
    // The kind computes the client's income per capita (its JovSzamolas 0 or none), not per
    // consumption unit: the income's caption and its button follow it.
    static bool EgyFoJovedelmes(Dataset &ds);
};

class TamogatasSzerkesztes {
public:
    // The rules of a kind of grant.
    struct Szabalyok {
        bool utalasiCim = false;        // asks about the client's payment address
        bool kotelezoHaztartas = false; // a required household is made on "Yes"
        bool kizaroEllatasok = false;   // excluding kinds ask whether to stop
        bool futoEllatas = false;       // a second running grant of the kind asks (welfare)
        bool gyvFutoEllatas = false;    // ... as the child-protection rule counts it
        bool rgyvkAtfedes = false;      // an overlapping regular allowance asks (meals, new grants)
        bool apolt = false;             // the cared-for person's other carer asks
        bool vedettKor = false;         // the protected age asks
        bool kifizetesVegeUtan = false; // payments after the termination ask; the unpaid go
        bool visszafizetes = false;     // payments after the end become obligations on "Yes"
        bool datumok = false;           // the decision's dates in order
        bool kerelemEgyszer = false;    // one grant per application
        bool ujFelvetelRutin = false;   // Ellfelvetel_InsTrig_Potlek after a new grant
        bool parameterek = false;       // the calculators' member rows become the grant's
        bool inaktivOsszegek = false;   // the unpaid amounts after the end go
        bool adossag = false;           // the application's debt-settlement rows
        bool kerelemJovedelem = false;  // a new grant takes its application's income rows
        bool gyvJovedelem = false;      // the income rows move by the child-protection rule
        bool jogeroHiany = false;       // a termination without the final date asks (OK/Cancel)
        bool levonas = false;           // a title that wants deductions without any asks
        bool megszunteto = false;       // a terminating review without the termination asks
        bool nemMentettSorok = false;   // a page's row still being edited stops the save
        bool utalasTipus = false;       // the transfer type the prescriptions page requires
        bool kizaroTagok = false; // household members excluding the kind stop the save (listed)
        // The field checks: the required fields (the per-capita income and its currency on a
        // new grant; the termination's fields checked after the rest), the representative pair;
        // both kinds check the payee pair, the termination's income pair and the minimums.
        bool ujJovedelemKotelezo = false;
        bool ujEgyFoJovKotelezo = false; // a new grant's per-capita income, not a per-unit one
        bool megszMezokKesobb = false;
        bool kepviseloPar = false;
        // The save's steps before its transaction with the row's values it sets (mentesLepesei,
        // elokeszites).
        bool elokeszites = false;

        bool lakasfHaztartas = false; // the household's housing grants of the period ask (a list)
        bool tizenketHavi = false;    // a new grant of a flagged title is offered twelve months
        static Szabalyok Szoc();
        static Szabalyok Gyv();
    };

    // A failed check: the field and page it belongs to, its kind and the system's message.
    // An error shows as an error box, the others as warnings.
    // The excluding household members have no text of their own: the window lists them.
    enum class ProblemaFajta {
        NemMentettSorok,
        UtalasTipus,
        KizaroTagok,
        Datumok,
        KotelezoMezo,
        Hatarok,
        KerelemFoglalt,
        KepviseloPar,
        FizetoPar,
        NincsEloiras,
        MegszJovedelem,
        KotelezoMegszuntetes
    };
    struct Problema {
        QString mezo;
        QString lap;
        ProblemaFajta fajta;
        QString szoveg;
        bool hiba = false;
    };

    // A question of the save. Megerosites is a confirmation box, MegerositesDoboz the
    // "Megerősítés" box with a question mark, Figyelmeztetes a warning, all Yes/No;
    // FigyelmeztetesOkMegse a warning with OK ("Yes") and Cancel.
    enum class KerdesFajta {
        UtalasiCim,
        KotelezoHaztartas,
        KizaroEllatasok,
        JogeroHiany,
        MegszuntetoFelulvizsgalat,
        Levonas,
        FutoEllatas,
        RgyvkAtfedes,
        Apolt,
        VedettKor,
        KifizetesVegeUtan,
        Visszafizetes,
        LakasfHaztartas,
        TizenketHonap
    };
    // Lista: the rows the question is about, listed with "Tovább" ("Yes") and "Mégse".
    enum class Megjelenes { Megerosites, MegerositesDoboz, Figyelmeztetes, FigyelmeztetesOkMegse, Lista };
    struct Kerdes {
        KerdesFajta fajta;
        QString szoveg;
        Megjelenes megjelenes = Megjelenes::Megerosites;
        // The answer with which the save goes on; the repayment's goes on with either.
        bool folytatIgen = true;
        bool megallit = true;
    };
    // The answers given: the questions answered "Yes".
    using Valaszok = QList<KerdesFajta>;

    // The writes of the pages the window holds, called in the save's order; none of them asks.
    struct Lepesek {
        std::function<void(const QVariant &felvetel)> lapok;   // the pages' rows, first
        std::function<void(const QVariant &felvetel)> ujUtan;  // after the new grant's routine
        std::function<void(const QVariant &felvetel)> utana;   // after the repayment and unpaid amounts
        std::function<void(const QVariant &felvetel)> vegul;   // after the income rows
    };

    // The result of a save: kind, the field and page of a failure, the message, the grant's key
    // and what to show once committed.
    struct Eredmeny {
        enum class Fajta { Mentve, Hiba } fajta = Fajta::Mentve;
        QString mezo;
        QString lap;
        QString uzenet;
        int kod = 0;
        QVariant felvetel;
        TamFelvMegszuntetes::Uzenet zaroUzenet;
        bool ok() const { return fajta == Fajta::Mentve; }
    };

    TamogatasSzerkesztes(const QSqlDatabase &db, const Szabalyok &szabalyok);

    const Szabalyok &szabalyok() const { return m_sz; }
    const Tamogatas &tamogatas() const { return m_t; }
    void setTamogatas(const Tamogatas &t) { m_t = t; }
    // The amount due for a month, as the prescriptions compute it (the repayment reads it).
    void setHaviOsszeg(TamFelvMegszuntetes::HaviOsszeg havi) { m_havi = std::move(havi); }

    // A value the save writes into the grant's row before the checks read it (both kinds).
    struct Beiras {
        QString mezo;
        QVariant ertek;
        bool operator==(const Beiras &) const = default;
    };
    // The preparation's steps, in the order the save runs them between its checks: the forint
    // when the income has no currency; a meal kind's end from its title (info: what the
    // window tells about it); a one-off grant closed on its payment's start with its
    // decision's number; without an end, the end of the title's term. Computed without
    // writing; nothing where the kind has no preparation.
    enum class Elokeszites { Penznem, EtkezesVege, EgyszeriLezaras, FutamidoVege };
    QList<Beiras> elokeszites(Elokeszites lepes, QString *info = nullptr) const;
    // The window's own steps among them: the automatic prescription, the split's amounts, the
    // termination panel, the row's recorder and remembered values, the register's migration
    // item and ready state, the end after which the unpaid items go, the pages' rows posted.
    enum class AblakLepes {
        AutomatikusEloiras,
        Bontasok,
        MegszuntetesPanel,
        SorAdatok,
        PTellMigracio,
        PTellKesz,
        FizetetlenVege,
        Lapok
    };
    // A step of the save before its transaction: a preparation written into the row, a check
    // that stops it, a question whose answer may stop it, or the window's own step.
    struct Lepes {
        enum class Fajta { Elokeszites, Problema, Kerdes, Ablak } fajta;
        Elokeszites elokeszites = Elokeszites::Penznem;
        ProblemaFajta problema = ProblemaFajta::KotelezoMezo;
        KerdesFajta kerdes = KerdesFajta::UtalasiCim;
        AblakLepes ablak = AblakLepes::Lapok;
    };
    // The kind's steps in the order the window runs them; none for a kind without them.
    QList<Lepes> mentesLepesei() const;

    QList<Problema> problems() const;
    std::optional<Problema> problema(ProblemaFajta fajta) const;
    // Every question the save of the grant as it stands needs, in the order they are asked.
    QList<Kerdes> questions() const;
    std::optional<Kerdes> kerdes(KerdesFajta fajta) const;
    // The writes in one transaction (the caller's when one is open, else its own); the
    // answers decide what the questions left open.
    Eredmeny save(const Valaszok &valaszok, const Lepesek &lepesek = {}) const;

    // --- the values the welfare save settles before the row is written ---
    // A new grant of kind 2116 or 2221 without a next review gets one a year after the start of
    // payment.
    std::optional<QDate> elsoFelulvizsgalat() const;
    // An income given without its currency (or with 0) takes the default currency.
    QList<Beiras> penznemek() const;
    // The termination as the save settles it: a one-off grant ends on its start of payment and
    // is terminated; any other without the terminating decision's number is not terminated.
    struct Megszunes {
        std::optional<QDate> megszunesDatuma;
        std::optional<bool> megszunt;
    };
    Megszunes megszunes() const;
    // A terminated regular grant drops its payment items after the end before the save.
    bool megszuntTetelekTorlese() const;
    // The end of payment of a grant saved without one; none when the title has no term.
    std::optional<QDate> folyositasVege() const;
    // The next review of a regular grant saved without one: from the last review row's
    // valid-until date, or the decision date, by the kind's period.
    std::optional<QDate> kovetkezoFelulvizsgalat() const;
    // The kinds whose household grants of the period the save lists before a housing grant.
    QList<int> lakasfHaztartasFormak() const;
    // The text above the list of the household's housing grants.
    static QString LakasfHaztartasSzoveg();

private:
    QSqlDatabase m_db;
    Szabalyok m_sz;
    Tamogatas m_t;
    TamFelvMegszuntetes::HaviOsszeg m_havi;
    TamFelvMegszuntetes::Terv visszafizetesTerv() const;
    const RecordField *mezo(const QString &nev) const;
    std::optional<Problema> kotelezoHiba(ProblemaFajta fajta, bool megszMezok) const;
    std::optional<Problema> egyetPar(ProblemaFajta fajta, const QString &a, const QString &b) const;
    void irasok(const Valaszok &valaszok, const Lepesek &lepesek, Eredmeny &e) const;
};
