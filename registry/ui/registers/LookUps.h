#pragma once
// TfrmLookUps: picks one row of a table by its shown column and hands back its key (the
// document collector picks a case type with it). "OK" stays disabled until a row is chosen,
// so OK never returns an empty key; "Mégsem" cancels.

#include "common/ui/base/BaseForm.h"

#include <QVariant>
#include "platform/ui/DesignerForm.h"
#include "ui_LookUps.h"

class TfrmLookUps : public TfrmBase, public DesignerForm<Ui::TfrmLookUps> {
    Q_OBJECT
public:
    TfrmLookUps(QObject *AOwner, int nUser);

    // Reads the rows of table (key and shown column, names the catalogue knows); false with a
    // message shown when a name is unknown or the rows cannot be read.
    bool Feltolt(const QString &table, const QString &keyField, const QString &listField);
    // The chosen row's key; Null while none is chosen.
    QVariant Kulcs() const;

    int UserID() const { return m_user; }

private:
    void okAllapot();
    int m_user;
};

// Shows the lookup dialog over table; on OK key takes the chosen row's key as an integer.
// Returns the modal result (IDCANCEL without showing it when the table cannot be listed).
int ShowLookUpsDlg(QObject *pOwner, int nUser, const QString &caption, int &key, const QString &label,
                   const QString &listField, const QString &keyField, const QString &table);
