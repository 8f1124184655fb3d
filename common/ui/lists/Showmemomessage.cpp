/*
 * Shows a text with an optional link in a window and carries out what a click on the link does.
 * showMemomessageDLG creates and fills the form, then either waits for it or leaves it open with
 * the free-on-close flag set; that flag decides how the Ok button and FormClose end the window.
 * Clicks on the link label arrive through the event filter and go on to LinkClick, which calls the
 * link opener and, with auto-close, the program end. Both functions live in statics shared by all
 * windows of the process.
 */
#include "common/ui/lists/Showmemomessage.h"
#include "ui_Showmemomessage.h"

#include "common/model/lib/CommFunc.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

namespace {

Tfrmmemomessage::LinkOpener &linkOpener()
{
    static Tfrmmemomessage::LinkOpener opener = [](const QString &link) {
        const QString text = link.trimmed();
        if (!text.isEmpty())
            QDesktopServices::openUrl(QUrl::fromUserInput(text));
    };
    return opener;
}

Tfrmmemomessage::ProgramEnd &programEnd()
{
    static Tfrmmemomessage::ProgramEnd end = [](int code) { QCoreApplication::exit(code); };
    return end;
}

} // namespace

// The caller can put the returned function back later to restore the earlier behaviour. An empty
// opener must not be set, because LinkClick calls it without a test.
Tfrmmemomessage::LinkOpener Tfrmmemomessage::setLinkOpener(LinkOpener opener)
{
    LinkOpener previous = linkOpener();
    linkOpener() = std::move(opener);
    return previous;
}

Tfrmmemomessage::ProgramEnd Tfrmmemomessage::setProgramEnd(ProgramEnd end)
{
    ProgramEnd previous = programEnd();
    programEnd() = std::move(end);
    return previous;
}

Tfrmmemomessage::Tfrmmemomessage(QObject *AOwner)
    : TfrmBase(AOwner, 0, FormStyleModal)
{
    setObjectName(QStringLiteral("frmmemomessage"));
    Ui::frmmemomessage::setupUi(this);
    QFont font = Memo->font();
    font.setBold(true);
    font.setPixelSize(13);
    Memo->setFont(font);
    QFont linkFont(QStringLiteral("Tahoma"));
    linkFont.setPixelSize(13);
    linkFont.setBold(true);
    linkFont.setUnderline(true);
    Lb_link->setFont(linkFont);
    Lb_link->installEventFilter(this);
    // The flag is read at the click, not here, so it may still be set after construction. A modal
    // window needs the result to end ShowModal.
    connect(btnKilep, &QPushButton::clicked, this, [this] {
        if (m_freeOnClose)
            Close();
        else
            SetModalResult(IDOK);
    });
}

void Tfrmmemomessage::FormClose(QObject *Sender, TCloseAction &Action)
{
    TfrmBase::FormClose(Sender, Action);
    if (m_freeOnClose)
        Action = caFree;
}

bool Tfrmmemomessage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Lb_link && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        LinkClick();
        return true;
    }
    return TfrmBase::eventFilter(watched, event);
}

void Tfrmmemomessage::LinkClick()
{
    linkOpener()(Lb_link->text());
    // The default program gets a moment to take the address before the program may end.
    QElapsedTimer wait;
    wait.start();
    // User input stays queued during these 300 ms, so a second click cannot enter LinkClick again
    // while the first is still waiting.
    while (wait.elapsed() < 300) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
        QThread::msleep(10);
    }
    if (m_autoClose)
        programEnd()(0);
}

QString showMemomessageDLG(QObject *caller, const QString &caption, const QStringList &content, const QString &link,
                           const QString &exefilename, bool ro, bool modal, int sheight, bool nook, bool autoclose)
{
    Q_UNUSED(exefilename);
    auto *form = CreateForm<Tfrmmemomessage>(caller);
    form->resize(form->width() < 520 ? 520 : form->width(), sheight);
    form->Memo->setPlainText(content.join(QLatin1Char('\n')));
    form->setWindowTitle(caption);
    form->Lb_link->setText(link);
    form->btnKilep->setVisible(!nook);
    form->SetAutoClose(autoclose);
    form->Memo->setReadOnly(ro);
    if (modal) {
        FormPtr<Tfrmmemomessage> owned(form);
        form->ShowModal();
        // The returned string is built before owned goes out of scope, so the memo is still there
        // when its text, with the user's edits if any, is read.
        return form->Memo->toPlainText();
    }
    form->SetFreeOnClose(true);
    form->Show();
    return form->Memo->toPlainText();
}
