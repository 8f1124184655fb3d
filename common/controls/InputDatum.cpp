/*
 * Asks for a date range, or for one date, in a borderless or simplified modal form. The mode
 * buttons go to SetMode, which fits both pickers to a week, month, year or today, and the arrow
 * buttons go to Step, which moves the range by one such unit. Each picker change leads to
 * SetCaption, which derives both the caption and the result number from the mode and the start
 * date. The InputDatumF functions fill the pickers, run the form and copy the dates back to the
 * caller.
 */
#include "common/controls/InputDatum.h"

#include "common/controls/ControlsSupport.h"

#include <QActionGroup>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QFrame *panel(const QString &name, QWidget *parent)
{
    auto *p = new QFrame(parent);
    p->setObjectName(name);
    return p;
}

QToolButton *actionButton(const QString &name, QAction *action, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The range limits what can be typed or set: Qt moves a date outside it to the nearest limit.
QDateEdit *datePicker(const QString &name, QWidget *parent)
{
    auto *d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(name);
    d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    d->setCalendarPopup(true);
    d->setDateRange(QDate(1753, 1, 1), QDate(9999, 12, 31));
    return d;
}

// For 2024-02-10 this gives 2024-02-29.
QDate lastDayOfMonth(const QDate &d)
{
    return QDate(d.year(), d.month(), d.daysInMonth());
}

} // namespace

