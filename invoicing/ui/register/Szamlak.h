#pragma once
// TfrmSzamlak "Számlák" (right 5005): the issued invoices, narrowed by the performance year, a
// serial range, the supplier and the five kind boxes of the legend, each row in its kind's
// colour (an overdue ordinary invoice's deadline and an unsettled invoice's partial payments on
// light red); the header pages "Számlafej", "Megjegyzés" and "Egyéb"; the items of the current
// invoice with the sums of their stored amounts, the rounded gross and what is left after the
// partial payments. Nothing is added, changed or deleted through the list; the items of an
// unprinted invoice take a new item (UjTetel) and are saved by "Ment" of the item bar, their
// amounts computed as the finishing routine does. Opening gives the invoices that have no serial
// the one their number holds.
// Its actions, on the current invoice or on every listed one: settling and unsettling, storno and
// credit through the engine, viewing and reprinting, group print, marking unprinted, the group
// modification, the late-payment charge and its item, partial payments, the buyers into a
// collection, the group recording of the listed ordinary invoices (right 5009), the invoice statement, the details, removing items of an unprinted invoice, one
// customer's arrears list (right 5013) and the invoicing settings sheet.

#include "common/ui/lists/BaseMasterDetailZimra.h"
#include "invoicing/model/register/SzamlakService.h"

#include <QColor>
#include <QHash>
#include <functional>

class ActionButton;
class DBEdit;
class DatasetError;
class DBLookupComboBox;
class DBMemo;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QSpinBox;
class TColorCheckBox;

class TfrmSzamlak : public TfrmBaseMasterDetailZimra {
    Q_OBJECT
public:
    TfrmSzamlak(QObject *AOwner, int nUser, int nType, int nFormStyle);

    void RefreshMaster() override;

    // The filter as the bar holds it.
    SzamlakService::Szuro Szuro() const;
    // The colour of a kind (invalid for Normal).
    QColor Szin(SzamlakService::SzinFajta fajta) const;
    // "Tétel színe...": the colour of the current row's kind chosen in the colour dialog.
    void TetelSzine();
    // A new item of the current unprinted invoice, with its defaults, in the item panel; false
    // when the invoice has been printed or the list is empty. The register's item actions call it.
    bool UjTetel();

    // The colour dialog; tests replace it. An invalid colour: cancelled.
    static inline std::function<QColor(QWidget *parent, const QColor &kezdo)> SzinValaszto;
    // Stands in for the buyer-collection chooser (TfrmVevoGyujtoMaster) when set: true with the
    // chosen GyujtoMasterID.
    static inline std::function<bool(QObject *owner, int userID, int &gyujtoMasterID)> GyujtoValaszto;

    // --- the register's actions ---
    void Rendezes();
    void Stornozas(bool jovairas);
    void Megtekintes();
    void CsoportosNyomtatas();
    void NyomtatatlanJeloles();
    void MindNyomtatatlan();
    void CsoportosModositas();
    void KesedelmiPotlek();
    void PotlekBeirasa();
    void ReszletFizetes();
    void Gyujtobe();
    void CsoportosFelvitel();
    void SzamlaKimutatas();
    void Reszletek();
    void TetelTorles();
    void HatralekosLista();
    // The charge computed last and the invoice it was computed for.
    Currency Potlek() const { return m_potlek; }

    QAction *aRendezes = nullptr, *aStorno = nullptr, *aJovairas = nullptr, *aMegtekint = nullptr,
            *aReszletFizetes = nullptr, *aNyomtatatlan = nullptr, *aCsoportosNyomtatas = nullptr,
            *aGyujtobe = nullptr, *aCsoportosModositas = nullptr, *aMindNyomtatatlan = nullptr,
            *aKesedelmiPotlek = nullptr, *aPotlekBeirasa = nullptr, *aSzamlaKimutatas = nullptr,
            *aTetelTorlesJovairo = nullptr, *aTetelTorles = nullptr, *aHatralekosLista = nullptr,
            *aCsoportosFelvitel = nullptr;
    QMenu *mCsoportos = nullptr, *mEgyeb = nullptr;
    ActionButton *btnRendezes = nullptr, *btnStorno = nullptr, *btnJovairas = nullptr, *btnMegtekint = nullptr,
                 *btnCsoportosNyomtatas = nullptr, *btnKesedelmiPotlek = nullptr, *btnPotlekBeirasa = nullptr;

