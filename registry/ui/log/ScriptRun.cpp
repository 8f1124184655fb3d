/*
 * Edits, searches and runs an SQL script whose only working copy is the text in reSql. Loading and
 * removing replace that text, marking only formats it, and running hands a plain copy of it to
 * ScriptRunner together with m_fileName, the name of the last file opened. The runner reports back
 * through two callbacks that fill the message box and the progress bar. m_running is the shared
 * gate: while it is set, neither a second run nor closing the window is possible. The two dialog
 * functions at the end create their forms, show them modally and return the modal result.
 */
#include "registry/ui/log/ScriptRun.h"

#include "common/model/base/DataModule.h"
#include "common/model/base/ProgramIdentity.h"
#include "platform/core/MessageBox.h"
#include "platform/files/CodePage.h"
#include "registry/model/base/ScriptRunner.h"
#include "ui_DelText.h"
#include "ui_ScriptRun.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

// The Ui object lives only for this constructor, so the pointers needed later are copied into
// members. Loading the file comes last because LoadFile() uses the editor and the aBlokk action.
TfrmScriptRun::TfrmScriptRun(QObject *AOwner, int nUser, const QString &fileName)
    : TfrmDBBase(AOwner, nUser, 0, FormStyleModal),
      m_fileName(fileName)
{
    Ui::TfrmScriptRun ui;
    ui.setupUi(this);
    Splitter1 = ui.Splitter1;
    reSql = ui.reSql;
    Panel2 = ui.Panel2;
    moMessage = ui.moMessage;
    ProgressBar1 = ui.ProgressBar1;
    plBottom = ui.plBottom;
    SpeedButton1 = ui.SpeedButton1;
    btnHelp = ui.btnHelp;
    sbtnMenu = ui.sbtnMenu;
    FileOpen1 = ui.FileOpen1;
    FileSaveAs1 = ui.FileSaveAs1;
    aRunScript = ui.aRunScript;
    aRemoveStr = ui.aRemoveStr;
    SearchFind1 = ui.SearchFind1;
    aBlokk = ui.aBlokk;
    Actexit = ui.Actexit;
    SpeedButton1->setDefaultAction(Actexit);
    btnHelp->setDefaultAction(aRunScript);
    sbtnMenu->setDefaultAction(ui.sbtnMenuAction);
    // Adding the actions to the form itself keeps their shortcuts working, since several of them
    // otherwise sit only in a popup menu.
    for (QAction *a : {FileOpen1, FileSaveAs1, aRunScript, aRemoveStr, SearchFind1, aBlokk, Actexit}) {
        ActionList1->addAction(a);
        addAction(a);
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Megnyit1, Find1, Eltvolit1, Mentsmsknt1, Blokkmegjelents1: the actions themselves.
    PopupMenu1->addAction(FileOpen1);
    PopupMenu1->addAction(SearchFind1);
    PopupMenu1->addAction(aRemoveStr);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(FileSaveAs1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(aBlokk);

    connect(FileOpen1, &QAction::triggered, this, [this] {
        const QString name = QFileDialog::getOpenFileName(
            this, FileOpen1->text().remove(QStringLiteral("...")), m_fileName,
            QStringLiteral("SQL dokumentum (*.sql);;Szöveges dokumentum (*.txt)"));
        if (!name.isEmpty())
            LoadFile(name);
    });
    connect(FileSaveAs1, &QAction::triggered, this, [this] {
        // A dialog object is used because it can carry a default suffix: typing "log" yields
        // "log.txt".
        QFileDialog dialog(this, QStringLiteral("Üzenet mentése"), QString(),
                           QStringLiteral("Szöveges dokumentum (*.txt)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            SaveMessages(dialog.selectedFiles().constFirst());
    });
    connect(aRunScript, &QAction::triggered, this, [this] { aRunScriptExecute(); });
    connect(aRemoveStr, &QAction::triggered, this, [this] { aRemoveStrExecute(); });
    connect(SearchFind1, &QAction::triggered, this, [this] { SearchFind1Execute(); });
    connect(aBlokk, &QAction::triggered, this, [this] { aBlokkExecute(); });
    connect(Actexit, &QAction::triggered, this, [this] { Close(); });
    connect(ui.sbtnMenuAction, &QAction::triggered, this, [this] { sbtnMenuClick(); });
    connect(reSql, &QTextEdit::textChanged, this, [this] { reSqlChange(); });
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 1);
    reSqlChange();
    if (!m_fileName.isEmpty())
        LoadFile(m_fileName);
}

bool TfrmScriptRun::LoadFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        ShowErrorMessage(QStringLiteral("A fájl nem nyitható meg: %1").arg(fileName));
        return false;
    }
    // The name is stored only after a successful open, so a failed one leaves the previous name
    // and text in place.
    m_fileName = fileName;
    // Delivered scripts come in UTF-8 or in the system's code page 1250.
    const QByteArray bytes = f.readAll();
    // Assigning to a QString makes the decoder convert at once, so hasError() then speaks for the
    // whole file. One invalid sequence, such as the byte E1 (á in 1250) followed by a plain
    // letter, has all the bytes decoded again as 1250; the two encodings are not mixed.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = decodeCodePage(bytes, CodePage::CP1250);
    reSql->setPlainText(text);
    // setPlainText() drops character formats, so the marks have to be set again.
    if (aBlokk->isChecked())
        MarkBlocks();
    return true;
}

bool TfrmScriptRun::SaveMessages(const QString &fileName)
{
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly)) {
        ShowErrorMessage(QStringLiteral("A fájl nem írható: %1").arg(fileName));
        return false;
    }
    QString text = moMessage->toPlainText();
    // The widget's plain text separates lines by LF alone, so this cannot double an existing CR.
    // One more line end closes the text, and an empty log therefore gives a file of two bytes.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    f.write(text.toUtf8() + "\r\n");
    // QSaveFile replaces the target only here; after a failed write commit() returns false and the
    // old file stays.
    return f.commit();
}

