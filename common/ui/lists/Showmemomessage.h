#pragma once
// Tfrmmemomessage: a long text in a memo with an optional link under it. "Ok" (F12) closes it;
// a click on the link hands the address to the system's default program and, with the
// auto-close flag, ends the program.

#include "common/ui/base/BaseForm.h"

#include <QString>
#include <QStringList>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_Showmemomessage.h"

class Tfrmmemomessage : public TfrmBase, public DesignerForm<Ui::frmmemomessage> {
    Q_OBJECT
public:
    explicit Tfrmmemomessage(QObject *AOwner);

    // What following the link does: hand the text to the default program, and end the
    // program (auto-close). Tests replace them; each returns the previous one.
    using LinkOpener = std::function<void(const QString &link)>;
    static LinkOpener setLinkOpener(LinkOpener opener);
    using ProgramEnd = std::function<void(int exitCode)>;
    static ProgramEnd setProgramEnd(ProgramEnd end);

    bool AutoClose() const { return m_autoClose; }
    void SetAutoClose(bool on) { m_autoClose = on; }
    // As a click on the link label.
    void LinkClick();
    // A window shown without waiting frees itself when it closes.
    void SetFreeOnClose(bool on) { m_freeOnClose = on; }

protected:
    void FormClose(QObject *Sender, TCloseAction &Action) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_autoClose = false;
    bool m_freeOnClose = false;
};

// Shows content in the memo window: height sheight, the link label's text link (empty for
// none), nook hides "Ok", ro makes the memo read-only, autoclose ends the program after the
// link was followed. Modal: waits, frees the window and returns the memo's text. Not modal:
// the window stays open (and frees itself when closed); the memo's text at the call's return is
// returned. exefilename takes no part.
QString showMemomessageDLG(QObject *caller, const QString &caption, const QStringList &content, const QString &link,
                           const QString &exefilename, bool ro, bool modal, int sheight, bool nook, bool autoclose);
