#pragma once
// TDBYMDate: the year-month control bound to a date field. It shows the field's month
// (today while the field is Null, with the null check box, when shown, unchecked) and
// writes the chosen date (CurrentDate) back; with the null check box unchecked it empties
// the field. Dates before 1753-01-01 are not accepted: leaving the control sets that day.

#include "common/ui/controls/YMDate.h"
#include "platform/ui/DBControls.h"

class TDBYMDate : public DataControl<TYMDate> {
    Q_OBJECT
public:
    explicit TDBYMDate(QWidget *parent = nullptr);

    // The link's own read-only switch.
    bool ReadOnly() const { return m_link->readOnly(); }
    void SetReadOnly(bool on) { m_link->setReadOnly(on); }
    double Version() const { return m_dVersion; }
    // Empties the bound field.
    void Clear();
    void updateData() override;

protected:
    void NullClick() override;
    void DoExit() override;

private:
    void load();
    void DoChange();
    void writeCurrent(bool userChange);

    double m_dVersion = 1.2;
    bool m_exiting = false;
};
