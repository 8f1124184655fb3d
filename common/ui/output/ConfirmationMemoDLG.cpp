/*
 * Asks a question about a longer text and lets the user save that text before answering. The
 * buttons end the dialog with IDYES or IDNO, and saving leaves it open. Mentes asks for a file,
 * writes the memo to it and opens it if the box is checked; the choosing and the opening can be
 * replaced through two process-wide slots.
 */
#include "common/ui/output/ConfirmationMemoDLG.h"

#include "common/ui/base/SaveFileDialog.h"
#include "platform/core/MessageBox.h"
#include "ui_ConfirmationMemoDLG.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QUrl>

namespace {

// Empty until setFileChooser fills it; Mentes tests it and otherwise shows the usual dialog.
TfrmConfMemoDLG::FileChooser &chooserSlot()
{
    static TfrmConfMemoDLG::FileChooser chooser;
    return chooser;
}

TfrmConfMemoDLG::Opener &openerSlot()
{
    static TfrmConfMemoDLG::Opener opener;
    return opener;
}

} // namespace

TfrmConfMemoDLG::FileChooser TfrmConfMemoDLG::setFileChooser(FileChooser chooser)
{
    FileChooser previous = std::move(chooserSlot());
    chooserSlot() = std::move(chooser);
    return previous;
}

TfrmConfMemoDLG::Opener TfrmConfMemoDLG::setOpener(Opener opener)
{
    Opener previous = std::move(openerSlot());
    openerSlot() = std::move(opener);
    return previous;
}

TfrmConfMemoDLG::TfrmConfMemoDLG(QWidget *owner, const QString &question, const QString &text)
    : QDialog(owner)
{
    Ui::TfrmConfMemoDLG::setupUi(this);
    Label1->setText(question);
    Memo1->setPlainText(text);
    connect(btnIgen, &QPushButton::clicked, this, [this] { done(IDYES); });
    connect(btnNem, &QPushButton::clicked, this, [this] { done(IDNO); });
    connect(btnMentes, &QPushButton::clicked, this, [this] { Mentes(); });
}

// Escape and the window's close button end up here, so exec returns IDCANCEL instead of QDialog's
// own 0.
void TfrmConfMemoDLG::reject()
{
    done(IDCANCEL);
}

void TfrmConfMemoDLG::Mentes()
{
    const QString name = QStringLiteral("Eredmény.txt");
    int filter = 1;
    const QString file = chooserSlot() ? chooserSlot()(this, name)
                                       : ChooseSaveFile(this, QStringLiteral("Mentés Szöveges fájlba"),
                                                        QStringLiteral("Szöveges fájl (*.txt)"), &filter, name);
    if (file.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed save
    // leaves an existing file unchanged.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) {
        ShowErrorMessage(out.errorString());
        return;
    }
    // Each line gets a line end, the last one too: "a" and "b" give two ended lines, and an empty
    // memo gives one blank line.
    const QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
    for (const QString &line : lines)
        out.write((line + QLatin1Char('\n')).toUtf8());
    if (!out.commit()) {
        ShowErrorMessage(out.errorString());
        return;
    }
    if (!cbMegnyitas->isChecked())
        return;
    if (openerSlot())
        openerSlot()(file);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

int ConfirmationMemoDLG::show(QWidget *owner, const QString &question, const QString &text)
{
    TfrmConfMemoDLG dialog(owner, question, text);
    return dialog.exec();
}
