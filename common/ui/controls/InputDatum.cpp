/*
 * Asks for a date range, or a single date, in a form that can be dragged by its surface. The two
 * pickers hold the range and m_FormType the mode. SetMode snaps the range to a week, month, year
 * or today, Step moves it by one unit of the mode, and both end in SetCaption, which derives the
 * shown text and the number in m_nResult. The InputDatumF functions fill the pickers, run the form
 * modally and write the dates back.
 */
#include "common/ui/controls/InputDatum.h"

#include "common/model/controls/ControlsSupport.h"
#include "ui_InputDatum.h"

#include <QActionGroup>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>

namespace {

QDate lastDayOfMonth(const QDate &d)
{
    return QDate(d.year(), d.month(), d.daysInMonth());
}

} // namespace

TfrmDatumInput::TfrmDatumInput(QObject *AOwner, int nType)
    : TfrmBase(AOwner, nType, 0)
{
    Ui::TfrmDatumInput::setupUi(this);

    // The range text and the title on a dark plate.
    QPalette dark = pnlID_TopClient->palette();
    dark.setColor(QPalette::Window, QColor(0, 0, 128));
    dark.setColor(QPalette::WindowText, Qt::white);
    pnlID_TopClient->setPalette(dark);
    dtpKezdodatum->setDate(QDate::currentDate());
    dtpVegdatum->setDate(QDate::currentDate());

    m_modes = new QActionGroup(this);
    m_modes->setExclusive(true);
    for (QAction *a : {aMa, aAltalanos, aHet, aHonap, aEv})
        m_modes->addAction(a);
    const std::pair<QToolButton *, QAction *> buttons[] = {
        {SpeedButton1, aElozo}, {SpeedButton2, aKovetkezo}, {sbMa, aMa}, {sbIdoszak, aAltalanos},
        {sbHet, aHet},          {sbHonap, aHonap},          {sbEv, aEv}, {sbOK, actOK},
        {sbKilep, actKilep}};
    // The buttons take their look, state and click from the actions, so an action checked in
    // SetMode also shows on its button.
    for (const auto &[button, action] : buttons)
        button->setDefaultAction(action);
    addAction(actKilep);

    // setChecked raises toggled but not triggered, so SetMode can check its action without calling
    // itself.
    connect(aMa, &QAction::triggered, this, [this] { SetMode(ModeMa); });
    connect(aAltalanos, &QAction::triggered, this, [this] { SetMode(ModeIdoszak); });
    connect(aHet, &QAction::triggered, this, [this] { SetMode(ModeHet); });
    connect(aHonap, &QAction::triggered, this, [this] { SetMode(ModeHonap); });
    connect(aEv, &QAction::triggered, this, [this] { SetMode(ModeEv); });
    connect(aElozo, &QAction::triggered, this, [this] { Step(-1); });
    connect(aKovetkezo, &QAction::triggered, this, [this] { Step(1); });
    connect(actOK, &QAction::triggered, this, [this] { SetModalResult(IDOK); });
    connect(actKilep, &QAction::triggered, this, [this] { SetModalResult(IDCANCEL); });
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

void TfrmDatumInput::SetMode(int mode)
{
    m_FormType = mode;
    // Indexed by the mode number, so the order here has to follow the mode constants.
    const QList<QAction *> actions{aAltalanos, aHet, aHonap, aEv, aMa};
    if (mode >= 0 && mode < actions.size())
        actions.at(mode)->setChecked(true);
    const bool free = mode == ModeIdoszak || mode == ModeMa;
    dtpKezdodatum->setEnabled(free);
    dtpVegdatum->setEnabled(free);
    // Read before the pickers change: the week, month and year are those around the start date,
    // and the old end date plays no part.
    const QDate start = dtpKezdodatum->date();
    switch (mode) {
    case ModeHet: {
        // dayOfWeek runs from Monday 1 to Sunday 7. For Wednesday 6 March 2024 it is 3, so the end
        // is 4 days on, Sunday 10 March, and the start 6 days before that, Monday 4 March.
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
    // Needed besides the dateChanged connections: they stay silent when the dates already fit, yet
    // the mode has changed.
    SetCaption();
}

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
        // addMonths keeps the day where it can, so 29 February 2024 becomes 29 March;
        // lastDayOfMonth then moves it to 31 March.
        dtpVegdatum->setDate(lastDayOfMonth(end.addMonths(direction)));
        break;
    case ModeEv:
        dtpKezdodatum->setDate(start.addYears(direction));
        dtpVegdatum->setDate(end.addYears(direction));
        break;
    default:
        // Both ends move by one day, so the length of the period stays the same.
        dtpKezdodatum->setDate(start.addDays(direction));
        dtpVegdatum->setDate(end.addDays(direction));
        break;
    }
    SetCaption();
}

void TfrmDatumInput::SetCaption()
{
    const QDate start = dtpKezdodatum->date();
    QString text;
    switch (m_FormType) {
    case ModeHet:
        // The ISO week of the start date, which near New Year can belong to the next year: Monday
        // 30 December 2024 gives 1.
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
        m_nResult = 0;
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

void TfrmDatumInput::SetOneDate()
{
    SetDialogForm();
    lblCaption->clear();
    // Hidden and not just cleared, because SetCaption still writes to the label when the start
    // date changes.
    lblCaption->hide();
    dtpVegdatum->hide();
    Label1->hide();
    Panel4->hide();
    Panel6->hide();
    pnlID_TopTop->hide();
    pnlID_TopClient->hide();
    Panel5->hide();
    adjustSize();
}

void TfrmDatumInput::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Where the window was gripped, measured from its corner. Pressed at (510, 320) with the
        // window at (500, 300) this is (10, 20), so a move to (610, 420) puts the window at (600,
        // 400).
        m_dragOffset = event->globalPosition().toPoint() - HostWindow()->frameGeometry().topLeft();
        event->accept();
        return;
    }
    TfrmBase::mousePressEvent(event);
}

void TfrmDatumInput::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        HostWindow()->move(event->globalPosition().toPoint() - m_dragOffset);
        event->accept();
        return;
    }
    m_dragging = false;
    TfrmBase::mouseMoveEvent(event);
}

