#include "common/controls/DateFromTo.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

TDateFromTo::TDateFromTo(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const auto picker = [this](const char *name) {
        auto *edit = new QDateEdit(QDate::currentDate(), this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
        connect(edit, &QDateEdit::dateChanged, this, &TDateFromTo::Change);
        return edit;
    };
    dtpStart = picker("dtpStart");
    lblSeparator = new QLabel(QStringLiteral(" - "), this);
    lblSeparator->setObjectName(QStringLiteral("lblSeparator"));
    dtpEnd = picker("dtpEnd");
    layout->addWidget(dtpStart);
    layout->addWidget(lblSeparator);
    layout->addWidget(dtpEnd);
    layout->addStretch(1);
}

QDate TDateFromTo::GetStartDate() const
{
    return dtpStart->date();
}

QDate TDateFromTo::GetEndDate() const
{
    return dtpEnd->date();
}

void TDateFromTo::SetStartDate(const QDate &date)
{
    dtpStart->setDate(date);
}

void TDateFromTo::SetEndDate(const QDate &date)
{
    dtpEnd->setDate(date);
}

void TDateFromTo::SetMonth(int month)
{
    if (month < 1 || month > 12)
        return;
    const QDate first(QDate::currentDate().year(), month, 1);
    {
        const QSignalBlocker a(dtpStart);
        const QSignalBlocker b(dtpEnd);
        dtpStart->setDate(first);
        dtpEnd->setDate(first.addMonths(1).addDays(-1));
    }
    Q_EMIT Change();
}
