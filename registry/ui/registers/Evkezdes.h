#pragma once
// TFrmEvkezdes "Évkezdés": the year records (IktEvek) whose serials and masks form a year's
// registration numbers and texts. Inserting and modifying need right 11054; a record is never
// deleted here. A new record proposes the year of today's date (not the processing date), the
// default masks and the first document-handling type by name, whose registration number mask
// it copies; the same year twice is refused. "Önkormányzati" switches the archive item mask
// between the two defaults. Each mask's "..." inserts a chosen macro at the caret. A closed
// year's record is browsed only; once the year has a registered case its numbering (number
// mask, handling type, first sub-number, "Első alszám letakarása") is fixed too, since the
// numbers are formed from it whenever they are read. The rules are EvkezdesService's.

#include "common/ui/lists/BaseZimra.h"

#include <QDate>
#include "platform/ui/DesignerForm.h"
#include "ui_Evkezdes.h"

class DBEdit;
class QToolButton;

class TFrmEvkezdes : public TfrmBaseZimra, public DesignerForm<Ui::TFrmEvkezdes> {
    Q_OBJECT
public:
    TFrmEvkezdes(QObject *AOwner, int nUser, int nType, int nFormStyle);

    static constexpr int EvkezdesJog = 11054;

    // Today's date, whose year a new record proposes (tests set it).
    QDate Ma;
    // Right 11054.
    bool Jog = false;
    // The current record's year is closed; it has a registered case.
    bool EvLezart = false;
    bool SzamkepzesZarolva = false;

    // The "..." of a mask column: the macro dialog, then the macro at the edit's caret.
    void MakroBeszuras(const QString &oszlop);
    // The edit and the "..." button of a mask column.
    DBEdit *MaszkEdit(const QString &oszlop) const;
    QToolButton *MakroGomb(const QString &oszlop) const;

    // --- design ---
    // The same on the page of the unique identifier mask.
    Dataset *quIratkezeles = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void showEvent(QShowEvent *event) override;
    void ListAfterOpen(ListPane &pane) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListBeforeInsert(ListPane &pane) override;
    void ListNewRecord(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;
    void ListDataChange(ListPane &pane, Field *field) override;

private:
    struct Maszk {
        QString oszlop;
        DBEdit *edit;
        QToolButton *gomb;
    };
    // The closed year and the fixed numbering of the current record, and the rights they leave.
    void evAllapot();
    // The controls' states for the dataset's state.
    void vezerlokAllapota();

    QList<Maszk> m_maszkok;
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TFrmEvkezdes *ShowEvkezdesFrm(QObject *pOwner, int nUser, bool bOneFrm);
