#pragma once
// TfrmUgytipus "Ügytípusok" (right 11003): the case types, each under a branch of the
// processing year with its archive item, handling time and procedure nature. The four "..."
// pickers work only while the case type is edited. An archive item outside the year's active
// ones is shown as "kod|megnevezes".

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/Register.h"

#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_Ugytipus.h"

class TfrmUgytipus : public TfrmRegister, public DesignerForm<Ui::TfrmUgytipus> {
    Q_OBJECT
public:
    TfrmUgytipus(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    int WindowEv() const { return m_ev; }

    Dataset *quAgazat = nullptr, *quIrattarijel = nullptr, *quElintezes = nullptr, *quEljarasjelleg = nullptr;
    DataSource *dsAgazat = nullptr, *dsIrattarijel = nullptr, *dsElintezes = nullptr, *dsEljarasjelleg = nullptr;

    // The "..." pickers.
    void AgazatExecute();
    void IrattarijelExecute();
    void ElintezesExecute();
    void EljarasjellegExecute();

protected:
    void FormCreate(QObject *Sender) override;
    void RegisterCreate() override;
    void quMasterAfterScroll(Dataset &DataSet) override;

private:
    void ujraOlvas(Dataset *ds);
    // A picker on the row's field; on OK the list is read again and the field takes the choice.
    void valasztas(const char *mezo, Dataset *lista, const std::function<int(QVariant &)> &picker);
    // The archive item box's empty text: the item of the row as "kod|megnevezes".
    void tetelSzoveg();

    int m_ev;
};

TfrmUgytipus *ShowUgytipusFrm(QObject *pOwner, int nUser, bool bOneFrm);
// The case types as a modal picker standing on id; on OK id takes the chosen row's ID.
int ShowUgytipusDlg(QObject *pOwner, int nUser, QVariant &id);
