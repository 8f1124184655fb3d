#pragma once
// The edit of a case or of one of its documents in the registration window, apart from its
// widgets: the record being edited, the checks its save makes (found without writing), the
// questions the save may need (read before it), and the save itself in one transaction that
// asks nothing. The window shows the problems and moves to their page and field, asks the
// questions and hands the answers to save().

#include "registry/model/registration/AlszamIktatasService.h"
#include "registry/model/registration/FoszamRogzites.h"
#include "registry/model/registration/FoszamosService.h"
#include "registry/model/registration/IktatasService.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// A case as it is edited. The columns the rules read are typed (no value: NULL); the others go
// to the save as the window holds them.
struct FoszamUgy {
    qint64 id = 0; // 0: a new case
    int ev = 0; // a new case's year and band
    qint64 savID = 0;
    std::optional<qint64> szervEgysegID, irattariJel, ugyTipus, kozosID, ugyfelID, jogiSzemelyID;
    QString targy;
    QVariantMap tobbi; // the other IktFoszam columns
    QString selejtezesiEv; // the disposal year as typed on its page
    bool intezmenyi = false; // an institutional registry: no archive item required
    bool ismeretlenUgyfel = false; // the party shows the unknown client
    bool megjegyzesGepelve = false;
    bool egyebEloiratValtozott = false;
    qint64 atvezetesForras = 0; // a new case carried over from this case (0: none)

    // The typed columns taken out of the window's columns, the rest kept.
    static FoszamUgy mezokbol(const QVariantMap &mezok);
    // Every column as the save takes it.
    QVariantMap mezok() const;
};

// A document as it is edited, with its pages' working rows: the remedies row (jogorvoslat of
// the service's document), the recipients' write-back and the post item it came from.
struct FoszamIrat {
    AlszamMentes alszam;
    AlszamMentesKornyezet kornyezet;
};

// A check the save fails: what, the column and page it is about, how it is shown and its text.
struct FoszamProblema {
    IktatasAkadaly akadaly = IktatasAkadaly::Egyeb;
    QString mezo; // empty: no column
    std::optional<FoszamosUgyLap> ugyLap;
    std::optional<FoszamosIratLap> iratLap;
    IktatasEredmeny::Fajta fajta = IktatasEredmeny::Fajta::Hiba;
    QString uzenet;
    // Shown before the list's own required fields are checked (the disposal year and the
    // archive item); the others only once those are filled in.
    bool kotelezoMezokElott = false;
};

// The incoming post items a new document may be registered from: its own, and the one its case
// was started from, which goes with the first document of that new case only.
struct FoszamIratPosta {
    FoszamPosta irat;
    FoszamPosta ugy;
    qint64 ujFoszamID = 0; // the case just saved as new (0: none)
    QString ugyfelNev; // the case's party, for the audit line
};
enum class FoszamPostaForras { Nincs, Irat, Ugy };

// The case's columns a typed change reacts on, as they stand before it.
struct FoszamUgyAllapot {
    QVariant ugyTipus, irattariJel;
    QDate irattarba, selejtezes, levertar; // IFirataridatum, IFSelejtezesdatuma, IFLevertardatuma
};
// What follows a typed change of a case's column: the values set, in their order; whether the
// archive item changed (with the retention dates it gives).
struct FoszamMezoKovetkezmeny {
    QList<std::pair<QString, QVariant>> mezok;
    bool tetelValtozott = false;
    MegorzesiDatumok datumok;
    bool hataridoValtozott = false; // a document's deadline was counted anew
};

// A document's edit dropped: whether its case's number goes back.
struct FoszamIratElvetes {
    qint64 foszamID = 0;
    bool ujIrat = false; // a new document was cancelled
    bool mentesHiba = false; // its save failed in the database before
    bool ujUgyElsoIrattal = false; // every new case starts its first document itself
    bool ugyBongeszes = true; // the case is not being edited
};

// A question the save needs answered: yes or no.
enum class FoszamKerdesFajta { TeljesUgyFelfuggesztese, TeljesUgyFolytatasa };
struct FoszamKerdes {
    FoszamKerdesFajta fajta;
    QString szoveg;
};
// The questions answered yes.
using FoszamValaszok = QList<FoszamKerdesFajta>;