void TfrmScriptRun::reSqlChange()
{
    aRunScript->setEnabled(!m_running && !reSql->document()->isEmpty());
}

// m_running must be set first, because reSqlChange() reads it when the run action is given back
// after a run.
void TfrmScriptRun::setRunning(bool on)
{
    m_running = on;
    sbtnMenu->setEnabled(!on);
    Actexit->setEnabled(!on);
    ProgressBar1->setVisible(on);
    if (on)
        aRunScript->setEnabled(false);
    else
        reSqlChange();
}

void TfrmScriptRun::aRunScriptExecute()
{
    // The progress callback processes events, so a trigger can arrive in the middle of a run.
    if (m_running || !DataModule1)
        return;
    setRunning(true);
    moMessage->clear();
    const QString script = reSql->toPlainText();
    // The batches are counted beforehand only to scale the bar. The upper bound is at least 1
    // because a range of 0 to 0 would show a busy indicator.
    const int count = static_cast<int>(ScriptRunner::batches(script).size());
    ProgressBar1->setRange(0, std::max(count, 1));
    ProgressBar1->setValue(0);
    ScriptRunner runner(DataModule1->adbOmnira(), UserID(), programIdentity().ProgramType);
    runner.onMessage = [this](const QString &line) { moMessage->appendPlainText(line); };
    // Events are processed about twenty times per run: 100 batches give a step of 5, 45 give 2.
    // Below 20 batches the step is 0, which turns this off and also keeps the modulo from dividing
    // by zero.
    const int step = count >= 20 ? count / 20 : 0;
    runner.onProgress = [this, step](int done, int) {
        ProgressBar1->setValue(done);
        if (step > 0 && done % step == 0)
            QCoreApplication::processEvents();
    };
    const ScriptRunner::Outcome r = runner.run(script, m_fileName);
    setRunning(false);
    if (r.ok)
        return;
    if (r.failedBatch > 0) {
        QTextCursor c(reSql->document());
        const QTextBlock first = reSql->document()->findBlockByNumber(r.firstLine);
        // Blocks count from 0 and each is one script line: firstLine 4 with lineCount 3 selects
        // blocks 4 to 6. The length of the last block includes its separator, hence the minus 1
        // below.
        const QTextBlock last = reSql->document()->findBlockByNumber(r.firstLine + std::max(r.lineCount, 1) - 1);
        c.setPosition(first.position());
        c.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
        reSql->setTextCursor(c);
        reSql->setFocus();
    }
    // The error text is inserted last, so a percent sign followed by a digit in it is not taken
    // for a placeholder.
    ShowErrorMessage(QStringLiteral("A script futtatása a(z) %1. blokknál megszakadt, a változások visszavonva.\n\n%2")
                         .arg(r.failedBatch)
                         .arg(r.error));
}

void TfrmScriptRun::RemoveText(const QString &text)
{
    if (text.isEmpty())
        return;
    QString script = reSql->toPlainText();
    // The editor keeps line breaks as LF; a removed CR LF is a line break here.
    QString wanted = text;
    wanted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // This is a plain substring match, so removing "GO" also turns "CATEGORY" into "CATE RY". With
    // the line break included, "A, GO, B" on three lines becomes "A" and " B" on two.
    script.replace(wanted, QLatin1String(" "), Qt::CaseInsensitive);
    reSql->setPlainText(script);
    if (aBlokk->isChecked())
        MarkBlocks();
}

