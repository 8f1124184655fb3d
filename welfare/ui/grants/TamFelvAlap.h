#pragma once
// TfrmTamFelvAlap: what the two grant windows share, the welfare TfrmTamFelvSz and the
// child-protection TfrmTamFelv. The controls both forms carry under one name, the side lists,
// lookups and binds that are alike in both, the frames of the pages, the grant's register row,
// the filter shift, the field helpers, the payee pair, a new grant's remembered defaults and the
// confirmed delete. Captions, rights, settings keys, rules and the pages' order stay each
// window's own.

#include "common/ui/lists/BaseZimra.h"
#include "welfare/model/grants/TamFelvFrame.h"
#include "welfare/model/grants/TamFelvService.h"
#include "welfare/model/grants/TamogatasSzerkesztes.h"
#include "welfare/ui/grants/TamFelvPreSave.h"

#include <QHash>
#include <functional>
#include <memory>

namespace PTellFelv {
enum class Modul;
}
namespace TamFelvOsszegek {
struct Felulet;
}
namespace TamFelvTorles {
struct Alapertekek;
}

class DBEdit;
class DBLookupComboBox;
class MegszuntetesLap;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QDate;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TframeAddons;
class TframeEgyebTam;
class TframeEllFields;
class TframeEloiras;
class TframeFelulvizsg1;
class TframeOsszBontas;
class TframePenzugy;
class TPTellFelvetel;
class TamFelvListaSor;

