#pragma once
// TfrmSelejtezesikod "Selejtezési kódok karbantartása": the disposal codes (IKTkselejtido). Codes
// that are not the office's own keep their name and period (grey, read-only); the code and
// "Visszavonástól számol" stay writable. Nothing is deleted. "Frissítő script készítése." writes
// the list as XML, CSV, Excel or an SQL script that loads the codes through
// Insert_IKTkselejtido.

#include "registry/ui/lists/RegisterIkt.h"
#include "platform/ui/DesignerForm.h"
#include "ui_Selejtezesikod.h"

class QMenu;

class TfrmSelejtezesikod : public TfrmRegisterIkt, public DesignerForm<Ui::TfrmSelejtezesikod> {
    Q_OBJECT
public:
    TfrmSelejtezesikod(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    // The save dialog's filter, in the order of its indexes (from 1).
    static QString FrissitoFilter();

    QMenu *pmHonapok = nullptr;

    // "...": the month menu at the button's right edge.
    void ActHonapokExecute();
    void ActHonapokUpdate();
    // "Frissítő script készítése.": the save dialog, then the file in the chosen kind.
    void FileSavefrissitoscrpExecute();
    // Writes the list into fileName in the kind of the filter index (1 XML, 2 CSV, 3 Excel,
    // 4 SQL).
    void FileSavefrissitoscrpAccept(const QString &fileName, int filterIndex);
    // Sets honap to the month (1-12), as the menu's items do.
    void HonapValasztas(int honap);

protected:
    void RegisterCreate() override;
    void FormCreate(QObject *Sender) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Read-only and grey name and period while a code that is not own is browsed or edited.
    void vedelem();
};

TfrmSelejtezesikod *ShowSelejtezesikodFrm(QObject *pOwner, int nUser, bool bOneFrm);
