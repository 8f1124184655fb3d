/*
 * Shows the text file that lies beside the program in a modal dialog. ShowWhatIsNewDlg creates the
 * form and runs it; FormCreate reads the file and fills the memo, which keeps its designed text
 * when the file cannot be opened.
 */
#include "common/ui/administration/WhatIsNew.h"

#include "platform/files/CodePage.h"
#include "ui_WhatIsNew.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// The shipped text: UTF-8, or code page 1250 when it is no valid UTF-8.
QString readText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = decodeCodePage(bytes, CodePage::CP1250);
    // A byte order mark left at the front would stay in the memo as an invisible first character.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

QString WhatIsNewFileName()
{
    // Only the last extension is cut: "app.v2.exe" gives "app.v2.txt".
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QDir(QCoreApplication::applicationDirPath()).filePath(program + QStringLiteral(".txt"));
}

TfrmWhatIsNew::TfrmWhatIsNew(QObject *AOwner)
    : TfrmBase(AOwner, 0, FormStyleModal)
{
    Ui::TfrmWhatIsNew::setupUi(this);
    SetBorderStyle(bsDialog);
    ConnectModalButtons();
}

void TfrmWhatIsNew::FormCreate(QObject *Sender)
{
    // The base goes first, because it drops any settings key that is already open.
    TfrmBase::FormCreate(Sender);
    OpenRegIniFile(true);
    QFile file(WhatIsNewFileName());
    if (file.open(QIODevice::ReadOnly))
        Memo1->setPlainText(readText(file.readAll()));
}

int ShowWhatIsNewDlg(QObject *pOwner)
{
    FormPtr<TfrmWhatIsNew> form(CreateForm<TfrmWhatIsNew>(pOwner));
    return form->ShowModal();
}
