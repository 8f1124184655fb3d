#pragma once
// TFrameHatszamMaskSettings: the decision-number mask of DBParams "HatarozatszamMask" in an
// editable list, with a test edit: "Tesztelés", or "+" typed in the edit, completes the test
// number by the mask (the "+" itself is not typed).

#include <QSqlDatabase>
#include <QWidget>
#include "platform/ui/DesignerForm.h"
#include "ui_FrameHatszamMaskSettings.h"

class TFrameHatszamMaskSettings : public QWidget, public DesignerForm<Ui::TFrameHatszamMaskSettings> {
    Q_OBJECT
public:
    explicit TFrameHatszamMaskSettings(QWidget *parent = nullptr);

    // Reads the mask parameter into the list (the default when it is missing).
    void Open(const QSqlDatabase &db);
    // Writes the list's text back.
    void Save(const QSqlDatabase &db);
    QString Mask() const;
    void Teszteles();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
