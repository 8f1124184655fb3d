#pragma once
// TfrmRegister: the browse-and-edit window of a simple register, driven by its RegisterDescription.
// A register derives from it and from its Designer form, passes its description and lays out its
// edit area with the form; the controls of the form name their field in the dynamic property "dataField" and
// are bound in one loop:
//
//   TfrmOrszag::TfrmOrszag(QObject *owner, int user, int type, int style)
//       : TfrmRegister(owner, user, type, style, Description())
//   {
//       setupEditArea<Ui::TfrmOrszag>(*this);
//   }
//
// It opens as a child of the main window with openRegister<T>() and as a modal picker with
// pickFromRegister<T>(). A register on another list window (the registry's) derives from
// RegisterOn<that window>.

#include "common/ui/lists/BaseZimra.h"
#include "common/ui/lists/RegisterDescription.h"

#include <QStringList>
#include <QTabWidget>

// The window's name, caption, right, help, picker key, list, columns and delete statement
// from description; the row colours when it has them.
void ApplyRegisterDescription(TfrmBaseZimra &form, const RegisterDescription &description);
// Binds the controls of the edit area that name their field in "dataField" and shows the edit
// area. Answers the controls that name a field they cannot show or one the list does not
// declare.
QStringList BindRegisterEditArea(TfrmBaseZimra &form);
// The description's sorting, deleting and read-only rules, when the window is created (before
// the register's own settings and the first reading of its list).
void ApplyRegisterRules(TfrmBaseZimra &form, const RegisterDescription &description);
// The description's values of a new row.
void ApplyRegisterNewRow(TfrmBaseZimra &form, const RegisterDescription &description);
// True (after the warning) when another row holds the values the description keeps unique.
bool RegisterHasDuplicate(TfrmBaseZimra &form, const RegisterDescription &description);

// The register's part of a window on the list base Base (TfrmBaseZimra or a subsystem's base
// below it): the description applied when the window is made, the edit area bound from its
// form, the rules and the first reading of the list when it is created, the values of a new row
// and the duplicate check of a save (after the base's checks).
template <class Base>
class RegisterOn : public Base {
public:
    RegisterOn(QObject *AOwner, int nUser, int nType, int nFormStyle, const RegisterDescription &description)
        : Base(AOwner, nUser, nType, nFormStyle),
          m_spec(description)
    {
        ApplyRegisterDescription(*this, m_spec);
    }

    const RegisterDescription &description() const { return m_spec; }
    // The controls of the edit area that name a field they cannot show, or a field the list
    // does not declare.
    QStringList UnboundControls() const { return m_unbound; }

protected:
    // Lays the register's form out as the edit area and binds its controls.
    template <class Ui>
    void setupEditArea(Ui &ui)
    {
        ui.setupUi(this->pageMaster);
        m_unbound = BindRegisterEditArea(*this);
    }
    // Lays a form whose root is one page out as a page of the edit area, and binds its controls.
    template <class Ui>
    void addEditPage(Ui &ui, const QString &title)
    {
        auto *page = new QWidget(this->pageMaster);
        ui.setupUi(page);
        addPage(page, title);
    }
    void addPage(QWidget *page, const QString &title)
    {
        this->pageMaster->addTab(page, title);
        m_unbound = BindRegisterEditArea(*this);
    }

    void FormCreate(QObject *Sender) override
    {
        Base::FormCreate(Sender);
        ApplyRegisterRules(*this, m_spec);
        RegisterCreate();
        this->RefreshMaster();
    }
    void SetDialogForm() override
    {
        Base::SetDialogForm();
        if (m_spec.toolPicker && this->GetFormStyle() == FormStyleModal)
            this->SetBorderStyle(bsSizeToolWin);
    }
    void quMasterNewRecord(Dataset &DataSet) override
    {
        Base::quMasterNewRecord(DataSet);
        ApplyRegisterNewRow(*this, m_spec);
    }
    void quMasterBeforePost(Dataset &DataSet) override
    {
        Base::quMasterBeforePost(DataSet);
        if (RegisterHasDuplicate(*this, m_spec))
            Abort();
    }
    // Between the base's creation and the first reading of the list: the register's own
    // settings of rights and controls.
    virtual void RegisterCreate() { }

private:
    const RegisterDescription m_spec;
    QStringList m_unbound;
};

// A register on the shared list window.
class TfrmRegister : public RegisterOn<TfrmBaseZimra> {
    Q_OBJECT
public:
    TfrmRegister(QObject *AOwner, int nUser, int nType, int nFormStyle, const RegisterDescription &description)
        : RegisterOn(AOwner, nUser, nType, nFormStyle, description)
    {
    }
};
