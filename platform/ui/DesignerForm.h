#pragma once
// A window or frame derives from its generated Designer form through DesignerForm, so the form's
// control pointers are null until setupUi fills them: the generated class leaves them
// uninitialised, and a hook that runs before the form is laid out tests them.
//
//   class TfrmX : public TfrmBase, public DesignerForm<Ui::TfrmX> { ... };

template <class Form>
struct DesignerForm : Form {
    DesignerForm() : Form() {}
};
