#pragma once
// TframeListaGYVTamogatas: the grant criteria of the child-protection listing ("Támogatás
// adatai"): the welfare list builder's grant frame without its work period, with
// "Szünidei étkeztetés" below. The pieces are the welfare frame's (FrameListaTamogatasService.h);
// the listing window reads the holiday-meal choice and checks the amount box (OsszegWhereStr).

#include "welfare/ui/lists/FrameListaTamogatas.h"

#include "childprotection/model/lists/FrameListaGYVService.h"

class TframeSzunEtkValaszto;

class TframeListaGYVTamogatas : public TframeListaTamogatas {
    Q_OBJECT
public:
    explicit TframeListaGYVTamogatas(QWidget *parent = nullptr);

    void Open(int nUserID);
    void Open(int nUserID, const QSqlDatabase &db);
    void Close();

    FrameListaGYV::SzunEtk SzunEtk() const;
    // The amount box's condition; empty with the message in hiba when an amount is not a whole
    // number.
    QString OsszegWhereStr(QString *hiba) const;

    // --- design ---
    TframeSzunEtkValaszto *frameSzunEtk = nullptr;

private:
    QSqlDatabase m_gyvDb;
};
