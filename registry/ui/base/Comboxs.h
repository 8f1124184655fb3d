#pragma once
// TfrmComboxs: asks for one value, typed or chosen from a list (the template windows pick a
// macro with it). OK (F12) hands the combo box's text back; Esc and "Mégse" cancel.

#include "common/ui/base/BaseForm.h"

#include <QComboBox>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>
#include "platform/ui/DesignerForm.h"
#include "ui_Comboxs.h"

class TfrmComboxs : public TfrmBase, public DesignerForm<Ui::TfrmComboxs> {
    Q_OBJECT
public:
    // A typed character is refused once the caret stands at maxLength (0: no limit below 1).
    TfrmComboxs(QObject *AOwner, int nType, const QString &caption, int maxLength, const QStringList &items,
                const QString &labelText);

    int MaxLength() const { return m_maxLength; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_maxLength;
};

// Shows the dialog modally and returns the modal result (1 OK); on OK Value is the combo box's
// text. The label shows "&" + labelText; the first item is chosen.
int ShowComboxsDlg(QObject *owner, int nType, const QString &caption, int maxLength, QString &Value,
                   const QStringList &items, const QString &labelText);
