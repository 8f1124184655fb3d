#pragma once
// TfrmGazdasagiAktivitas "Gazdasági aktivitás": the economic activities of clients
// (SzeGazdasagiAktivitas). The statistical class is kept but not edited here.

#include "common/ui/lists/BaseZimra.h"

class DBEdit;

class TfrmGazdasagiAktivitas : public TfrmBaseZimra {
    Q_OBJECT
public:
    TfrmGazdasagiAktivitas(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // Design
    QWidget *TSAdatok = nullptr;
    DBEdit *edMegnevezes = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
};

// Modal picker on Value; the key column is szTableID (callers pass "id"). On OK Value takes the
// chosen key. Returns the modal result.
int ShowGazdasagiAktivitasDlg(QObject *pOwner, int nUser, const QString &szTableID, QVariant &Value);
