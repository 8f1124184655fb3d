#pragma once
// TfrmSzlaPropertySheet "Beállítások": the invoicing program's settings sheet, the general sheet
// with three pages of its own, shown for mask bit 4 (the general page for bit 1):
//   "Számlázás"     DBParams SzlaKerekites (the rounding item + 1), SzlaTizedesek, SzlaPrint0FT
//                   (1 ticked, 0 not), SZLAMEGJ2; Settings/"SZJ szám kötelező",
//                   KEREKITES_MERTEKE, KEREKITES_MERTEKE_KP
//   "Alapértékek"   Settings/DefMennyisegEgysegeKell (0 empty, 1 last typed, 2 the fixed unit),
//                   DefMennyisegEgysege, MennyisegEgysegeListaNev, KESEDELMI_MERTEKE
//   "Nyomtatás"     Settings/"Aláírás -hitelesítette", "Hajtogatásjel -kell", "Hajtogatásjel -1",
//                   "Hajtogatásjel -2"
// OK first checks the three numbers; an unreadable one (or a rounding step of 0 or less, or above
// a million) keeps the sheet open with "Érvénytelen érték: " and the field's caption, the field
// focused and nothing written. Then every value is written, the database parameters in one
// transaction. Cancel writes nothing (no apply button).

#include "common/ui/base/PropertySheet.h"
#include "platform/ui/DesignerForm.h"
#include "ui_SzlaPropertySheet.h"

class QButtonGroup;

class TfrmSzlaPropertySheet : public TfrmPropertySheet, public DesignerForm<Ui::TfrmSzlaPropertySheet> {
    Q_OBJECT
public:
    TfrmSzlaPropertySheet(QObject *AOwner, int PSType);

    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

    // The chosen rounding item (0 up, 1 down, 2 nearest); -1 when none is chosen.
    int KerekitesItem() const;

protected:
    void FormCreate(QObject *Sender) override;
    void FormCloseQuery(QObject *Sender, bool &CanClose) override;

private:
    bool invoicingPages() const { return (PSType() & 4) != 0; }
    // False after the message about the first field that holds no valid number.
    bool ellenorzes();
    void setKerekitesItem(int item);
    void setMennyisegEgysegeKell(int value);
    void refreshControls();

    QButtonGroup *m_kerekites = nullptr;
    QButtonGroup *m_mennyisegEgysege = nullptr;
};

// The sheet with the page mask (1 the general page, 4 the invoicing pages), shown modally and
// freed; the modal result (1 OK, 2 Cancel). The main window passes 5, the issued invoices 4.
int ShowSzlaPropertySheet(QWidget *owner, int mask);
