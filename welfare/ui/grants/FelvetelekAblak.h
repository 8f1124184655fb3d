#pragma once
// A window whose dependent list holds grants (quDetail, keyed by FelvetelID): what it does with
// the grant the list stands on, the same in the welfare and the child-protection "per client"
// windows: the rights check of a change, the delete with its question, the decision letter, the
// national register's dialogs and the register sheet.

#include "common/ui/lists/BaseMasterDetailZimra.h"

#include <initializer_list>

class QKeySequence;

class TfrmFelvetelekAblak : public TfrmBaseMasterDetailZimra {
    Q_OBJECT
public:
    using TfrmBaseMasterDetailZimra::TfrmBaseMasterDetailZimra;

    void HatarozatNyomtatas();
    void PTellHibak();
    void PTellInformacio();
    void Nyilvantartolap();

    // The grant actions' work, the window's own.
    virtual void UjMegallapitas() = 0;
    virtual void Modositas() = 0;
    virtual void Torles() = 0;

    // --- design ---
    QAction *aNew = nullptr, *aModify = nullptr, *aDelete = nullptr, *aIratminta = nullptr;

protected:
    // An action of the window (hint: its tool and status tip; none without).
    QAction *ujAkcio(const char *name, const char *caption, const char *hint, const QKeySequence &key);
    // The four grant actions (new, modify, delete, decision letter), wired to the window; the
    // last three need a grant.
    void felvetelAkciok();
    // The actions' buttons, in order, to the left of the grants' bar.
    void felvetelGombok(std::initializer_list<QAction *> akciok);
    // The list stands on a grant and is not being edited.
    bool vanFelvetel() const;
    // A column of that grant; null without one.
    QVariant felvetelMezo(const char *name) const;
    // Whether the user may change (torles: delete) the grant's kind; tells why not.
    bool jogosult(bool torles);
    // The list stands on a grant whose kind the user may change; a refusal or a failure is told.
    bool modosithatoFelvetel();
    // Asks "Törli a rekordot?" and deletes the grant with its dependent rows in one transaction;
    // true when it is gone. A refusal or a failure is told here.
    bool felvetelTorlese();
};
