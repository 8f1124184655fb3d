#pragma once
// The dispatch books (TfrmFeladokonyv "Feladókönyvek") and the arrival books
// (TfrmErkeztetokonyv "Érkeztető könyvek") of a year: one layout, the kind decides the table, the
// texts and the entries counted. The year box takes digits only and keeps between the oldest
// active register book's year and the processing year; a closed year and a closed book are
// read-only. A new book is active, opened today with the next serial 1 and takes no closing
// date; the next serial is fixed once the book has entries; closing a book with entries not yet
// done asks first. Books are not deleted here.

#include "common/ui/lists/Register.h"
#include "registry/model/post/PostaKonyvService.h"

class DBEdit;
class DBDateTimePicker;
class QComboBox;
class QLabel;
class TKonyvEvSor;

class TfrmPostaKonyv : public TfrmRegister {
    Q_OBJECT
public:
    TfrmPostaKonyv(QObject *AOwner, int nUser, int nType, int nFormStyle, PostaKonyv::Fajta fajta,
                   const RegisterDescription &description);

    QLabel *lbEv = nullptr;
    QComboBox *cbEv = nullptr;
    QWidget *TSAdatok = nullptr;
    DBEdit *DBEMegnevezes = nullptr, *DBESorszam = nullptr, *DBEAzonosito = nullptr, *DBEKincstar = nullptr;
    DBDateTimePicker *DBDMegnyitas = nullptr, *DBDZaras = nullptr;

    TKonyvEvSor *evSor = nullptr;
    // The year the box shows.
    int Ev() const;
    // The year chosen in the box (typed or picked).
    void evValtas(int ev);

protected:
    static RegisterDescription leiras(PostaKonyv::Fajta fajta);
    void RegisterCreate() override;
    void FormCreate(QObject *Sender) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterAfterScroll(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;
    void quMasterStateChange(Dataset &DataSet) override;

private:
    PostaKonyv::Service service() const;
    qint64 konyvID() const;
    void konyvValtas();
    const PostaKonyv::Fajta m_fajta;
    bool m_evValtas = false; // the list is read again for another year
};

class TfrmFeladokonyv : public TfrmPostaKonyv {
    Q_OBJECT
public:
    TfrmFeladokonyv(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();
};

class TfrmErkeztetokonyv : public TfrmPostaKonyv {
    Q_OBJECT
public:
    TfrmErkeztetokonyv(QObject *AOwner, int nUser, int nType, int nFormStyle);
    static const RegisterDescription &Description();
};

TfrmFeladokonyv *ShowFeladokonyvFrm(QObject *pOwner, int nUser, bool bOneFrm);
TfrmErkeztetokonyv *ShowErkeztetokonyvFrm(QObject *pOwner, int nUser, bool bOneFrm);
