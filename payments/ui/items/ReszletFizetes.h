#pragma once
// TfrmReszletFizetes "Előleg kifizetés": the payable split lines of the payment items, narrowed by
// the top line, and the advances paid on the current line. A new advance is dated today for what
// the line still has payable, in its currency; an advance never exceeds what the line allows
// (checked here and again by the database), and the line is read again after every save and
// delete. TfrmPugyEllatasTetel "Ellátásokhoz kapcsolódó utalások": the benefit decisions and the
// payment items of the chosen one by due month, for browsing only.

#include "common/ui/lists/BaseMasterDetailZimra.h"
#include "payments/ui/items/PugySzuroSor.h"

class DBEdit;

class TfrmReszletFizetes : public TfrmBaseMasterDetailZimra {
    Q_OBJECT
public:
    TfrmReszletFizetes(QObject *AOwner, int nUser, int nType, int nFormStyle);

    void RefreshMaster() override;
    QString CalculateWhereString(QWidget *panel) override;
    void TetelSzine();

    TPugySzuroSor *Szuro = nullptr;
    PugyAllapotSzinek Szinek;
    QAction *ColorSelect1 = nullptr;
    DBEdit *edEloleg = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void updateDataSetAction(QAction *action) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListNewRecord(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;
    void ListRecordDeleted(ListPane &pane) override;

private:
    QVariant mester(const char *name) const;
    void sorUjraolvas();

    bool m_elsoNyitas = false;
};

class TfrmPugyEllatasTetel : public TfrmBaseMasterDetailZimra {
    Q_OBJECT
public:
    TfrmPugyEllatasTetel(QObject *AOwner, int nUser, int nType, int nFormStyle);

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
};

TfrmReszletFizetes *ShowReszletFizetesFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
TfrmPugyEllatasTetel *ShowPugyEllatasTetelFrm(QObject *pOwner, int nUser, bool bOneWindow = true);
