#pragma once
// TframeListaGYVKerelem: the application criteria of the child-protection listing ("Kérelem
// adatai"): the welfare list builder's application frame, its state as "Kérelem állapota"
// and its decision dates as "Kérelem állapot dátuma", with "Szünidei étkeztetés" below, which
// the listing window reads.

#include "welfare/ui/lists/FrameListaKerelem.h"

#include "childprotection/model/lists/FrameListaGYVService.h"

class TframeSzunEtkValaszto;

class TframeListaGYVKerelem : public TframeListaKerelem {
    Q_OBJECT
public:
    explicit TframeListaGYVKerelem(QWidget *parent = nullptr);

    void Open(int nUserID);
    void Open(int nUserID, const QSqlDatabase &db);

    FrameListaGYV::SzunEtk SzunEtk() const;

    // --- design ---
    TframeSzunEtkValaszto *frameSzunEtk = nullptr;
};
