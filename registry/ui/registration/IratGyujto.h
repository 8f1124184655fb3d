#pragma once
// TfrmIratGyujto "Iratgyűjtő" (right 31): the registry's read-only picker of registered cases
// (master) and their documents (detail) of a year, usually of one client or legal person. Other
// windows open it through the three dialog functions below, which hand back the chosen case or
// document with its registration number. The party mode starts on the client (or the legal
// person without one) and falls back to every document when the party has no main number in the
// current calendar year; "Minden irat" switches between the two.

#include "common/model/base/BaseClasses.h"
#include "registry/ui/registration/IratGyujtoSupport.h"

#include <QDateTime>
#include <QString>
#include "platform/ui/DesignerForm.h"
#include "ui_IratGyujtoFelso.h"

// What the caller hands the collector: the party to filter on and a moment of the year to list.
class TIratGyujtoParams : public TDBFormParams {
public:
    explicit TIratGyujtoParams(QObject *owner = nullptr, int userID = 0)
        : TDBFormParams(owner, userID)
    {
    }

    int m_nUgyfelID = 0;
    int m_nJogiSzemelyID = 0;
    // The case officer of the calling case; the collector does not use it.
    int m_nEloado = 0;
    QDateTime m_dDatum;
};

class TfrmIratGyujto : public TfrmIratGyujtoAlap, public DesignerForm<Ui::TfrmIratGyujtoFelso> {
    Q_OBJECT
public:
    TfrmIratGyujto(QObject *AOwner, int nUser, int nType, int nFormStyle, const TIratGyujtoParams *params);

    Dataset *quIktatoKonyv = nullptr;

    // The party mode (1 client, 2 legal person, 3 every document) and the one to return to.
    int PartyMode() const { return m_mod; }
    int ReturnMode() const { return m_visszaMod; }
    int ListYear() const { return m_ev; }
    // The book the list is restricted to; 0 when none.
    int BookRestriction() const { return m_konyvID; }
    bool EgyIktatoKonyvLatszodik() const { return m_egyKonyv; }

    // The chosen document: its id (0 when none) and registration number.
    int ChosenAlszamID() const { return m_alszamID; }
    QString ChosenIktatoszam() const { return m_iktatoszam; }
    // The current case's id (0 when none) and registration number.
    int CurrentFoszamID() const;
    QString CurrentFoszamIktatoszam() const;

    // Stands the case list on the case (first row when not listed), then the document list on
    // the document (first row when not listed).
    void Position(int foszamID, int alszamID);

    // The filter changes of the top bar.
    void EvValtozas();
    void KonyvValtozas();
    void FajtaValtozas();
    void MindenIratValtozas();

protected:
    void FormCreate(QObject *Sender) override;
    void SerializeRegIniFile(SettingsKey &riName, bool bRead) override;
    void ChosenFromDetail() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setMasterParams();
    void setDetailParams();
    void openKonyvek();
    void refresh();

    int m_ugyfelID = 0;
    int m_jogiSzemelyID = 0;
    int m_eloado = 0;
    QDateTime m_datum;
    int m_ev = 0;
    int m_mod = 3;
    int m_visszaMod = 2;
    int m_konyvID = 0;
    bool m_egyKonyv = false;
    iratgyujto::EgyszeriBillentyu m_konyvBillentyu{QEvent::KeyPress};
    int m_alszamID = 0;
    QString m_iktatoszam;
};

// The collector as a modal picker standing on the case foszamID and its document alszamID. On
// OK: the chosen document's id, the id of its case and the document's registration number.
int ShowIratGyujtoDlg(const TIratGyujtoParams &params, int &foszamID, int &alszamID, QString &iktatoszam);
// From the first rows. On OK: the chosen document's id and registration number.
int ShowIratGyujtoAlszamDlg(const TIratGyujtoParams &params, int &alszamID, QString &iktatoszam);
// Standing on the case foszamID. On OK: the chosen case's id and registration number.
int ShowIratGyujtoFoszamDlg(const TIratGyujtoParams &params, int &foszamID, QString &iktatoszam);
