/*
 * Edits a longer text in a modal dialog and can load it from, or save it to, a UTF-8 text file.
 * ShowMemoEdit fills the memo, runs the dialog and copies the text back only after an accepted
 * close. Whether OK is enabled decides if the dialog can be accepted, and both the button and F12
 * check it. File names come through one chooser slot shared by all instances; a function placed
 * there takes over from the built-in file dialogs.
 */
#include "common/ui/output/MemoEdit.h"

#include "common/ui/base/SaveFileDialog.h"
#include "common/model/lib/CommFunc.h"
#include "ui_MemoEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStyle>
#include <QToolButton>

namespace {

const QString kFilter = QStringLiteral("Szöveges dokumentum (*.txt);;Minden fájl (*)");

TFRM_MemoEdit::FileChooser &chooserSlot()
{
    // A local static is built on first use; an empty function in it means that the built-in
    // dialogs are used.
    static TFRM_MemoEdit::FileChooser chooser;
    return chooser;
}

QString chooseTextFile(QWidget *parent, bool save)
{
    if (chooserSlot())
        return chooserSlot()(parent, save);
    if (save) {
        int kind = 1;
        return ChooseSaveFile(parent, QString(), kFilter, &kind);
    }
    QFileDialog dialog(parent);
    dialog.setNameFilter(kFilter);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.selectFile(QString());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

TFRM_MemoEdit::FileChooser TFRM_MemoEdit::setFileChooser(FileChooser chooser)
{
    // The old chooser is moved out before the new one goes in, so a caller can restore it by
    // passing the returned value back.
    FileChooser previous = std::move(chooserSlot());
    chooserSlot() = std::move(chooser);
    return previous;
}

TFRM_MemoEdit::TFRM_MemoEdit(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    Ui::TFRM_MemoEdit::setupUi(this);

    connect(BtnOK, &QToolButton::clicked, this, [this] {
        if (BtnOK->isEnabled())
            accept();
    });
    connect(BtnCancel, &QToolButton::clicked, this, &QDialog::reject);
    connect(BtnSave, &QToolButton::clicked, this, &TFRM_MemoEdit::BtnSaveClick);
    connect(BtnOpen, &QToolButton::clicked, this, &TFRM_MemoEdit::BtnOpenClick);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TFRM_MemoEdit::MemoChange);
    connect(cbWordWrap, &QCheckBox::toggled, this, &TFRM_MemoEdit::WordWrapClick);
    // textChanged was connected only after setupUi, so the buttons are set once by hand for the
    // starting text.
    MemoChange();
}

void TFRM_MemoEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12) {
        if (BtnOK->isEnabled())
            accept();
        // F12 ends here even when OK is disabled; it is not passed on to QDialog.
        return;
    }
    QDialog::keyPressEvent(event); // Esc rejects
}

void TFRM_MemoEdit::MemoChange()
{
    const bool any = !Memo1->toPlainText().isEmpty();
    BtnSave->setEnabled(any);
    BtnPrint->setEnabled(any);
}

void TFRM_MemoEdit::WordWrapClick()
{
    const bool wrap = cbWordWrap->isChecked();
    Memo1->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

void TFRM_MemoEdit::BtnSaveClick()
{
    if (Memo1->toPlainText().isEmpty())
        return;
    const QString file = chooseTextFile(this, true);
    if (file.isEmpty())
        return;
    // QSaveFile replaces the target only in commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text) || out.write(Memo1->toPlainText().toUtf8()) < 0
        || !out.commit())
        ShowErrorMessage(QStringLiteral("A fájl nem írható: %1").arg(file));
}

void TFRM_MemoEdit::BtnOpenClick()
{
    const QString file = chooseTextFile(this, false);
    if (file.isEmpty())
        return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ShowErrorMessage(QStringLiteral("A fájl nem olvasható: %1").arg(file));
        return;
    }
    // This replaces the whole memo, and the resulting textChanged updates the buttons through
    // MemoChange.
    Memo1->setPlainText(QString::fromUtf8(in.readAll()));
}

bool ShowMemoEdit(QString &s, bool CanSave)
{
    TFRM_MemoEdit dialog(QApplication::activeWindow());
    dialog.BtnOK->setEnabled(CanSave);
    dialog.Memo1->setPlainText(s);
    // CanSave is tested again, so s stays unchanged without it, however the dialog was accepted.
    if (dialog.exec() == QDialog::Accepted && CanSave) {
        s = dialog.Memo1->toPlainText();
        return true;
    }
    return false;
}