struct FoszamMentesEredmeny {
    enum class Fajta { Mentve, Elutasitva, AdatbazisHiba };
    Fajta fajta = Fajta::Mentve;
    IktatasAkadaly akadaly = IktatasAkadaly::Nincs;
    QString mezo;
    std::optional<FoszamosUgyLap> ugyLap;
    std::optional<FoszamosIratLap> iratLap;
    qint64 id = 0; // the row saved
    qint64 szam = 0; // the number given: IFFoszam or IAAlszam
    IktatasEredmeny::Fajta megjelenes = IktatasEredmeny::Fajta::Nincs; // how uzenet is shown
    QString uzenet;
    bool savokUjraolvasasa = false; // the band had no number left
    QStringList informaciok; // information texts to show after a document's save
    bool ugyListaUjraolvasas = false; // the case changed with a document's save
    FoszamPostaForras posta = FoszamPostaForras::Nincs; // the post item the document was registered from
    bool mentve() const { return fajta == Fajta::Mentve; }
};

// The page of a column of the case or of a document.
std::optional<FoszamosUgyLap> foszamMezoUgyLapja(const QString &mezo);
std::optional<FoszamosIratLap> foszamMezoIratLapja(const QString &mezo);

class FoszamSzerkesztes {
public:
    // ablak: the window's caption (audit texts); userID: the window's user; programType: the
    // running program's type (the audit lines' module).
    FoszamSzerkesztes(QSqlDatabase db, QString ablak, int userID, int programType);

    // What is edited: a case, or a document of a case.
    void ugyKezdes(const FoszamUgy &ugy);
    void iratKezdes(const FoszamIrat &irat);
    // The post items of a document being registered (after iratKezdes).
    void iratPostaja(const FoszamIratPosta &posta);
    // The post item a new document is registered from.
    FoszamPostaForras postaForrasa() const;
    bool ugyE() const { return m_ugy.has_value(); }
    const FoszamUgy *ugy() const { return m_ugy ? &*m_ugy : nullptr; }
    const FoszamIrat *irat() const { return m_irat ? &*m_irat : nullptr; }

    // A new case's values, in the order they are set: the year, active, registered, no party,
    // type or item; the user's officer row; the location setting (a missing one gives its
    // message instead); the only band offered with its book; the book's default item; the
    // band's unit. Read without writing.
    FoszamUjErtekek ujUgyErtekei(const FoszamUjAdatok &a) const;
    // A typed change of a case's column: a case type brings its branch and, with
    // tetelUgytipusbol and no item yet, its archive item; an archive item brings its case type
    // when none is set and the retention dates; a band its book and unit; the party its client
    // or legal person. Read without writing.
    FoszamMezoKovetkezmeny ugyMezoValtozott(const QString &mezo, const QVariant &ertek, const FoszamUgyAllapot &most,
                                            bool tetelUgytipusbol) const;

    // A typed change of a document's column: the arrival or the handling time brings the
    // deadline; a filled sender or addressee client empties its legal person, and the other way
    // round. irat: the document's columns as they stand after the change (IABeerkezesideje as a
    // date). Read without writing.
    FoszamMezoKovetkezmeny iratMezoValtozott(const QString &mezo, const QVariant &ertek, const QVariantMap &irat) const;

    // The disposal date of the typed year (none for an empty or a refused one).
    QDate selejtezesDatuma() const;

    // The failed checks in their order, read without writing; empty: the save may go on.
    QList<FoszamProblema> problems() const;
    // Every question the save may ask, read without writing.
    QList<FoszamKerdes> questions() const;
    // Saves in one transaction with the answers; asks nothing.
    FoszamMentesEredmeny save(const FoszamValaszok &answers) const;

    // A new document cancelled by the user in a case without any document gives the case's
    // number back, unless every new case starts its first document itself; never after its
    // save failed. Read without writing.
    bool ugySzamVisszaadando(const FoszamIratElvetes &e) const;
    // Gives the case's number back to its band.
    IktatasEredmeny ugySzamVisszaadasa(int ev, qint64 savID, qint64 foszam) const;

private:
    FoszamMentes ugyMentes() const;
    QSqlDatabase m_db;
    QString m_ablak;
    int m_userID;
    int m_programType;
    std::optional<FoszamUgy> m_ugy;
    std::optional<FoszamIrat> m_irat;
    FoszamIratPosta m_posta;
};
