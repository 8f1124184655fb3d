/*
 * Asks for a period with two TYMDate controls in a modal dialog. The caller runs it, checks for
 * IDOK and then reads GetFrom and GetTo; these return the controls' current dates after a cancel
 * too.
 */
#include "common/controls/Idoszak.h"

#include "common/controls/YMDate.h"
#include "common/lib/CommFunc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFIdoszak::TFIdoszak(QWidget *AOwner, const QString &info)
    : QDialog(AOwner)
{
    setObjectName(QStringLiteral("FIdoszak"));
    Label1 = new QLabel(info, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DBYMDate1 = new TYMDate(this);
    DBYMDate1->setObjectName(QStringLiteral("DBYMDate1"));
    Label2 = new QLabel(QStringLiteral("_"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DBYMDate2 = new TYMDate(this);
    DBYMDate2->setObjectName(QStringLiteral("DBYMDate2"));
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Mégsem"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    const int year = QDate::currentDate().year();
    for (TYMDate *c : {DBYMDate1, DBYMDate2}) {
        c->SetCanFirstDay(true);
        c->SetMonthButtonVisible(true);
    }
    // The period starts as the whole current year by month: in 2024 the controls get 2024-01-01
    // and 2024-12-01. The second date is the first day of December, not the end of the year.
    DBYMDate1->SetCurrentDate(QDate(year, 1, 1));
    DBYMDate2->SetCurrentDate(QDate(year, 12, 1));

    auto *months = new QHBoxLayout;
    months->addWidget(DBYMDate1);
    months->addWidget(Label2);
    months->addWidget(DBYMDate2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(months);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, [this] { done(IDOK); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
}

// QDialog calls this for Escape and for closing the window, so these give the same IDCANCEL as
// Button2.
void TFIdoszak::reject()
{
    done(IDCANCEL);
}

QDate TFIdoszak::GetFrom() const
{
    return DBYMDate1->CurrentDate();
}

QDate TFIdoszak::GetTo() const
{
    return DBYMDate2->CurrentDate();
}
