#pragma once
// TfJovedelemSavok "Jövedelem sávok": the income bands of a benefit kind whose amount is set by
// bands (TTEgyfoJovSavok). The user picks a kind, edits its bands and may compute a limit or
// the base amount from a percentage of the latest pension minimum. A band is saved only when
// it overlaps no other band of the kind with the same extra condition.

#include "common/ui/lists/Register.h"
#include "welfare/model/catalogue/JovedelemSavokService.h"

namespace Ui {
class TfJovedelemSavok;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfJovedelemSavok : public TfrmRegister {
    Q_OBJECT
public:
    TfJovedelemSavok(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfJovedelemSavok() override;
    // The register; the extra conditions' names are the running program's.
    static RegisterDescription Description();

    // The kind chosen in the picker: its bands, legal titles and heading ("Leválogatás").
    void Levalogatas();
    // The "Számolás" buttons: lower limit, upper limit, base amount.
    void SzamolasMin();
    void SzamolasMax();
    void SzamolasOsszeg();

    int ValasztottEllatas() const { return m_ellatas.EllFormaID; }
    bool VanSavosEllatas() const { return !m_ellatasok.isEmpty(); }

protected:
    void RegisterCreate() override;
    void ListBeforeInsert(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterAfterCancel(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void dsMasterDataChange(Field *field) override;

private:
    JovSav rekordbol() const;
    void rekordba(const JovSav &s);
    std::optional<Currency> nyugdijminimum();
    void jogcimOsszegAllapot();
    void nincsSavosEllatas();

    std::unique_ptr<Ui::TfJovedelemSavok> ui;
    QList<JovSavEllatas> m_ellatasok;
    JovSavEllatas m_ellatas;
    std::optional<Currency> m_nyugdijminimum;
    Dataset *qJogcim = nullptr;
    Dataset *qPlusFeltetel = nullptr;
};

// Created with the owner and the user, shown modally and freed.
int ShowJovedelemSavokDlg(QObject *pOwner, int nUser);
