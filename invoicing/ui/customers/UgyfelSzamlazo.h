#pragma once
// TfrmUgyfelSzamlazo "Természetes személyek": the invoicing program's natural-person customers,
// right 22. A reduced form of the shared client register over the same client table: title,
// names, tax identifier, account, active flag, remark and the addresses; every other column of
// the client is carried as it is. The "Cím" page is the shared address frame over the window's
// own temporary table, moved by SzeUgyfelCimSzla_MOVE. Opened from the main window and, as a
// chooser, by the invoice editor and the buyer collections.

#include "common/ui/clients/UgyfelCimes.h"

class TfrmUgyfelSzamlazo : public TfrmUgyfelCimes {
    Q_OBJECT
public:
    TfrmUgyfelSzamlazo(QObject *AOwner, int nUser, int nType, int nFormStyle);
    ~TfrmUgyfelSzamlazo() override;

    // The account in red while its check is on and fails.
    void CheckSzamlaszamColor();

    // --- design ---
    QAction *aCheckSzlasz = nullptr;
    QLabel *lSzamlaszam = nullptr;
    DBEdit *edSzamlaszam = nullptr;

protected:
    void listaBeallitasok() override;
    void cimUtan() override;
    void openLookups() override;
    void bindControls() override;
    void createActions() override;

    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void mezoFrissites(const QString &name) override;

private:
    void declareFields();
    // Shows the message as a warning on the tax identifier and stops the save.
    [[noreturn]] void adoszamHiba(const QString &text);
};

// The window as a child of the main window (the open one with bOneFrm).
TfrmUgyfelSzamlazo *ShowUgyfelSzamlazoFrm(QObject *pOwner, int nUser, bool bOneFrm);
// Modal chooser on szTableID standing on Value; on OK (1) Value becomes the chosen client's
// szTableID. Returns the modal result.
int ShowUgyfelSzamlazoDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value);
// The same chooser bound to a caller's field: on OK the field's dataset is put into edit when it
// is not and the field takes the chosen key.
int ShowUgyfelSzamlazoDlgField(QObject *pOwner, int nUser, const QString &szTableID, Field *field);
