/*
 * Shows the text file that lies beside the program in a read-only modal window. ShowWhatIsNewDlg
 * creates the form, FormCreate reads the file named by WhatIsNewFileName, and readText turns its
 * bytes into text for the memo.
 */
#include "common/administration/WhatIsNew.h"

#include "platform/files/CodePage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace {

// The shipped text: UTF-8, or code page 1250 when it is no valid UTF-8.
QString readText(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end count as an error too, so that also leads to
    // the code page 1250 reading.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = decodeCodePage(bytes, CodePage::CP1250);
    // A byte order mark would otherwise stand as the first character of the memo.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

// Only the last suffix is cut: "Prog.v2.exe" gives "Prog.v2.txt" in the program's own folder.
QString WhatIsNewFileName()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QDir(QCoreApplication::applicationDirPath()).filePath(program + QStringLiteral(".txt"));
}

TfrmWhatIsNew::TfrmWhatIsNew(QObject *AOwner)
    : TfrmBase(AOwner, 0, FormStyleModal)
{
    setWindowTitle(QStringLiteral("Újdonságok"));
    SetBorderStyle(bsDialog);

    lblInfo = new QLabel(QStringLiteral("Itt láthatja azokat az újításokat, amivel több ez a verzió az előzőnél."),
                         this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnOK = AddModalButton(QStringLiteral("btnOK"), QStringLiteral("OK"), IDOK, true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(520, 420);
}

void TfrmWhatIsNew::FormCreate(QObject *Sender)
{
    TfrmBase::FormCreate(Sender);
    OpenRegIniFile(true);
    QFile file(WhatIsNewFileName());
    // A missing or unreadable file is no error: the window opens with an empty memo.
    if (file.open(QIODevice::ReadOnly))
        Memo1->setPlainText(readText(file.readAll()));
}

int ShowWhatIsNewDlg(QObject *pOwner)
{
    FormPtr<TfrmWhatIsNew> form(CreateForm<TfrmWhatIsNew>(pOwner));
    return form->ShowModal();
}