void TfrmScriptRun::aRemoveStrExecute()
{
    QString text;
    if (ShowDelTextDlg(this, UserID(), text) == IDOK)
        RemoveText(text);
}

void TfrmScriptRun::aBlokkExecute()
{
    // The action toggles itself before it triggers.
    if (aBlokk->isChecked())
        MarkBlocks();
}

// Formats each whole word GO in any case, wherever it stands in a line; "GOTO" is left alone.
// Positions in the plain text equal document positions, as a line break counts as one character in
// both. Formatting also emits textChanged, which here merely re-evaluates the run action.
void TfrmScriptRun::MarkBlocks()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int caret = reSql->textCursor().position();
    const QString text = reSql->toPlainText();
    ProgressBar1->setRange(0, std::max<int>(static_cast<int>(text.size()), 1));
    ProgressBar1->setVisible(true);
    QTextCharFormat format;
    format.setForeground(QColor(0, 0, 128));
    format.setFontWeight(QFont::Bold);
    static const QRegularExpression go(QStringLiteral(R"(\bGO\b)"), QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatchIterator it = go.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QTextCursor c(reSql->document());
        c.setPosition(static_cast<int>(m.capturedStart()));
        c.setPosition(static_cast<int>(m.capturedEnd()), QTextCursor::KeepAnchor);
        c.mergeCharFormat(format);
        ProgressBar1->setValue(static_cast<int>(m.capturedEnd()));
    }
    // Setting the position without an anchor puts the caret back and clears any selection.
    QTextCursor c = reSql->textCursor();
    c.setPosition(std::min(caret, static_cast<int>(text.size())));
    reSql->setTextCursor(c);
    // The bar is shared with the script run, so it stays visible if one is in progress.
    ProgressBar1->setVisible(m_running);
    QApplication::restoreOverrideCursor();
}

bool TfrmScriptRun::FindText(const QString &text)
{
    // The search ignores case and does not wrap round. A hit leaves the cursor behind it, so
    // repeating the search goes on to the next one.
    return !text.isEmpty() && reSql->find(text);
}

void TfrmScriptRun::SearchFind1Execute()
{
    QInputDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Keresés"));
    dialog.setLabelText(QStringLiteral("Keresett szöveg:"));
    dialog.move(mapToGlobal(QPoint(0, 0)));
    if (dialog.exec() == QDialog::Accepted && !FindText(dialog.textValue()))
        ShowInformationMessage(QStringLiteral("A keresett szöveg nem található: %1").arg(dialog.textValue()));
}

void TfrmScriptRun::sbtnMenuClick()
{
    PopupMenu1->popup(sbtnMenu->mapToGlobal(QPoint(sbtnMenu->width(), 0)));
}

void TfrmScriptRun::FormCloseQuery(QObject *Sender, bool &CanClose)
{
    // The base class answers first, so that its answer cannot override the refusal during a run.
    TfrmDBBase::FormCloseQuery(Sender, CanClose);
    if (m_running)
        CanClose = false;
}

TfrmDelText::TfrmDelText(QObject *AOwner)
    : TfrmBase(AOwner, 0, FormStyleModal)
{
    Ui::TfrmDelText ui;
    ui.setupUi(this);
    LabeledEdit1 = ui.LabeledEdit1;
    CheckBox1 = ui.CheckBox1;
    btnOk = ui.btnOk;
    btnCancel = ui.btnCancel;
    ConnectModalButtons();
    LabeledEdit1->setFocus();
}

int ShowScriptRunDlg(QObject *AOwner, int nUser, const QString &fileName)
{
    // The right is checked before the form exists, so without it no file is read.
    if (!DataModule1 || !DataModule1->IsActiveFunction(nUser, TfrmScriptRun::ScriptRunRight)) {
        ::ShowWarningMessage(QStringLiteral("Nincs jogosultsága az SQL script futtatásához!"));
        return IDCANCEL;
    }
    FormPtr<TfrmScriptRun> form(CreateForm<TfrmScriptRun>(AOwner, nUser, fileName));
    form->SetDialogForm();
    return form->ShowModal();
}

int ShowDelTextDlg(QObject *AOwner, int nUser, QString &Text)
{
    Q_UNUSED(nUser);
    FormPtr<TfrmDelText> form(CreateForm<TfrmDelText>(AOwner));
    form->SetDialogForm();
    const int result = form->ShowModal();
    // Text is emptied even on Cancel, so no earlier value survives. With the box ticked "GO" comes
    // back as "GO" plus CR LF, which RemoveText() reduces to LF.
    Text.clear();
    if (result == IDOK) {
        Text = form->LabeledEdit1->text();
        if (form->CheckBox1->isChecked())
            Text += QLatin1String("\r\n");
    }
    return result;
}
