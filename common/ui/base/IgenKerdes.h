#pragma once
// The last question before a tool that rewrites many rows at once: the user types "IGEN" to go
// on. OK is enabled only while the box holds exactly that word; Cancel and Esc leave it.

#include "common/ui/base/BaseForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "platform/ui/DesignerForm.h"
#include "ui_IgenKerdes.h"

class TfrmIgenKerdes : public TfrmBase, public DesignerForm<Ui::TfrmIgenKerdes> {
    Q_OBJECT
public:
    // szMuvelet names the operation in the window's first line.
    TfrmIgenKerdes(QObject *AOwner, const QString &szMuvelet);

protected:
    void FormCreate(QObject *Sender) override;
};

// The word the user types to confirm.
inline const QString IgenSzo = QStringLiteral("IGEN");

// Shows the question modally; 1 (OK) only after "IGEN" was typed, 2 otherwise.
int ShowIgenKerdesDlg(QObject *pOwner, const QString &szMuvelet);
