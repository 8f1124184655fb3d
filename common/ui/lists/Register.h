#pragma once
// TfrmRegister: the browse-and-edit window of a simple register, driven by its RegisterDescription.
// A register derives from it, passes its description and lays out its edit area with its Designer
// form; the controls of the form name their field in the dynamic property "dataField" and
// are bound in one loop:
//
//   TfrmOrszag::TfrmOrszag(QObject *owner, int user, int type, int style)
//       : TfrmRegister(owner, user, type, style, Description())
//   {
//       Ui::TfrmOrszag ui;
//       setupEditArea(ui);
//   }
//
// It opens as a child of the main window with openRegister<T>() and as a modal picker with
// pickFromRegister<T>(). A register on another list window (the registry's) applies its description
// with the functions below.

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/RegisterDescription.h"

#include <QStringList>

// The window's name, caption, right, help, picker key, list, columns and delete statement
// from description; the row colours when it has them.
void ApplyRegisterDescription(TfrmBaseZimra &form, const RegisterDescription &description);
// Binds the controls of the edit area that name their field in "dataField" and shows the edit
// area. Answers the controls that name a field they cannot show or one the list does not
// declare.
QStringList BindRegisterEditArea(TfrmBaseZimra &form);
// The description's sorting, when the window is created (before its list is first read).
void ApplyRegisterSorting(TfrmBaseZimra &form, const RegisterDescription &description);

class TfrmRegister : public TfrmBaseZimra {
    Q_OBJECT
public:
    TfrmRegister(QObject *AOwner, int nUser, int nType, int nFormStyle, const RegisterDescription &description);

    const RegisterDescription &description() const { return m_spec; }
    // The controls of the edit area that name a field they cannot show, or a field the list
    // does not declare.
    QStringList UnboundControls() const { return m_unbound; }

protected:
    // Lays the register's form out as the edit area and binds its controls.
    template <class Ui>
    void setupEditArea(Ui &ui)
    {
        ui.setupUi(pageMaster);
        m_unbound = BindRegisterEditArea(*this);
    }
    // Lays a form whose root is one page out as a page of the edit area, and binds its controls.
    template <class Ui>
    void addEditPage(Ui &ui, const QString &title)
    {
        auto *page = new QWidget(pageMaster);
        ui.setupUi(page);
        addPage(page, title);
    }
    void addPage(QWidget *page, const QString &title);

    void FormCreate(QObject *Sender) override;
    void SetDialogForm() override;
    // Between the base's creation and the first reading of the list: the register's own
    // settings of rights and controls.
    virtual void RegisterCreate() { }

private:
    const RegisterDescription m_spec;
    QStringList m_unbound;
};
