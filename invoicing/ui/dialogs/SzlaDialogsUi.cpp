/*
 * Connects the invoice engine's dialog interface to the real windows. The three questions are
 * passed on to the matching Show functions, and progress returns an object whose lifetime is that
 * of its window.
 */
#include "invoicing/ui/dialogs/SzlaDialogsUi.h"

#include "invoicing/ui/dialogs/InputString.h"
#include "invoicing/ui/dialogs/PeldanyszamInput.h"
#include "invoicing/ui/dialogs/PrintProgress.h"
#include "invoicing/ui/dialogs/StornoSzamla.h"

namespace {

class ProgressWindow : public SzlaProgress {
public:
    ProgressWindow(const QString &text, int steps, bool cancel)
        : m_form(ShowPrintProgress(text, steps, cancel))
    {
    }
    // The progress form has no parent, so this object owns it; releasing the object removes the
    // window.
    ~ProgressWindow() override { delete m_form; }
    void step() override { StepPrintProgress(m_form); }
    // A cancelled form is only hidden, so the pointer remains valid for this query.
    bool cancelled() const override { return m_form->Cancelled(); }

private:
    TfrmPrintProgress *m_form;
};

} // namespace

SzlaDialogsUi::SzlaDialogsUi(QObject *owner)
    : m_owner(owner)
{
}

bool SzlaDialogsUi::inputString(const QString &prompt, const QString &caption, QString &text, int maxLength)
{
    // This dialog takes no owner, so m_owner is not passed on as it is for the next two.
    return ShowInputStringDlg(prompt, caption, text, maxLength);
}

bool SzlaDialogsUi::peldanyszam(int userID, const QString &title, int &copies, bool &print)
{
    return ShowPeldanyszamDlg(m_owner, userID, title, copies, print);
}

bool SzlaDialogsUi::stornoSzamla(const QString &title, int szallitoID, bool &eredetiDatumok, QDate &kelte)
{
    return ShowStornoSzamlaDlg(m_owner, title, szallitoID, eredetiDatumok, kelte);
}

std::unique_ptr<SzlaProgress> SzlaDialogsUi::progress(const QString &text, int steps, bool cancel)
{
    return std::make_unique<ProgressWindow>(text, steps, cancel);
}
