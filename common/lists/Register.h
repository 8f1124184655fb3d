#pragma once
// TfrmRegister: the browse-and-edit window of a simple register, driven by its RegisterSpec.
// A register derives from it, passes its spec and lays out its edit area with its Designer
// form; the controls of the form name their field in the dynamic property "dataField" and
// are bound here in one loop:
//
//   TfrmOrszag::TfrmOrszag(QObject *owner, int user, int type, int style)
//       : TfrmRegister(owner, user, type, style, spec())
//   {
//       Ui::TfrmOrszag ui;
//       setupEditArea(ui);
//   }
//
// It opens as a child of the main window with openRegister<T>() and as a modal picker with
// pickFromRegister<T>().

#include "common/lists/BaseZimra.h"
#include "common/lists/RegisterSpec.h"

#include <QStringList>

class TfrmRegister : public TfrmBaseZimra {
    Q_OBJECT
public:
    TfrmRegister(QObject *AOwner, int nUser, int nType, int nFormStyle, const RegisterSpec &spec);

    const RegisterSpec &spec() const { return m_spec; }
    // The controls of the edit area that name a field they cannot show, or a field the list
    // does not declare.
    QStringList UnboundControls() const { return m_unbound; }

protected:
    // Lays the register's form out as the edit area and binds its controls.
    template <class Ui>
    void setupEditArea(Ui &ui)
    {
        ui.setupUi(pageMaster);
        bindEditArea();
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
    void bindEditArea();

    void FormCreate(QObject *Sender) override;
    // Between the base's creation and the first reading of the list: the register's own
    // settings of rights and controls.
    virtual void RegisterCreate() { }

private:
    const RegisterSpec m_spec;
    QStringList m_unbound;
};
