#pragma once
// TfAtkoltoztetes: the household move. The new address is entered once, into a one-row
// temporary table of the connection that lives as long as the dialog, and "Alkalmaz" rewrites
// the chosen kinds of addresses of every member of the household (AtkoltoztetesService).

#include "common/ui/base/BaseForm.h"
#include "common/model/households/AtkoltoztetesService.h"

#include <memory>
#include "platform/ui/DesignerForm.h"
#include "ui_Atkoltoztetes.h"

class DataSource;
class Dataset;
class QRadioButton;

class TfAtkoltoztetes : public TfrmBase, public DesignerForm<Ui::TfAtkoltoztetes> {
    Q_OBJECT
public:
    // Creates the dialog's table on the program's connection; raises DatasetError when it
    // cannot be made.
    TfAtkoltoztetes(QObject *AOwner, int nUserID, int haztartasID);
    ~TfAtkoltoztetes() override;

    int HaztartasID() const { return m_haztartasID; }
    AtkoltozesMuvelet Muvelet() const;
    void SetMuvelet(AtkoltozesMuvelet muvelet);
    AtkoltoztetesService &service() const { return *m_service; }

    // "Alkalmaz": checks the address and rewrites the members' addresses; closes with OK when
    // done, stays open with the values entered otherwise.
    void Alkalmaz();

    // Design
    QRadioButton *rbMuvelet[4] = {};
    // The address row and the lookup lists.
    Dataset *quAtkoltozes = nullptr;
    DataSource *dsAtkoltozes = nullptr;
    Dataset *qTelepules = nullptr;
    DataSource *dsTelepules = nullptr;
    Dataset *qUtca = nullptr;
    DataSource *dsUtca = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;

private:
    void TelepulesBrowse();
    void UtcaBrowse();
    AtkoltozesCim Cim() const;

    std::unique_ptr<AtkoltoztetesService> m_service;
    int m_nUserID = 0;
    int m_haztartasID = 0;
};

// Opens the move dialog of the household modally; its modal result (1 when the addresses
// were rewritten).
int ShowAtkoltoztetesDlg(QWidget *owner, int haztartasId);
// The same with the user who records the change.
int ShowAtkoltoztetesDlg(QWidget *owner, int nUserID, int haztartasId);
