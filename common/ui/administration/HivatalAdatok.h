#pragma once
// TfrmHivatalAdatok: the office's own record (intezmeny, tipus = 1): its name, contact numbers,
// main address (CSSIntezmenyCimek) and sites (the sites frame). Its right number is 32. Postcode,
// settlement and street are typed (or chosen from the register's lists) and saved through
// ResolveTypedTelepules and ResolveTypedUtca. The
// record, its address and its sites are saved together, in one transaction, by saving the
// record; a failure rolls all of it back and the window stays in edit with what was typed.

#include "common/ui/administration/IntezmenyTelephelyCimek.h"
#include "common/ui/lists/BaseZimra.h"

#include <QList>
#include <QPair>

class DBEdit;
class DBLookupComboBox;
class QPushButton;

class TfrmHivatalAdatok : public TfrmBaseZimra, public CimVezerlok {
    Q_OBJECT
public:
    TfrmHivatalAdatok(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // The sites list of the office record now.
    void RefreshTelephelyek();

    TFrameIntezmenyTelephelyCimek *FrameTelephely = nullptr;
    Dataset *quIntCimek = nullptr;
    DataSource *dsIntCimek = nullptr;
    Dataset *quCimTelepules = nullptr;
    DataSource *dsCimTelepules = nullptr;
    Dataset *quCimutca = nullptr;
    DataSource *dsCimutca = nullptr;

    QWidget *tsAdatok = nullptr;
    QWidget *tsCim = nullptr;
    QWidget *tsTelephely = nullptr;
    DBEdit *edIntezmenyNev = nullptr;
    DBEdit *edIrSzam = nullptr;
    DBEdit *edTelefon = nullptr;
    DBEdit *edFax = nullptr;
    DBEdit *edEMail = nullptr;
    DBEdit *edWebcim = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterAfterCancel(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;
    void MasterPostInTransaction() override;

private:
    void createHivatalDesign();
    void openAddress();
    void addressFollowsMaster();
    void showIrSzam();
    void pick(bool telepules);
    void postFinished();
    // The typed postcode, settlement and street into the address row's keys (in the save).
    void resolveTypedAddress();

    bool m_opened = false;
    bool m_closed = false;
    // Between the write-back and the end of the save: the record's own refresh (or, after a
    // failure, its return to editing) must not reload the sites or restart the address row.
    bool m_savePending = false;
    QList<QPair<QString, QVariant>> m_addressSnapshot;
    QPair<QString, QString> m_typedSnapshot; // settlement and street as typed
    bool m_addressWasEditing = false;
};

// Opens the office window as a child of the main window (the open one with bOneFrm). The record
// type edited is always 1.
TfrmHivatalAdatok *ShowHivatalAdatokFrm(QObject *pOwner, int nUser, bool bOneFrm, int Tipus = 1);
