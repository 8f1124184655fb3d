#pragma once
// TfrmRendezetlenSzamlak "Kintlévőségek kezelése": the unsettled issued invoices (starting with
// those due before today), each with the payment reminders recorded for it on the page
// "Fizetési felszólítások". An invoice is settled with a date ("Rendezés"), a reminder letter is
// merged from a template of group 1 for the current invoice ("Fizetési felszólítás") or for one
// invoice of every customer of the list ("Felszólítások nyomtatása"), and the list is printed
// ("Lista nyomtatása"). Settings ("Settings" of the program): "MasterSort", "cbAutoFelszolitas"
// and, read only, "KulsoSzovegszerkeszto".

#include "common/ui/lists/BaseZimra.h"
#include "platform/ui/DesignerForm.h"
#include "ui_RendezetlenSzamlak.h"

class ActionButton;
class QCheckBox;

class TfrmRendezetlenSzamlak : public TfrmBaseZimra, public DesignerForm<Ui::TfrmRendezetlenSzamlak> {
    Q_OBJECT
public:
    TfrmRendezetlenSzamlak(QObject *AOwner, int nUser, int nType, int nFormStyle);

    void RefreshMaster() override;
    // The cut-off day of the letters: the due-date filter's day while it has an operator, today
    // while it has none, the largest day without the filter.
    QDate GetHataridoDatum() const;

    void Rendezes();
    void FizetesiFelszolitas();
    void FelszolitasokNyomtatasa();
    void ListaNyomtatasa();
    // The reminders of the current invoice read again.
    void RefreshFelszolitas();

    // The reminders.
    Dataset *quFelszolitas = nullptr;
    DataSource *dsFelszolitas = nullptr;
    QMenu *popupFelszolitas = nullptr;
    // The bottom bar.
    ActionButton *btnListaNyomtatasa = nullptr, *btnFelszolitasokNyomtatasa = nullptr;
    QCheckBox *cbSzovegszerkesztobe = nullptr;

    bool KulsoSzovegszerkeszto() const { return m_kulso; }

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void quMasterAfterScroll(Dataset &ds) override;

private:
    void createDesign();
    QVariant mester(const char *name) const;
    bool vanSzamla() const;
    void felszolitasTorles();
    void adatbazisHiba(const DatasetError &e);

    bool m_kulso = false;
    bool m_autoFelszolitas = false;
    // The list's condition, its values and its order as it was last read.
    QString m_where;
    QList<Param> m_params;
    QString m_order;
};

// A child of the main window (the open one with bOneFrm).
TfrmRendezetlenSzamlak *ShowRendezetlenSzamlakFrm(QObject *pOwner, int nUser, bool bOneFrm);
