#pragma once
// TframeKiegeszites: the supplements of a grant (amounts paid on top of the prescribed monthly
// amount for a range of months, with a note), edited in a temporary table of the connection and
// moved by EllKiegeszitesMove: loaded when another grant becomes current and when an insert or
// edit of the grant starts, reloaded on a cancel, stored inside the grant's save, emptied on
// close. While its page is hidden the frame is open but loads and stores nothing.

#include "welfare/ui/grants/FelvetelKovetes.h"
#include "platform/core/Currency.h"
#include "platform/ui/DesignerForm.h"
#include "ui_KiegeszitesFrame.h"

class TframeKiegeszites : public TamFelvTmpFrame, public DesignerForm<Ui::TframeKiegeszites> {
    Q_OBJECT
public:
    explicit TframeKiegeszites(QWidget *parent = nullptr);

    // Creates the temporary table ("#KiegeszitesTmp", or szTmpTableName when given) and opens
    // the frame for the grant list.
    void Open(int nUserID, Dataset *dsMaster, const QString &szTmpTableName);
    void Open(int user, Dataset *master) override { Open(user, master, QString()); }
    void Close() override;

    // Adds a supplement unless the month of its start already has two.
    void AddRow(const QDate &dtKiegeszitesKezdete, const QDate &dtKiegeszitesVege, Currency dOsszeg, int nPenznemID);
    // Appends and posts a row when the amount is above 0 (the checks apply; a failing one raises).
    void InsertRow(const QDate &dtKiegeszitesKezdete, const QDate &dtKiegeszitesVege, Currency dOsszeg, int nPenznemID);

    // Whether the page shows (the setting of the grant window): only then the rows follow the grant.
    void SetLapLathato(bool on) { m_kovetes->SetAktiv(on); }
    bool LapLathato() const { return m_kovetes->Aktiv(); }

    Dataset *qPenznem = nullptr;

protected:
    void tbFrTableBeforePost(Dataset &DataSet) override;
    void dsFrTableStateChange() override;

private:
    void createDesign();
    void declareFields();
    void newRecord();
};
