#pragma once
// The committee of a disposal book (TframeSelejtezotagok) and of an archive-transfer book
// (TframeLeveltarzok, FrameLeveltarzok.h): the members (staff member "Név", job title
// "Beosztás") edited in the frame's own work table and moved from and to the book's member
// table by the schema's move routine (1 load, 2 replace, 3 empty).

#include "registry/ui/archive/FrameBaseIkt.h"
#include "registry/model/archive/SelejtezesService.h"
#include "platform/ui/DesignerForm.h"
#include "ui_FrameSelejtezotagok.h"

class TframeKonyvTagok : public TframeBaseIkt, public DesignerForm<Ui::TframeKonyvTagok> {
    Q_OBJECT
public:
    TframeKonyvTagok(QWidget *parent, SelejtezesService::Allapotok fajta);

    // Makes the work table (named after the frame's own number), opens the staff and job lists
    // and the table; the frame's actions follow the master's editing.
    void OpenTagok(int nUserID, Dataset *dsMaster);
    // The move routine with the master's book key.
    int MoveTagok(int nState, bool bOpen);
    // Closes the lists and the table, then empties the work table (state 3).
    void Close() override;

    // "..." beside "Név:": the staff picker; on OK the member takes the chosen person.
    void ActdolgozoExecute();
    // "..." beside "Beosztás:": the job-title list; the list is read again on OK and on Cancel.
    void ActmunkakorExecute();

    QString KonyvOszlop() const;

    Dataset *quDolgozo = nullptr;
    Dataset *qMunkakor = nullptr;
    DataSource *dsDolgozo = nullptr;
    DataSource *dsMunkakor = nullptr;
    QAction *Actdolgozo = nullptr, *Actmunkakor = nullptr;

protected:
    void tbFrTableBeforePost(Dataset &DataSet) override;
    void dsFrTableStateChange() override;

private:
    SelejtezesService::Allapotok m_fajta;
    bool m_open = false;
    QString m_tabla;
};

class TframeSelejtezotagok : public TframeKonyvTagok {
    Q_OBJECT
public:
    explicit TframeSelejtezotagok(QWidget *parent = nullptr)
        : TframeKonyvTagok(parent, SelejtezesService::Allapotok::Selejtezes)
    {
    }
};