// nType goes to the base class and does not choose a mode; the mode is kept in m_FormType. Both
// pickers start at today.
TfrmDatumInput::TfrmDatumInput(QObject *AOwner, int nType)
    : TfrmBase(AOwner, nType, 0)
{
    setWindowTitle(QStringLiteral("Időszak"));

    aMa = new QAction(QStringLiteral("Ma"), this);
    aAltalanos = new QAction(QStringLiteral("Időszak"), this);
    aHet = new QAction(QStringLiteral("Hét"), this);
    aHonap = new QAction(QStringLiteral("Hónap"), this);
    aEv = new QAction(QStringLiteral("Év"), this);
    aElozo = new QAction(QStringLiteral("<"), this);
    aKovetkezo = new QAction(QStringLiteral(">"), this);
    actOK = new QAction(QStringLiteral("OK"), this);
    actKilep = new QAction(QStringLiteral("Mégsem"), this);
    actKilep->setShortcut(QKeySequence(Qt::Key_Escape));
    for (auto [action, name] : {std::pair{aMa, "aMa"},
                                {aAltalanos, "aAltalanos"},
                                {aHet, "aHet"},
                                {aHonap, "aHonap"},
                                {aEv, "aEv"},
                                {aElozo, "aElozo"},
                                {aKovetkezo, "aKovetkezo"},
                                {actOK, "actOK"},
                                {actKilep, "actKilep"}})
        action->setObjectName(QString::fromLatin1(name));

    // The range text and the title on a dark plate.
    pnlID_TopClient = panel(QStringLiteral("pnlID_TopClient"), this);
    // Without this the panel would not paint its Window colour, and the white text would lose its
    // dark background.
    pnlID_TopClient->setAutoFillBackground(true);
    QPalette dark = pnlID_TopClient->palette();
    dark.setColor(QPalette::Window, QColor(0, 0, 128));
    dark.setColor(QPalette::WindowText, Qt::white);
    pnlID_TopClient->setPalette(dark);
    pnlID_TopTop = panel(QStringLiteral("pnlID_TopTop"), pnlID_TopClient);
    lbTitle = new QLabel(pnlID_TopTop);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    lbTitle->setAlignment(Qt::AlignCenter);
    QFont bold = lbTitle->font();
    bold.setBold(true);
    lbTitle->setFont(bold);
    lblCaption = new QLabel(pnlID_TopTop);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setAlignment(Qt::AlignCenter);
    auto *topTop = new QVBoxLayout(pnlID_TopTop);
    topTop->addWidget(lbTitle);
    topTop->addWidget(lblCaption);
    auto *topClient = new QVBoxLayout(pnlID_TopClient);
    topClient->addWidget(pnlID_TopTop);

    // The pickers between the previous and next steps.
    Panel3 = panel(QStringLiteral("Panel3"), this);
    Panel4 = panel(QStringLiteral("Panel4"), Panel3);
    SpeedButton1 = actionButton(QStringLiteral("SpeedButton1"), aElozo, Panel4);
    (new QHBoxLayout(Panel4))->addWidget(SpeedButton1);
    Panel4->layout()->setContentsMargins(0, 0, 0, 0);
    dtpKezdodatum = datePicker(QStringLiteral("dtpKezdodatum"), Panel3);
    Label1 = new QLabel(QStringLiteral("-"), Panel3);
    Label1->setObjectName(QStringLiteral("Label1"));
    dtpVegdatum = datePicker(QStringLiteral("dtpVegdatum"), Panel3);
    Panel6 = panel(QStringLiteral("Panel6"), Panel3);
    SpeedButton2 = actionButton(QStringLiteral("SpeedButton2"), aKovetkezo, Panel6);
    (new QHBoxLayout(Panel6))->addWidget(SpeedButton2);
    Panel6->layout()->setContentsMargins(0, 0, 0, 0);
    auto *pickers = new QHBoxLayout(Panel3);
    pickers->addWidget(Panel4);
    pickers->addStretch();
    pickers->addWidget(dtpKezdodatum);
    pickers->addWidget(Label1);
    pickers->addWidget(dtpVegdatum);
    pickers->addStretch();
    pickers->addWidget(Panel6);

    // The modes.
    Panel5 = panel(QStringLiteral("Panel5"), this);
    m_modes = new QActionGroup(this);
    // Exclusive, so checking one mode unchecks the previous one.
    m_modes->setExclusive(true);
    for (QAction *a : {aMa, aAltalanos, aHet, aHonap, aEv}) {
        a->setCheckable(true);
        m_modes->addAction(a);
    }
    aAltalanos->setChecked(true);
    sbMa = actionButton(QStringLiteral("sbMa"), aMa, Panel5);
    sbIdoszak = actionButton(QStringLiteral("sbIdoszak"), aAltalanos, Panel5);
    sbHet = actionButton(QStringLiteral("sbHet"), aHet, Panel5);
    sbHonap = actionButton(QStringLiteral("sbHonap"), aHonap, Panel5);
    sbEv = actionButton(QStringLiteral("sbEv"), aEv, Panel5);
    auto *modes = new QHBoxLayout(Panel5);
    for (QToolButton *b : {sbMa, sbIdoszak, sbHet, sbHonap, sbEv})
        modes->addWidget(b);
    RB_A3 = new QRadioButton(QStringLiteral("A3"), Panel5);
    RB_A3->setObjectName(QStringLiteral("RB_A3"));
    RB_A3->hide();
    RB_A4 = new QRadioButton(QStringLiteral("A4"), Panel5);
    RB_A4->setObjectName(QStringLiteral("RB_A4"));
    RB_A4->setChecked(true);
    RB_A4->hide();

    // OK and Cancel.
    Panel2 = panel(QStringLiteral("Panel2"), this);
    sbOK = actionButton(QStringLiteral("sbOK"), actOK, Panel2);
    sbKilep = actionButton(QStringLiteral("sbKilep"), actKilep, Panel2);
    auto *bottom = new QHBoxLayout(Panel2);
    bottom->addStretch();
    bottom->addWidget(sbOK);
    bottom->addWidget(sbKilep);
    // Adding the action to the form as well ties its Escape shortcut to the form and not just to
    // the button.
    addAction(actKilep);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(pnlID_TopClient);
    layout->addWidget(Panel3);
    layout->addWidget(Panel5);
    layout->addWidget(Panel2);

    // The modes listen to triggered, which a click sends but setChecked does not. SetMode can
    // therefore check the button itself without being called again.
    connect(aMa, &QAction::triggered, this, [this] { SetMode(ModeMa); });
    connect(aAltalanos, &QAction::triggered, this, [this] { SetMode(ModeIdoszak); });
    connect(aHet, &QAction::triggered, this, [this] { SetMode(ModeHet); });
    connect(aHonap, &QAction::triggered, this, [this] { SetMode(ModeHonap); });
    connect(aEv, &QAction::triggered, this, [this] { SetMode(ModeEv); });
    connect(aElozo, &QAction::triggered, this, [this] { Step(-1); });
    connect(aKovetkezo, &QAction::triggered, this, [this] { Step(1); });
    connect(actOK, &QAction::triggered, this, [this] { SetModalResult(IDOK); });
    connect(actKilep, &QAction::triggered, this, [this] { SetModalResult(IDCANCEL); });
    // SetMode and Step change the pickers one after the other, so SetCaption can run in between
    // with only one new date. Their own call at the end settles the caption, and is also needed
    // when no date changed.
    connect(dtpKezdodatum, &QDateEdit::dateChanged, this, [this] { SetCaption(); });
    connect(dtpVegdatum, &QDateEdit::dateChanged, this, [this] { SetCaption(); });
}

