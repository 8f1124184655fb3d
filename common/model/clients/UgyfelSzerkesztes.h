#pragma once
// The edit of one client apart from the window: the client as a typed value with the counts of
// its address page and its qualification rows, the checks that fail (computed without
// writing), the questions the save may need (computed without writing, asked by the window
// before the transaction) and the save, which runs every write after the client's row in one
// transaction and asks nothing.

#include "common/model/base/FieldCheckTexts.h"
#include "common/model/clients/UgyfelService.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Dataset;

// The client being edited, as the checks and the save read it.
struct UgyfelAdatok {
    QVariant ugyfel; // UgyfelID; null while new
    bool beszuras = false;
    bool aktiv = true;
    QString tipus; // TipusID
    QVariant kepviselo; // KepviseloID as typed
    QString ugyfelNev, anyjaNeve; // the composed names
    QDate szulido;
    QString megszunesJogcim;
    QDate inaktivDatum;
    int programType = 0;
    // The address page: its addresses and the primary ones among them.
    int cimSzam = 0;
    int elsodlegesSzam = 0;
    // The qualification rows of the edit (none: the qualifications are not edited).
    UgyfelService::SzakkepzettsegTabla *szakkepzettseg = nullptr;
    // The record's fields as the window shows them (the TAJ number required by its rule), for
    // the required-field check.
    QList<RecordField> mezok;

    // The client's row as the list holds it (a field the list lacks stays empty); the address
    // counts and the qualification rows are the pages' to add.
    static UgyfelAdatok Sorbol(const Dataset &ugyfel, int programType);
};

class UgyfelSzerkesztes {
public:
    // How a message or a question is shown: a warning, an error, a confirmation.
    enum class Megjelenes { Figyelmeztetes, Hiba, Megerosites };

    // A failed check: the field and page it belongs to, its kind, how it shows and its text.
    enum class ProblemaFajta { KepviseloKepviselo, KotelezoMezo, AzonosAdatok, NincsCim, NincsElsodlegesCim };
    struct Problema {
        QString mezo;
        QString lap;
        ProblemaFajta fajta;
        Megjelenes megjelenes;
        QString szoveg;
    };

    // A Yes/No question of the save; "No" stops the save.
    enum class KerdesFajta { InaktivKepviselo, AzonosNev };
    struct Kerdes {
        KerdesFajta fajta;
        Megjelenes megjelenes;
        QString szoveg;
    };
    // The questions answered "Yes".
    using Valaszok = QList<KerdesFajta>;

    // The writes of the pages the window holds, first in the save; none of them asks.
    struct Lepesek {
        std::function<void(int ugyfel)> lapok;
    };

    // The result of a save: kind, the field and page of a failure, the message and engine code,
    // and the client's key.
    struct Eredmeny {
        enum class Fajta { Mentve, Hiba } fajta = Fajta::Mentve;
        QString mezo;
        QString lap;
        QString uzenet;
        int kod = 0;
        QVariant ugyfel;
        bool ok() const { return fajta == Fajta::Mentve; }
    };

    explicit UgyfelSzerkesztes(const QSqlDatabase &db);

    const UgyfelAdatok &ugyfel() const { return m_u; }
    void setUgyfel(const UgyfelAdatok &u) { m_u = u; }

    // The representative the row stores: none for an inactive client, nor for a stored client
    // who is not represented ("L") or names itself.
    QVariant mentendoKepviselo() const;
    // The inactivity date the row keeps: none for an active client.
    QVariant mentendoInaktivDatum() const;
    // The single address becomes the primary one.
    bool egyetlenCimElsodleges() const { return m_u.cimSzam == 1; }
    // An inactive client who represents others: the window lists them before the save.
    bool kepviseltekMutatasa() const;
    // The grants that end with the client: inactive by death with a date.
    bool halalEset() const;

    QList<Problema> problems() const;
    std::optional<Problema> problema(ProblemaFajta fajta) const;
    QList<Kerdes> questions() const;
    std::optional<Kerdes> kerdes(KerdesFajta fajta) const;
    // The writes after the client's row (whose key ugyfel holds by then), in one transaction
    // (the caller's when one is open, else its own): the pages' rows, the qualifications, the
    // death rule and leaving the household.
    Eredmeny save(const Valaszok &valaszok, const Lepesek &lepesek = {}) const;

private:
    QSqlDatabase m_db;
    UgyfelAdatok m_u;
    int kepviselo() const;
    bool azonosAdatokVizsgalata() const;
};
