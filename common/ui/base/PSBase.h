#pragma once
// TfrmPSBase: the bare settings sheet every program's settings sheet derives from: a modal,
// dialog-bordered window with the page control PageControl1 (the general page TabSheet1,
// "Alkalmazás"), the help button and "OK" / "Mégse".
//
// The type mask (PSType) says which groups of pages the sheet shows, one bit per group: 1 the
// general page; the programs' own sheets use 2 and 4 for theirs. Every page's tab starts hidden;
// a derived sheet shows the pages of its bits in its FormCreate, after the inherited one.
//
// Settings: the sheet opens the program's settings key at creation and reads every value
// through the most derived SerializeRegIniFile (each sheet calls the inherited one first). OK
// writes them all when the sheet is freed; "Mégse", Escape or closing the window closes the key
// without writing, so nothing is saved. There is no apply button: callers re-read their
// settings only after OK.
//
//   FormPtr<TfrmPropertySheet> sheet(TfrmPSBase::CreateEx<TfrmPropertySheet>(this, 1));
//   if (sheet->ShowModal() == IDOK) ...

#include "common/ui/base/BaseForm.h"

#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include "platform/ui/DesignerForm.h"
#include "ui_PSBase.h"

class TfrmPSBase : public TfrmBase, public DesignerForm<Ui::TfrmPSBase> {
    Q_OBJECT
public:
    TfrmPSBase(QObject *AOwner, int PSType);

    // Creates a sheet of class T with the type mask and runs its creation handler.
    template <class T>
    static T *CreateEx(QObject *AOwner, int PSType)
    {
        return CreateForm<T>(AOwner, PSType);
    }

    // The type mask given at creation.
    int PSType() const { return m_nType; }

    // Help of the sheet: the help file (empty for the program's own) and the context the help
    // button opens.
    QString HelpFile() const { return m_szHelpFile; }
    int HelpContext() const { return m_nHelpContext; }
    void SetHelpContext(int context) { m_nHelpContext = context; }

protected:
    void FormCreate(QObject *Sender) override;
    void FormClose(QObject *Sender, TCloseAction &Action) override;

    // Shows the tab of a page (a page of PageControl1).
    void ShowPage(QWidget *page);
    // The help of a page: its own context (the dynamic property "HelpContext"), in the file
    // szFile.
    void SetPageHelp(QWidget *page, const QString &szFile);

    int m_nType = 0;
    QString m_szHelpFile;
    int m_nHelpContext = 0;
};