void TfrmDatumInput::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    m_FormType = ModeIdoszak;
    aAltalanos->setChecked(true);
    SetCaption();
}

// Makes the given mode current, checks its button and fits the range to it, starting from the date
// in the start picker. The free range leaves both dates as they are.
void TfrmDatumInput::SetMode(int mode)
{
    m_FormType = mode;
    // The mode number is the index into this list, so the order must follow the values of the mode
    // constants.
    const QList<QAction *> actions{aAltalanos, aHet, aHonap, aEv, aMa};
    if (mode >= 0 && mode < actions.size())
        actions.at(mode)->setChecked(true);
    // Week, month and year ranges are computed, so the user may not edit their ends; in the other
    // two modes both pickers stay open.
    const bool free = mode == ModeIdoszak || mode == ModeMa;
    dtpKezdodatum->setEnabled(free);
    dtpVegdatum->setEnabled(free);
    // Taken before the pickers are changed, so that both ends are computed from the same original
    // date.
    const QDate start = dtpKezdodatum->date();
    switch (mode) {
    case ModeHet: {
        // Qt counts Monday as 1 and Sunday as 7. For Wednesday 2024-05-15 the end is 4 days later,
        // Sunday the 19th, and the start 6 days before that, Monday the 13th.
        const QDate end = start.addDays(7 - start.dayOfWeek());
        dtpVegdatum->setDate(end);
        dtpKezdodatum->setDate(end.addDays(-6));
        break;
    }
    case ModeHonap:
        dtpKezdodatum->setDate(QDate(start.year(), start.month(), 1));
        dtpVegdatum->setDate(lastDayOfMonth(start));
        break;
    case ModeEv:
        dtpKezdodatum->setDate(QDate(start.year(), 1, 1));
        dtpVegdatum->setDate(QDate(start.year(), 12, 31));
        break;
    case ModeMa:
        dtpKezdodatum->setDate(QDate::currentDate());
        dtpVegdatum->setDate(QDate::currentDate());
        break;
    default: break;
    }
    SetCaption();
}

// Moves the range back (-1) or forward (1) by one unit of the current mode. It relies on SetMode
// having aligned the range: the first of a month or year stays a first after the move.
void TfrmDatumInput::Step(int direction)
{
    const QDate start = dtpKezdodatum->date();
    const QDate end = dtpVegdatum->date();
    switch (m_FormType) {
    case ModeHet:
        dtpKezdodatum->setDate(start.addDays(7 * direction));
        dtpVegdatum->setDate(end.addDays(7 * direction));
        break;
    case ModeHonap:
        dtpKezdodatum->setDate(start.addMonths(direction));
        // addMonths keeps the day number where it can, so the end must be pushed to the month's
        // last day again: from 2024-02-29 it gives 03-29, which becomes 03-31.
        dtpVegdatum->setDate(lastDayOfMonth(end.addMonths(direction)));
        break;
    case ModeEv:
        dtpKezdodatum->setDate(start.addYears(direction));
        dtpVegdatum->setDate(end.addYears(direction));
        break;
    default:
        // The free range and the today mode move by one day at both ends, keeping the length of
        // the range.
        dtpKezdodatum->setDate(start.addDays(direction));
        dtpVegdatum->setDate(end.addDays(direction));
        break;
    }
    SetCaption();
}

// Sets m_nResult as well as the caption, so it must run after each change of mode or date.
// InputDatumF hands this number to its caller as nData.
void TfrmDatumInput::SetCaption()
{
    const QDate start = dtpKezdodatum->date();
    QString text;
    switch (m_FormType) {
    case ModeHet:
        // This is the ISO week number, and its year is not kept: the week starting on Monday
        // 2024-12-30 gives 1, as it belongs to 2025.
        m_nResult = start.weekNumber();
        text = QString::number(m_nResult) + QStringLiteral(". hét");
        break;
    case ModeHonap:
        m_nResult = start.month();
        text = controls_detail::hungarianMonthNameCapital(m_nResult);
        break;
    case ModeEv:
        m_nResult = start.year();
        text = QString::number(m_nResult);
        break;
    case ModeMa:
        // A single day has no number of its own, so the result is 0, as for the free range.
        m_nResult = 0;
        // The pattern is converted by qtDateTimeFormat, where mmmm means the full month name:
        // 2024-05-05 reads 2024 május 05.
        text = controls_detail::formatDateTime(QDateTime(start, QTime(0, 0)), QStringLiteral("yyyy mmmm dd."));
        break;
    default:
        m_nResult = 0;
        text = QStringLiteral("Időszak: ") + start.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ")
            + dtpVegdatum->date().toString(QStringLiteral("yyyy.MM.dd"));
        break;
    }
    lblCaption->setText(text);
}

