/*
 * Offers a bounded year choice in an editable combo box. Feltolt sets the bounds and the list;
 * after that each change of the text runs Valaszt, which lets konyvEvValasztas decide whether to
 * replace the text and whether to emit evValasztva. The event filter on the inner line edit drops
 * unwanted keys before they change the text.
 */
#include "registry/ui/base/KonyvEvSor.h"

#include "registry/model/archive/KolcsonzesService.h"
#include "ui_KonyvEvSor.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>

TKonyvEvSor::TKonyvEvSor(QWidget *plMasterTopGrid)
    : QWidget(plMasterTopGrid)
{
    Ui::TKonyvEvSor::setupUi(this);
    if (auto *top = qobject_cast<QBoxLayout *>(plMasterTopGrid->layout()))
        top->insertWidget(0, this);
    cbEv->lineEdit()->installEventFilter(this);
    connect(cbEv, &QComboBox::editTextChanged, this, [this] { Valaszt(); });
}

void TKonyvEvSor::Feltolt(int elsoEv, int iktatasEve)
{
    m_elsoEv = elsoEv;
    m_iktatasEve = iktatasEve;
    // Clearing and refilling change the edit text, which would otherwise run Valaszt on a
    // half-built list.
    const QSignalBlocker block(cbEv);
    cbEv->clear();
    for (int ev = iktatasEve; ev >= elsoEv; --ev)
        cbEv->addItem(QString::number(ev), ev);
    cbEv->setCurrentIndex(0);
}

int TKonyvEvSor::Ev() const
{
    // Empty or non-numeric text gives 0.
    return cbEv->currentText().trimmed().toInt();
}

void TKonyvEvSor::Valaszt()
{
    if (m_valtas)
        return;
    // The text replaced below and whatever the window does with the year tell no second change.
    const QScopedValueRollback<bool> guard(m_valtas, true);
    const KonyvEvValasztas v = konyvEvValasztas(cbEv->currentText(), m_iktatasEve, m_elsoEv);
    if (v.csere)
        cbEv->setEditText(QString::number(v.ev));
    if (!v.megall)
        Q_EMIT evValasztva(v.ev);
}

bool TKonyvEvSor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cbEv->lineEdit() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString t = key->text();
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Arrow keys carry no text and Backspace carries a control character, so both must pass or
        // the box could not be edited.
        const bool vezerlo = t.isEmpty() || t.at(0).isNull() || t.at(0).category() == QChar::Other_Control;
        // Digits and control keys only; Enter is swallowed too.
        if (enter || (!vezerlo && !(t.size() == 1 && t.at(0).isDigit())))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
