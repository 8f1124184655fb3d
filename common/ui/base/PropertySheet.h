#pragma once
// TfrmPropertySheet: the general settings sheet ("Beállítások") every program shares, a
// TfrmPSBase whose general page "Alkalmazás" edits the per-user settings of the program's key:
//
//   "Settings"/"Aktiv szin van", "Aktiv szin"   focus highlight and its colour (TfrmBase reads them)
//   "Settings"/"Exception"                       error messages go to the error log (main window)
//   "Settings"/"ShowModifyUser"                  the last modifier of a record (TfrmDBBase)
//   "Settings"/"SaveVisible", "NameList"         the login dialog's save box and name list
//   "Settings"/"MasterGridColor", "DetailGridColor"  colours of the main and detail lists
//   "Classes\<sheet class>"/"Colors1".."Colors3" the custom colours of the three colour dialogs
//
// Colours are stored in the original's integer form (0x00BBGGRR); the custom colours as the
// colour dialog's list "ColorA=F0CAA6,ColorB=FFFFFF,...". Only a mask with bit 1 reads and
// writes the general values; "Colors1" is read and written whatever the mask.
//
// A program's own sheet derives from this one, adds its pages (bits 2 and 4) and extends
// SerializeRegIniFile, calling the inherited one first.

#include "common/ui/base/PSBase.h"

#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QLineEdit>
#include "platform/ui/DesignerForm.h"
#include "ui_PropertySheet.h"

class QLabel;
class QSlider;

class TfrmPropertySheet : public TfrmPSBase, public DesignerForm<Ui::TfrmPropertySheet> {
    Q_OBJECT
public:
    TfrmPropertySheet(QObject *AOwner, int PSType);

    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;

    // The colour shown by a colour box.
    static QColor BoxColor(const QLineEdit *box);
    static void SetBoxColor(QLineEdit *box, const QColor &color);

    // The custom colours of the highlight, main-list and detail-list colour dialogs.
    QString Colors1;
    QString Colors2;
    QString Colors3;

    void chbHLColorClick();
    void aAktivColorExecute();
    void aMasterColorExecute();
    void aDetailColorExecute();

protected:
    void FormCreate(QObject *Sender) override;
    // Opens the colour dialog showing current with the custom colours of the list; on OK gives
    // the chosen colour and takes the dialog's custom colours into the list.
    bool ExecuteColorDialog(const QString &name, const QColor &current, QString &customColors, QColor &chosen);

private:
    void PageControl1Change();
};

// The general settings sheet with the type mask, shown modally; the modal result (1 OK,
// 2 Cancel). The main window calls it with mask 1.
int ShowPropertySheet(QWidget *owner, int mask);

// A command time-out track bar of the program sheets: 10 to 300 seconds moved in steps of ten,
// its value shown in label as "<n> mp" (also right away).
void BindTimeoutTrackBar(QSlider *bar, QLabel *label);

// The custom colours of a colour dialog as stored: "ColorA=F0CAA6,...,ColorP=FFFFFF" (sixteen
// entries in the original's colour form), and back; a slot missing from the text is white.
QString CustomColorsText(const QList<QColor> &colors);
QList<QColor> CustomColorsFromText(const QString &text);
