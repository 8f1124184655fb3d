#pragma once
// TfrmJavitasokBrowse "Telepített javítások": the fixes installed into the database, by their
// installation time, the newest current; the description on the page "Egyéb" and the program's
// own fix identifier at the bottom. Nothing is added or changed here; a fix is deleted only by a
// user whose group holds right 5012.

#include "common/ui/lists/Register.h"
#include "platform/ui/DesignerForm.h"
#include "ui_JavitasokBrowse.h"

class QLabel;

class TfrmJavitasokBrowse : public TfrmRegister, public DesignerForm<Ui::TfrmJavitasokBrowse> {
    Q_OBJECT
public:
    TfrmJavitasokBrowse(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();

    QLabel *lbJavitas = nullptr;

protected:
    void RegisterCreate() override;
    void ListAfterOpen(ListPane &pane) override;
};

// The fix identifier of the invoicing program that its main window passes.
inline const QString BillaroJavitasVerzio = QStringLiteral("IUSzla1010_050531b");

// An open fixes window comes to the front as it is; otherwise a new child of the main window
// shows "Aktuális belső javítás verziója: " and the identifier at its bottom.
TfrmJavitasokBrowse *ShowJavitasokBrowse(QObject *pOwner, int nUser, const QString &javitas);
