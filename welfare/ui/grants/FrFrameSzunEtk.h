#pragma once
// TfrFrameSzunEtk: the holiday periods in which a child is fed (EllSzunEtk), for one grant
// (FelvetelID) or, in application mode, one application (KerelemID), on the grid detail frame.
// The owner column stands second in the in-memory record (application mode puts KerelemID there
// and FelvetelID fifth). Periods come from EllSzunEtkIdoszakok, school years run from 2013/2014
// to 3999/4000. A new row gets the school year that has started and today's date; no field is
// required. The owner calls BeforeMasterPost before its own row is saved and Save with the
// key its save produced.

#include "common/ui/lists/GridDataBase.h"

#include <QDate>
#include "platform/ui/DesignerForm.h"
#include "ui_FrFrameSzunEtk.h"

class TfrFrameSzunEtk : public TFrameGridDataBase, public DesignerForm<Ui::TfrFrameSzunEtk> {
    Q_OBJECT
public:
    explicit TfrFrameSzunEtk(QWidget *parent = nullptr);

    // KerelemMod: rows of an application (else of a grant). DSMaster: the owner's list, which
    // holds KerelemID, UgyfelID and (a grant's) FelvetelID.
    void Init(QObject *AOwner, int User, bool KerelemMod, bool ADescending, const QString &ASortFieldNames,
              const QString &ACaption, const QString &APostTable, Dataset *ADSMaster);
    // Stamps every row with the owner row's KerelemID, FelvetelID (null when the owner has none)
    // and UgyfelID, and returns to the first row.
    void BeforeMasterPost();

    // The first year of the school year going on at a date: the year from September on, the
    // year before until August.
    static int TanevKezdoEve(const QDate &date);
    static constexpr int ElsoTanev = 2013;
    static constexpr int UtolsoTanev = 3999;

    bool KerelemMod() const { return m_kerelemMod; }

    // --- design ---
    Dataset *cdsTanev = nullptr;
    Dataset *qIdoszak = nullptr;

private:
    void declareFields();
    bool m_kerelemMod = false;
};
