#pragma once
// TfrmIktPostazas "Bejövő küldemények" (right 11018): the incoming consignments of an arrival
// book. Above the list the year (fixed while a record is edited), the year's active arrival books
// and "Iktatott sorok is jelenjenek meg" (unticked, the registered ones are left out). A
// consignment is recorded with its sender (a client, a legal person or the unknown sender),
// medium, way of arrival, priority, officer, receiver and opening; its arrival serial is taken
// inside the save's transaction, after every check. A closed book's records are read-only; a
// registered record too, and it offers "Iktatott ügyirat", the collector on its case. "Tételek
// listázása" merges a template of group 23 with the listed records. As a picker
// (ShowIktPostazasDlg) it returns the chosen PostazoID. The rules live in IktPostazasService.

#include "registry/model/post/IktPostazasService.h"
#include "registry/ui/lists/BaseZimraIkt.h"

#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_IktPostazas.h"

class QCheckBox;
class QComboBox;
class QToolButton;

class TfrmIktPostazas : public TfrmBaseZimraIkt, public DesignerForm<Ui::TfrmIktPostazas> {
    Q_OBJECT
public:
    TfrmIktPostazas(QObject *AOwner, int nUser, int nType, int nFormStyle);

    int Ev() const { return m_ev; }
    // The chosen arrival book (0 when the year has none).
    qint64 ErkeztetoKonyv() const;
    // The chosen book has a closing date.
    bool ZartKonyv() const { return m_zart; }
    // The rights of the current record (book, registered flag) on the list and the actions.
    void JogokAlkalmazasa();

    void EvValasztas(int ev);
    void KonyvValasztas(int index);
    void IktatottakValtozas();
    void KuldoMenu();
    void UgyfelValasztas();
    void JogiSzemelyValasztas();
    void IktatottUgyiratExecute();
    void TetelekListazasaExecute();

    QWidget *plFelso = nullptr;
    QComboBox *cbEv = nullptr, *cbErkeztetoKonyv = nullptr;
    QCheckBox *cbIktatottak = nullptr;
    Dataset *quErkeztetoKonyv = nullptr, *quNev = nullptr, *quDolgozo = nullptr, *quKuldemenytipus = nullptr,
            *quElektronikus = nullptr, *quKuldesmodja = nullptr, *quPrioritas = nullptr;
    QAction *actNev = nullptr, *actKuldemenytipus = nullptr, *actKuldesmodja = nullptr, *actPrioritas = nullptr,
            *actEloado = nullptr, *actErkezteto = nullptr, *actBonto = nullptr;

    // Templates open in the outside word processor (setting "KulsoSzovegszerkeszto").
    bool KulsoSzerkeszto = false;

    // The template chooser (group, template id in and out) and the word processor's launch;
    // tests replace them.
    static inline std::function<int(QWidget *owner, int user, int csoport, QVariant &value)> IratmintaValaszto;
    static inline std::function<void(int user, int iratmintaID, bool kulso)> SzovegszerkesztoInditas;

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void RefreshMaster() override;
    QString CalculateWhereString(QWidget *panel) override;
    void ListAfterOpen(ListPane &pane) override;
    void ListSaved(ListPane &pane) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterAfterCancel(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void MasterPostInTransaction() override;
    bool saveChecks() override;

private:
    IktPostazasService service() const;
    QVariant mezo(const char *name) const;
    void mezoIr(const char *name, const QVariant &value);
    bool szerkesztes() const;
    void konyvekOlvasasa();
    void nevLezaras(int row);
    void dolgozoValasztas(const char *mezo);
    void kodValasztas(const char *mezo, const QString &tabla, Dataset *lista);
    void kuldemenytipusValasztas();
    void listaUjra(Dataset *lista);
    QAction *valasztoAkcio(const char *name, QToolButton *button, const std::function<void()> &execute);

    int m_ev = 0;
    bool m_zart = false;
    bool m_jog = true;
    bool m_uj = false; // the save in progress is of a new record
    qint64 m_mentettID = 0; // the record just saved, found again after the list is read
};

TfrmIktPostazas *ShowIktPostazasFrm(QObject *pOwner, int nUser, bool bOneFrm);
// The window as a modal chooser standing on the consignment id (0: the first); on OK (1) id takes
// the chosen PostazoID. Returns the modal result.
int ShowIktPostazasDlg(QObject *pOwner, int nUser, QVariant &id);

// Sets the registration windows' consignment picker and waiting count to this window (off takes
// them back).
void RegisterIktPostazas(bool on = true);