class TfrmTamFelvAlap : public TfrmBaseZimra {
    Q_OBJECT
public:
    TfrmTamFelvAlap(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmTamFelvAlap() override;

    // Registers the frame of a page: opened at once when the window is open, reloaded with its
    // page, stored after a save and closed with the window.
    void AddFrame(QWidget *page, TamFelvFrame *frame);
    TamFelvFrame *Frame(QWidget *page) const { return m_frames.value(page); }
    // The grant's national-register row.
    TPTellFelvetel *PTell() const { return m_ptell; }
    // The edit session of the grant: its checks, its questions and its save.
    TamogatasSzerkesztes &Szerkesztes();
    // The grant being edited, as the session reads it.
    virtual Tamogatas TamogatasErteke() const;

    // --- the controls both forms carry ---
    QWidget *tsMegszuntetes = nullptr, *tsEloiras = nullptr, *tsPenzugy = nullptr, *tsBontas = nullptr,
            *tsFelulvizsgalat = nullptr, *tsKiegAdatok = nullptr;
    QWidget *plMegszuntetes = nullptr;
    // The termination page.
    MegszuntetesLap *megszuntetesLap = nullptr;
    QLabel *lbKerelem = nullptr, *lbMegszEgyFoJov = nullptr, *lPTellFeladModja = nullptr;
    DBEdit *edMegszEgyFoJov = nullptr;
    DBLookupComboBox *luUgyfel = nullptr, *luKerelem = nullptr, *luUgyintezo = nullptr, *luUtalasTipus = nullptr,
                     *luFelvPenznem = nullptr, *luJogallas = nullptr, *luPFelvUgyfel = nullptr,
                     *luPFelvJogiSzemely = nullptr, *luEgyebIntezkedes = nullptr, *luMegszOka = nullptr,
                     *luMegszPenznem = nullptr;
    QToolButton *btnUgyfel = nullptr, *btnKerelem = nullptr, *sbKerelemKapcs = nullptr, *btnUgyintezo = nullptr,
                *btnPFelvUgyfel = nullptr, *btnPFelvJogiSzemely = nullptr, *btnEgyebIntezkedes = nullptr,
                *btnFelvEgyFoJov = nullptr, *btnMegszEgyFoJov = nullptr;
    QPushButton *btnMegszuntetes = nullptr, *btnVisszavonas = nullptr;
    // The register controls.
    QLineEdit *eEllatasAzon = nullptr, *eMegallapitAzon = nullptr, *eMegszAzon = nullptr, *eReady = nullptr,
              *eIOFeldolg = nullptr, *eTranzicio = nullptr;
    QCheckBox *cInterface = nullptr;
    QComboBox *cUgyletFeladas = nullptr, *cUgyletMod2 = nullptr;
    QAction *aPTELLHibak = nullptr, *aPTellInfo = nullptr, *aKerelemKapcs = nullptr;
    // "Összeg felvitel" (the payment items' add button).
    QAction *aOsszegFelvitel = nullptr;
    QActionGroup *agFolyositas = nullptr;

    // The frames both windows show.
    TframeEllFields *frEllFields = nullptr;
    TframeEloiras *frEloiras = nullptr;
    TframeFelulvizsg1 *frFelulvizsg = nullptr;
    TframePenzugy *frPenzugy = nullptr;
    TframeOsszBontas *frOsszBontas = nullptr;
    TframeEgyebTam *frEgyebTam = nullptr;
    TframeAddons *frAddons = nullptr;

    // The side lists: those alike in both windows are made here, the others by the window.
    Dataset *qUgyfel = nullptr, *qJogiSzemely = nullptr, *qKerelem = nullptr, *qPenznem = nullptr,
            *qUgyintezo = nullptr, *qMegszOka = nullptr, *qIntezkedes = nullptr, *qUtalasTipus = nullptr,
            *qJogcimAll = nullptr, *qEllFormaAll = nullptr, *cdsJogallas = nullptr;

protected:
    // The page shown instead of a page that is hidden while current.
    virtual QWidget *alapLap() const = 0;
    // The rules of the window's kind of grant.
    virtual TamogatasSzerkesztes::Szabalyok szerkesztesSzabalyai() const = 0;

    // The save's checks and questions, in the window's order; false stops the save. The
    // answers of the previous attempt are forgotten first.
    virtual bool mentesElott() = 0;
    bool saveChecks() override;
    // The payment items' warning waits for a committed save; a rolled-back one forgets it.
    void saveStarting() override;
    void saveFinished(bool saved) override;
    // The session's question of the kind through the base's pre-save hook, the answer kept;
    // false when the answer stops the save.
    bool kerdez(TamogatasSzerkesztes::KerdesFajta fajta);
    // The session's problem of the kind shown with its page and field; false when there is one.
    bool problemaNelkul(TamogatasSzerkesztes::ProblemaFajta fajta);
    // The session's save inside the list's transaction; a failure raises, so it rolls back.
    TamogatasSzerkesztes::Eredmeny szerkesztesMentese(const TamogatasSzerkesztes::Lepesek &lepesek);
    TamogatasSzerkesztes::Valaszok m_valaszok;

    // The grant list over EllFelvetel by its key, with its statement and time-out.
    void felvetelLista(const QString &sql, int timeout);
    // The controls both forms carry, found by their names on the pages.
    void kozosVezerlok();
    // The frame of a page, in the page's layout.
    template <class F>
    static F *lapFrame(QWidget *lap);
    static void lapba(QWidget *lap, QWidget *frame);
    // The lookups and data controls bound alike in both forms.
    void kozosKotesek();
    template <class C>
    void mezoKotes(C *control, const char *field);
    void lookupKotes(DBLookupComboBox *box, Dataset *list, const char *key, const char *shown, const char *field);
    // The parameters of the side lists before they open: the applications of the module, the
    // reasons of every kind, the transfer types of the installation.
    void kozosParameterek(int modul);
    // The register row with its controls and actions; it reads the application list and the
    // grant list again through the window.
    void ptellLetrehozas(PTellFelv::Modul modul);
    // Editing starts: the register row is read again and the send offered.
    void ptellAllapot(DatasetState st);
    // The applications' list with every application (1) or the free ones only (0).
    void kerelemListaMind(int mind);
    // The logged-in staff member on the main window.
    void bejelentkezettBeallitasa();
    // The payment items' settings under the window's section.
    void penzugyBeallitasok(bool kiegeszitesOsszege);
    void frameekMegnyitasa();
    // The payment items' settings written, the base closed, the kind and title picker closed.
    void FormDestroy(QObject *Sender) override;

    // The row of the list's switches under the filter row (TamFelvListaSor), a switch added on
    // its left, and its filter shift buttons over the list's grid.
    QWidget *listaSor();
    void listaSorba(QWidget *w);
    void szukitoGombok(QToolButton *&jobbra, const char *jobbraNev, QToolButton *&balra, const char *balraNev,
                       std::function<int()> szelesseg);
    // "Lista nyomtatáskép...": the list's columns in the preview, landscape.
    void listaNyomtatasa();

    QVariant mezo(const char *name) const;
    // Writes the field only when the value differs.
    void beir(const char *name, const QVariant &value);
    bool ures(const char *name) const;
    bool szerkeszt() const;
    int ellForma() const;
    // The chosen title's mode while editing, the grant's otherwise.
    QString folyositas() const;
    bool rendszeresJogcim() const;
    void lapLathato(QWidget *lap, bool on);
    // The payee is a client or a legal person, never both: choosing one clears the other.
    // True when the field is one of the pair.
    bool fizetoParValtozas(Field *f);

    // A new grant's kind, title, transfer type and case officer from the remembered ones where
    // the lists still hold them, written with ir; the kind's titles are loaded before its title
    // is set. The remembered currency goes to penznem.
    using Iro = std::function<void(const char *name, const QVariant &value)>;
    void ujSorErtekei(const TamFelvTorles::Alapertekek &emlek, int bejelentkezett, QVariant &penznem, const Iro &ir);
    // Deleting the current grant: refused while the register has its decision, asked when the
    // setting says so, then the grant with its rows in one transaction. Any stop aborts.
    void felvetelTorlese(const QVariant &felvetel);
    // The monthly amounts' dialogs and steps over the prescriptions and the payment items; the
    // year-month dialog is honapKeres when set (a test's).
    TamFelvOsszegek::Felulet osszegFeluletAlap(const std::function<bool(QDate &)> *honapKeres);
    // The save's field checks both windows run. Every split's amounts pass (else the split page
    // shows); the incomes are not negative and the end is not before the start.
    bool bontasokRendben();
    bool hatarokRendben();
    // A new window key of the session token; 0 on a connection without one.
    static qint64 ujAblakHandle();

    QHash<QWidget *, TamFelvFrame *> m_frames;
    QList<TamFelvFrame *> m_frameSorrend;
    bool m_frameNyitva = false;
    TPTellFelvetel *m_ptell = nullptr;
    DatasetState m_ptellAllapot = DatasetState::Inactive;

private:
    std::unique_ptr<TamogatasSzerkesztes> m_szerk;
    TamFelvListaSor *m_listaSor = nullptr;
};

template <class F>
F *TfrmTamFelvAlap::lapFrame(QWidget *lap)
{
    auto *frame = new F(lap);
    lapba(lap, frame);
    return frame;
}

template <class C>
void TfrmTamFelvAlap::mezoKotes(C *control, const char *field)
{
    control->setDataSource(dsMaster);
    control->setDataField(QString::fromLatin1(field));
}