// Reduces the form to the start picker with OK and Cancel. With the mode buttons hidden the user
// cannot leave the free mode, so that picker stays editable.
void TfrmDatumInput::SetOneDate()
{
    SetDialogForm();
    lblCaption->clear();
    lblCaption->hide();
    dtpVegdatum->hide();
    Label1->hide();
    Panel4->hide();
    Panel6->hide();
    pnlID_TopTop->hide();
    pnlID_TopClient->hide();
    Panel5->hide();
    // Shrinks the form to the widgets that are still visible.
    adjustSize();
}

void TfrmDatumInput::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Keeps the distance from the window's corner to the cursor, so the form can be dragged by
        // its surface when it has no border. With the cursor at 500,300 and the window at 400,250
        // it is 100,50; moving the cursor to 520,310 puts the window at 420,260.
        m_dragOffset = event->globalPosition().toPoint() - HostWindow()->frameGeometry().topLeft();
        event->accept();
        return;
    }
    TfrmBase::mousePressEvent(event);
}

void TfrmDatumInput::mouseMoveEvent(QMouseEvent *event)
{
    // The button state is tested on each move, because the release is not handled here: the first
    // move without the left button ends the drag.
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        HostWindow()->move(event->globalPosition().toPoint() - m_dragOffset);
        event->accept();
        return;
    }
    m_dragging = false;
    TfrmBase::mouseMoveEvent(event);
}

// Runs the form for a range and returns its result code. The dates, FormType and nData are written
// back after a cancel too, so the caller has to check the result before using them.
int InputDatumF(QObject *pOwner, int nUser, const QString &frmcaption, const QString &labeltitle, QDateTime &Kezdodatum,
                QDateTime &Vegdatum, int &FormType, int &nData)
{
    FormPtr<TfrmDatumInput> form(CreateForm<TfrmDatumInput>(pOwner, nUser));
    form->SetBorderStyle(bsNone);
    form->lblCaption->setText(labeltitle);
    form->lbTitle->setText(labeltitle);
    const QDate today = QDate::currentDate();
    // An invalid date from the caller is replaced by today.
    form->dtpKezdodatum->setDate(Kezdodatum.isValid() ? Kezdodatum.date() : today);
    form->dtpVegdatum->setDate(Vegdatum.isValid() ? Vegdatum.date() : today);
    form->setWindowTitle(frmcaption);
    form->SetCaption();
    const int result = form->ShowModal();
    Kezdodatum = QDateTime(form->dtpKezdodatum->date(), QTime(0, 0));
    // The end is set to the last second of its day and the start to midnight, so the range covers
    // both days in full.
    Vegdatum = QDateTime(form->dtpVegdatum->date(), QTime(23, 59, 59));
    FormType = form->FormType();
    // The number depends on the mode: week, month or year, otherwise 0. It has a meaning only
    // together with FormType.
    nData = form->FormType() != TfrmDatumInput::ModeIdoszak ? form->Result() : 0;
    return result;
}

// The same dialog for one date. Any time of day in Kezdodatum is lost: it comes back as midnight
// of the shown date, whichever button closed the form.
int InputDatumF(QObject *pOwner, int nUser, const QString &frmcaption, const QString &labeltitle, QDateTime &Kezdodatum)
{
    FormPtr<TfrmDatumInput> form(CreateForm<TfrmDatumInput>(pOwner, nUser));
    form->SetOneDate();
    form->lbTitle->setText(labeltitle);
    form->dtpKezdodatum->setDate(Kezdodatum.isValid() ? Kezdodatum.date() : QDate::currentDate());
    form->setWindowTitle(frmcaption);
    const int result = form->ShowModal();
    Kezdodatum = QDateTime(form->dtpKezdodatum->date(), QTime(0, 0));
    return result;
}