// FormType and nData are only written, so the dialog does not open in a mode passed by the caller.
// An invalid start or end date opens as today.
int InputDatumF(QObject *pOwner, int nUser, const QString &frmcaption, const QString &labeltitle, QDateTime &Kezdodatum,
                QDateTime &Vegdatum, int &FormType, int &nData)
{
    FormPtr<TfrmDatumInput> form(CreateForm<TfrmDatumInput>(pOwner, nUser));
    form->SetBorderStyle(bsNone);
    form->lblCaption->setText(labeltitle);
    form->lbTitle->setText(labeltitle);
    const QDate today = QDate::currentDate();
    form->dtpKezdodatum->setDate(Kezdodatum.isValid() ? Kezdodatum.date() : today);
    form->dtpVegdatum->setDate(Vegdatum.isValid() ? Vegdatum.date() : today);
    form->setWindowTitle(frmcaption);
    // Setting today again over the constructor's today raises no dateChanged, so the caption is
    // refreshed by hand.
    form->SetCaption();
    const int result = form->ShowModal();
    // Written back after Cancel too, so the caller has to check the result first. The end gets
    // 23:59:59 so that a comparison up to it takes in the last day.
    Kezdodatum = QDateTime(form->dtpKezdodatum->date(), QTime(0, 0));
    Vegdatum = QDateTime(form->dtpVegdatum->date(), QTime(23, 59, 59));
    FormType = form->FormType();
    nData = form->FormType() != TfrmDatumInput::ModeIdoszak ? form->Result() : 0;
    return result;
}

int InputDatumF(QObject *pOwner, int nUser, const QString &frmcaption, const QString &labeltitle, QDateTime &Kezdodatum)
{
    FormPtr<TfrmDatumInput> form(CreateForm<TfrmDatumInput>(pOwner, nUser));
    form->SetOneDate();
    form->lbTitle->setText(labeltitle);
    form->dtpKezdodatum->setDate(Kezdodatum.isValid() ? Kezdodatum.date() : QDate::currentDate());
    form->setWindowTitle(frmcaption);
    const int result = form->ShowModal();
    // Also set after Cancel, so an invalid date passed in comes back as a valid one.
    Kezdodatum = QDateTime(form->dtpKezdodatum->date(), QTime(0, 0));
    return result;
}
