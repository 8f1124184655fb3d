#pragma once
// TFramePalyazatJovNyil: the real estate a housing grant application's couple owns
// (EllPalyazatVagyonNyil), kept in memory on the grid detail frame and written with the
// application. A row needs a street or a parcel number; the owner list reads "A férj: " and
// "A feleség: " with the spouses' names once the application passes them. The settlement and
// street lists are the applications list's, shared with the application.

#include "common/ui/lists/GridDataBase.h"
#include "welfare/model/tenders/PalyazatService.h"
#include "platform/ui/DesignerForm.h"
#include "ui_FramePalyazatJovNyil.h"

class DBLookupComboBox;

class TFramePalyazatJovNyil : public TFrameGridDataBase, public DesignerForm<Ui::TFramePalyazatJovNyil> {
    Q_OBJECT
public:
    explicit TFramePalyazatJovNyil(QWidget *parent = nullptr);

    // Loads the property kinds, fills the owner list and prepares the base on Table with the
    // application's dataset; qTelepules and qUtca are the shared settlement and street lists.
    void Init(QObject *AOwner, int User, const QString &Table, Dataset *ADSMaster, Dataset *AqTelepules,
              Dataset *AqUtca);
    // Rebuilds the owner list with the spouses' names.
    void SetTulajdonosNevek(const QString &ferjNev, const QString &felesegNev);
    // The rows in memory, as the application's save writes them.
    QList<PalyazatService::VagyonSor> Sorok() const;

    // "..." of the property kind, the settlement and the street.
    void MegjelolesExecute();
    void TelepulesExecute();
    void UtcaExecute();

    // --- design ---
    Dataset *qMegjeloles = nullptr;
    Dataset *cdsTulajdonos = nullptr;
    Dataset *qTelepules = nullptr;
    Dataset *qUtca = nullptr;

protected:
    void CDSDetailBeforePost(Dataset &DataSet) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void declareFields();
    void haszonJogMegjelenit();
    // After a picker's OK while a row is edited: the list reloaded and the field set.
    void pickerValue(Dataset *list, DBLookupComboBox *box, const QString &field, const QString &waitText,
                     const QVariant &value);
};
