/*
 * Asks for one value in a modal dialog with an editable or fixed combo box. ShowComboxsDlg builds
 * the form, runs it and copies the text out only on OK. The buttons, the keys and the event filter
 * all end in actOk or actMegse, so each way out goes through FinishDialog.
 */
#include "registry/ui/base/Comboxs.h"

#include "ui_Comboxs.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

TfrmComboxs::TfrmComboxs(QObject *AOwner, int nType, const QString &caption, int maxLength, const QStringList &items,
                         const QString &labelText)
    : TfrmBase(AOwner, nType, FormStyleModal),
      m_maxLength(maxLength)
{
    Ui::TfrmComboxs::setupUi(this);
    sbOk->setDefaultAction(actOk);
    sbMegse->setDefaultAction(actMegse);
    ActionList1->addAction(actOk);
    ActionList1->addAction(actMegse);
    connect(actOk, &QAction::triggered, this, [this] { FinishDialog(IDOK); });
    connect(actMegse, &QAction::triggered, this, [this] { FinishDialog(IDCANCEL); });

    setWindowTitle(caption);
    // Qt takes the letter after "&" as the Alt shortcut of the label's buddy: "Makró" becomes
    // "&Makró", reached with Alt+M.
    Label1->setText(QLatin1Char('&') + labelText);
    ComboBoxvalaszt->addItems(items);
    if (!items.isEmpty())
        ComboBoxvalaszt->setCurrentIndex(0);
    ComboBoxvalaszt->setToolTip(QStringLiteral("Adja meg az értéket (max %1 karakter)").arg(maxLength + 1));
    // In an editable box the keys go to the inner line edit, so both are watched; a fixed list has
    // no line edit.
    ComboBoxvalaszt->installEventFilter(this);
    if (ComboBoxvalaszt->lineEdit())
        ComboBoxvalaszt->lineEdit()->installEventFilter(this);
}

bool TfrmComboxs::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // While the list is dropped down, Esc is left to it and does not cancel the dialog.
        if (key->key() == Qt::Key_Escape && !ComboBoxvalaszt->view()->isVisible()) {
            actMegse->trigger();
            return true;
        }
        QLineEdit *edit = ComboBoxvalaszt->lineEdit();
        // Backspace, arrows and Ctrl or Alt shortcuts do not count as typing and pass through.
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint()
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (typed && edit && !edit->hasSelectedText() && edit->cursorPosition() >= m_maxLength)
            return true;
    }
    return TfrmBase::eventFilter(watched, event);
}

void TfrmComboxs::keyPressEvent(QKeyEvent *event)
{
    // Catches an Esc that comes from a control the event filter does not watch.
    if (event->key() == Qt::Key_Escape) {
        actMegse->trigger();
        return;
    }
    TfrmBase::keyPressEvent(event);
}

int ShowComboxsDlg(QObject *owner, int nType, const QString &caption, int maxLength, QString &Value,
                   const QStringList &items, const QString &labelText)
{
    FormPtr<TfrmComboxs> form(CreateForm<TfrmComboxs>(owner, nType, caption, maxLength, items, labelText));
    form->SetDialogForm();
    const int result = form->ShowModal();
    // On cancel the caller's Value stays unchanged.
    if (result == IDOK)
        Value = form->ComboBoxvalaszt->currentText();
    return result;
}
