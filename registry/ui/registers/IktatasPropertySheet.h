#pragma once
// TfrmIktatasPropertySheet "Tulajdonságok" (right 11905): the registry's settings sheet, the
// general sheet with three pages of its own ("Iktatás beállításai", "Főszámos iktatás
// beállítása", "Speciális") and three groups on the general page. Every value lives in the
// program's key, section "Settings"; OK writes them all and Cancel none (no apply button).
//
// Beside the values the sheet carries "Iktató adatbázis ürítése": F9 on either A3 box shows it
// to holders of right 11053. It asks twice, takes the year from the processing-date dialog, asks
// for "IGEN" and runs Delete_Iktato for the year (one transaction, one audit row).

#include "common/ui/base/PropertySheet.h"
#include "platform/ui/DesignerForm.h"
#include "ui_IktatasPropertySheet.h"

class TfrmIktatasPropertySheet : public TfrmPropertySheet, public DesignerForm<Ui::TfrmIktatasPropertySheet> {
    Q_OBJECT
public:
    // The user the sheet works for (the template chooser, the rights).
    TfrmIktatasPropertySheet(QObject *AOwner, int PSType, int nUser);

    static constexpr int UritesJog = 11053;

    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

    // A check box of the registry's pages and its value's name and default.
    struct Kapcsolo {
        const char *ertek;
        bool alap;
        QCheckBox *TfrmIktatasPropertySheet::*doboz;
    };
    static const QList<Kapcsolo> &Kapcsolok();

    // The control dependencies of the print boxes and the location boxes.
    void Fuggosegek();
    // A location box clicked: its combos follow it and lose their choice.
    void HelyKattintas(QCheckBox *doboz);
    // "Alszám tárgyának a megnevezése" chosen.
    void AlszamtargyValasztas();
    // The "..." of the default cover sheet: the template chooser of group 3.
    void EloadoivValasztas();
    // "Iktató adatbázis ürítése".
    void actIktatasUritExecute();

    int UserID() const { return m_nUser; }
    // The stored default cover sheet (0: none).
    int Eloadoiv = 0;
    // The custom colours of the sent-letter colour dialog.
    QString Levelelkuldesiszin;

    // --- design: the general page's groups ---
    QCheckBox *cbKilepesMegerosit = nullptr;
    QLineEdit *ebLevelelkuldesiszin = nullptr;
    QToolButton *btnLevelelkuldesiszin = nullptr;
    QCheckBox *cbAdatokviewlogolas = nullptr;
    // --- "Iktatás beállításai" ---
    // --- "Főszámos iktatás beállítása" ---
    // --- "Speciális" ---

protected:
    void FormCreate(QObject *Sender) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void helyekBetoltese();
    void eloadoivNev();
    void konyvtarValasztas(QLineEdit *edit, const QString &cim);
    void levelSzin();

    int m_nUser = 0;
};

// Creates the sheet for the mask and user, shows it modally and frees it; the modal result.
int ShowIktatasPropertySheet(QWidget *owner, int mask, int nUser);
