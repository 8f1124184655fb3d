#include "common/ui/controls/DBYMDate.h"

#include <QCheckBox>

TDBYMDate::TDBYMDate(QWidget *parent)
    : DataControl<TYMDate>(parent)
{
    m_dMinDate = QDate(1753, 1, 1);
    m_link->onDataChange = [this] { load(); };
    m_link->onReadOnlyChange = [this](bool ro) { TYMDate::SetReadOnly(ro); };
    connect(this, &TYMDate::changed, this, [this] { DoChange(); });
    m_link->reload();
}

void TDBYMDate::load()
{
    Field *f = field();
    if (!f || f->isNull())
        SetCurrentDate(QDate::currentDate());
    else
        SetCurrentDate(f->asDate());
    if (NullCtrlVisible() && f)
        SetNullCtrlChecked(!f->isNull());
}

void TDBYMDate::writeCurrent(bool userChange)
{
    Field *f = field();
    if (!f)
        return;
    if (userChange && !m_link->isEditing() && !m_link->edit())
        return;
    QVariant value;
    if (NullCtrlChecked()) {
        const QDate d = CurrentDate();
        if (d < m_dMinDate)
            return;
        value = f->kind() == FieldKind::Date ? QVariant(d) : QVariant(QDateTime(d, QTime(0, 0)));
    }
    // Errors of this step are not shown: the control keeps its value until it is left.
    m_link->write(value, userChange, true);
}

void TDBYMDate::DoChange()
{
    if (m_link->isLoading() || !field())
        return;
    // A change of the user edits the record; one made by code only writes while editing.
    writeCurrent(m_exiting || isFocusedInWindow(this));
}

void TDBYMDate::updateData()
{
    if (field() && m_link->isEditing())
        writeCurrent(false);
}

void TDBYMDate::NullClick()
{
    TYMDate::NullClick();
    if (field() && m_link->edit())
        writeCurrent(false);
}

void TDBYMDate::DoExit()
{
    // The day set by the leave rule is the user's change.
    m_exiting = true;
    TYMDate::DoExit();
    m_exiting = false;
}

void TDBYMDate::Clear()
{
    if (field() && m_link->edit())
        m_link->write(QVariant(), false);
}
