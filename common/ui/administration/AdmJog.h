#pragma once
// TfrmAdmJog: the rights list (AdmJog). One row per right number, grouped in thousands by
// program type (type t: t*1000-1000 .. t*1000-1; type 1, the common rights, 0..999), with
// the programs (module bits) it applies in. Its own right number is 5.

#include "common/ui/lists/BaseZimra.h"
#include "platform/ui/DesignerForm.h"
#include "ui_AdmJog.h"

class TfrmAdmJog : public TfrmBaseZimra, public DesignerForm<Ui::TfrmAdmJog> {
    Q_OBJECT
public:
    TfrmAdmJog(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The next free right number of a program type: the largest of the type + 1, at least
    // the bottom of the type's thousand.
    int GetMaxID(int nType);
    // The visible programs into the module list; each item carries its module value.
    void AddListItems();
    // Checks the programs all of whose module bits are in the current right's Modul.
    void CheckModule();
    // The sum of the checked programs' module values.
    int SumModule() const;

    bool IsMasterRowBold(int row) const override;
    // The grid's text of "Visible": "Igen", "Nem", or nothing for Null.
    static QString VisibleText(const QVariant &value);

    int AppType() const { return m_nAppType; }
    int Modul() const { return m_nModul; }

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterAfterCancel(Dataset &DataSet) override;
    void dsMasterDataChange(Field *field) override;
    void updateDataSetAction(QAction *action) override;
    void FileSaveAs1Accept(const QString &fileName) override;

private:
    void createAdmJogDesign();
    void showTipus();
    void tipusChosen(int index);
    void setChecks(const std::function<bool(int row, bool checked)> &rule);
    bool rowTypeEditable() const;

    int m_nAppType = 0;
    int m_nModul = 0;
    bool m_bRight = true;
    bool m_loadingChecks = false;
    struct TipusRow {
        int tipusID;
        int modul;
        QString prgName;
    };
    QList<TipusRow> m_tipusok;
};

// Opens the rights list as a child of the main window (the open one with bOneFrm).
TfrmAdmJog *ShowAdmJogFrm(QObject *pOwner, int nUser, bool bOneFrm);