    // --- design: the filter bar and the legend ---
    QWidget *plSzuro = nullptr;
    QCheckBox *cbEv = nullptr;
    QSpinBox *seEv = nullptr;
    QCheckBox *cbSorszam = nullptr;
    QSpinBox *seSorszamTol = nullptr;
    QSpinBox *seSorszamIg = nullptr;
    QComboBox *cbSzallito = nullptr;
    QLabel *lbKesedelmes = nullptr;
    TColorCheckBox *cbNormal = nullptr;
    TColorCheckBox *cbStorno = nullptr;
    TColorCheckBox *cbStornozva = nullptr;
    TColorCheckBox *cbJovairo = nullptr;
    TColorCheckBox *cbJovairva = nullptr;
    // --- the header pages ---
    QWidget *tsSzamlafej = nullptr;
    QWidget *tsMegjegyzes = nullptr;
    QWidget *tsEgyeb = nullptr;
    QLabel *lbEredetiSzamla = nullptr;
    // --- the item page ---
    DBEdit *edAruCikkNev = nullptr;
    DBLookupComboBox *lucbAfa = nullptr;
    QList<QWidget *> osszegMezok; // the net, VAT and gross edits with their labels
    QLabel *lbAfaSzoveg = nullptr;
    QLabel *lbOsszesen = nullptr;
    QLabel *lbNetto = nullptr;
    QLabel *lbAfa = nullptr;
    QLabel *lbBrutto = nullptr;
    QLabel *lbHatralek = nullptr;
    QWidget *plOsszesito = nullptr;

    Dataset *qGetOsszesito = nullptr;
    Dataset *qAfaKulcs = nullptr;
    QAction *ColorSelect1 = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void aPropertyUpdate(QObject *Sender) override;
    void aPropertyExecute(QObject *Sender) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void updateDataSetAction(QAction *action) override;

    void ListAfterScroll(ListPane &pane) override;
    void ListNewRecord(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;
    void ListDataChange(ListPane &pane, Field *field) override;
    void DetailPostInTransaction() override;
    void ListSaved(ListPane &pane) override;

private:
    void createFields();
    void createFilterBar();
    void createPages();
    void createActions();
    void createRegisterActions();
    // The listed invoices' ids in list order.
    QList<int> listazottak();
    // A group change over the listed invoices: the window disabled and its display stopped while
    // work runs, restored with the list read again and the invoice found again, also after an
    // error, which is shown afterwards.
    void csoportosan(const std::function<void()> &work);
    // Reads the list again and goes back to the invoice.
    void frissitesVissza(const QVariant &szamlaID);
    void adatbazisHiba(const DatasetError &e);
    bool vanSzamla() const;
    int tetelSzam() const;
    void szallitokBetoltese();
    // A filter control changed: the list is read again (not while the window is being made).
    void szuroValtozott();
    void szuresTorlese();
    void jelmagyarazat();
    void osszesites();
    void egyebLap();
    void tetelLap();
    QVariant mester(const char *name) const;
    SzamlakService::Jelzok jelzok(const std::function<QVariant(const char *)> &mezo) const;
    bool nyomtatatlan() const;
    TColorCheckBox *fajtaDoboz(SzamlakService::SzinFajta fajta) const;

    bool m_letrehozas = true;
    QHash<int, QColor> m_szinek; // by SzamlakService::SzinFajta
    int m_defSzallito = 0;
    QString m_osszegFormat;
    Currency m_potlek;
    QVariant m_potlekSzamla;
};

// With bOneWindow an open register comes to the front; otherwise a new child of the main window.
TfrmSzamlak *ShowSzamlak(QObject *pOwner, int nUser, bool bOneWindow = true);
