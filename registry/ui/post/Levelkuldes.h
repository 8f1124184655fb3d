#pragma once
// TfrmLevelkuldes "Kimenő levelek" (right 11017): the active dispatch books of a year above, every
// entry of the chosen book below (deleted ones too). An entry is recorded here by hand or as an
// ordinary letter, addressed from the registry's names, settlements and streets, given its kind,
// services and postage (TframeKuldemenyTipus), an envelope and postal slips; a posted entry's
// receipt is recorded with "Átvették". Deleting is a toggle that keeps the row. The entry's save
// writes, in the row's own transaction, its audit line, its recipient's flags (and on a receipt
// the recipient's state and the receipt's line) and its kind and service rows. In picker mode
// (ShowLevelkuldesDlg) every entry is read-only.

#include "registry/model/post/LevelkuldesService.h"
#include "registry/ui/lists/BaseMasterDetailZimraIkt.h"

#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_Levelkuldes.h"

class TframeKuldemenyTipus;

class TfrmLevelkuldes : public TfrmBaseMasterDetailZimraIkt, public DesignerForm<Ui::TfrmLevelkuldes> {
    Q_OBJECT
public:
    TfrmLevelkuldes(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // Templates open in the outside word processor (setting "KulsoSzovegszerkeszto"); the
    // envelope always opens in the suite's own.
    bool KulsoSzerkeszto = false;
    // The detail grid's colour setting, read and kept.
    QString Levelelkuldesiszingrid;
    bool Valaszto() const { return IsFormType1; }
    qint64 BelfoldID() const { return m_belfold; }

    Dataset *quNev = nullptr, *quTelepules = nullptr, *quIrszam = nullptr, *quUtca = nullptr, *quDolgozo = nullptr,
            *quKezbesitve = nullptr, *quLevelmeret = nullptr, *quOrszag = nullptr;

    QAction *actNev = nullptr, *actTelepules = nullptr, *actUtca = nullptr, *actUgyirat = nullptr,
            *actLevelmeret = nullptr, *actOrszag = nullptr, *actKezbesitve = nullptr;

    // Runs the entry-state rules on the window's controls and actions.
    void RefreshEntryState();

    // "Új tételek cimzettekből": the recipients wizard for the current book when anyone waits.
    void actUjTetelekExecute();
    void actKozonsegesExecute();
    void actAtvettekExecute();
    void actTorolExecute();
    // "Postai feladókönyv": the dispatch list wizard for the book and the entry's posting day.
    void actFeladokonyvExecute();
    void actBoritekExecute();
    void actNyomtatvanyExecute();
    void ActNevExecute();
    void LevelmeretExecute();
    void OrszagExecute();

    // The template chooser (group, template id in and out) and the word processor's launch;
    // tests replace them.
    static inline std::function<int(QWidget *owner, int user, int csoport, QVariant &value)> IratmintaValaszto;
    static inline std::function<void(int user, int iratmintaID, bool kulso)> SzovegszerkesztoInditas;

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void ListAfterOpen(ListPane &pane) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListAfterInsert(ListPane &pane) override;
    void ListAfterCancel(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListSaved(ListPane &pane) override;
    void DetailPostInTransaction() override;

private:
    QVariant tetelMezo(const char *name) const;
    void tetelIr(const char *name, const QVariant &value);
    bool tetelSzerkesztve() const;
    LevelkuldesService service() const;
    void frameBetoltes();
    void frameMentes();
    void nevLezaras();
    void telepulesLezaras(Dataset *lista, const char *ir);
    void kezbesitesSzabaly();
    void listaUjra(Dataset *lista);
    void telepulesValasztas();
    void utcaValasztas();
    void nevValasztas(bool ugyfel);
    void ugyiratValasztas();
    void szolgKodValasztas(bool orszag);
    void kezbesitesValasztas();

    qint64 m_belfold = 0;
    bool m_jog = true;
    // "Átvették" put the entry into edit: the save writes the receipt.
    bool m_atvetel = false;
    LevelMentes m_mentes;
    bool m_mentesKesz = false;
    // The entry state the frame was last given (editing, posted).
    std::pair<bool, bool> m_frameAllapot{true, true};
};

TfrmLevelkuldes *ShowLevelkuldesFrm(QObject *pOwner, int nUser, bool bOneFrm);
// Picker mode on the book and the recipient's entry, modal; on OK both ids of the current rows
// are handed back. Returns the modal result.
int ShowLevelkuldesDlg(QObject *pOwner, int nUser, QVariant &konyvID, QVariant &kapjaID);
// The picker on the book of the recipient's entry (its newest), for the registration window.
int ShowLevelkuldesKapjaDlg(QObject *pOwner, int nUser, qint64 kapjaID);
