#pragma once
// TframeOsszBontas: the amount split of a grant, i.e. the deductions taken from the benefit for a
// period (a percent or a fixed amount of a deduction title) and where each is paid (a target
// client or a target legal person, with the transfer type and the utility identifiers), edited in
// a temporary table of the connection and moved by EllOsszegBontasMove. The payments program
// divides every payment item by these rows.

#include "welfare/ui/grants/FelvetelKovetes.h"

#include <QDate>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_OsszBontasFrame.h"

class TframeOsszBontas : public TamFelvTmpFrame, public DesignerForm<Ui::TframeOsszBontas> {
    Q_OBJECT
public:
    explicit TframeOsszBontas(QWidget *parent = nullptr);

    // The day later rows start on; tests replace it.
    static inline std::function<QDate()> Ma;

    // The host's lists of the targets and transfer types; set before Open.
    void SetListak(Dataset *ugyfelek, Dataset *jogiSzemelyek, Dataset *utalasTipusok);
    // Creates the temporary table ("#OsszegBontasTmp", or szTmpTableName when given), opens the
    // deduction titles and the frame for the grant list.
    void Open(int nUserID, Dataset *dsMaster, const QString &szTmpTableName);
    void Open(int user, Dataset *master) override { Open(user, master, QString()); }
    void Close() override;
    // The split rows.
    int getCount();
    // Whether the split fits the prescriptions: every split does.
    bool IsOkOsszeg(const QString &EloirasTableName, bool KesobbiOsszeg) const;
    // The "..." of the two targets (also bound by the grant window's own actions).
    void aCelUgyfelExecute();
    void aCelJogiSzemelyExecute();
    void aLevonasJogcimExecute();

    Dataset *qLevonasJogcim = nullptr;

protected:
    void tbFrTableBeforePost(Dataset &DataSet) override;
    void tbFrTableAfterScroll(Dataset &DataSet) override;
    void dsFrTableStateChange() override;

private:
    void createDesign();
    void declareFields();
    void newRecord();
    void afterInsert();
    void afterEdit();
    void mezoValtozas(Field *f);
    void kizaras();
    void celok();
    void gombok();
    QVariant mester(const char *name) const;
    QVariant jogcim(const char *name) const;

    Dataset *m_ugyfelek = nullptr, *m_jogiSzemelyek = nullptr, *m_utalasTipusok = nullptr;
    bool m_kitolt = false;
};
