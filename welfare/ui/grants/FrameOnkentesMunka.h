#pragma once
// TfrOnkentes: the periods of voluntary or household work the beneficiary performs (start, end,
// hours, details), edited in a temporary table of the connection and moved by
// EllOnkentesMunkaMove, which keeps the stored rows' keys. A failed store or release is reported.

#include "welfare/ui/grants/FelvetelKovetes.h"

#include <QPointer>
#include "platform/ui/DesignerForm.h"
#include "ui_FrameOnkentesMunka.h"

class TfrOnkentes : public TamFelvTmpFrame, public DesignerForm<Ui::TfrOnkentes> {
    Q_OBJECT
public:
    explicit TfrOnkentes(QWidget *parent = nullptr);

    // Keeps the host, the grant list and the user, creates the temporary table and opens.
    void open(QWidget *host, Dataset *master, int user);
    // The grant's rows, when the grant list is open and not empty.
    void refresh();
    // An empty list (a new grant).
    void ujLista();
    // Stores the rows as the current grant's; the routine's result.
    int save();

    // TamFelvFrame
    void Open(int user, Dataset *masterDs) override { open(nullptr, masterDs, user); }
    void Reload() override { refresh(); }
    // Closes the table and releases its rows; a failure is reported.
    void Close() override;

    QPointer<QWidget> caller;
    QPointer<Dataset> master;
    int usr = 0;
    QString tablename;

private:
    void declareFields();
};
