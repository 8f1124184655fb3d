#pragma once
// TFrame2H3H: a client's disadvantaged (2H) and multiply disadvantaged (3H) status periods
// (SzeUgyfelHHH) on the grid detail frame: the rows of one client in memory, written back as a
// whole after the client's save. It keeps the host's next review date (Kov2H3HFelulv) through
// the host's data source, fills an empty end from the start, refuses a new period that overlaps
// another and, in IsPostable, any two overlapping periods. Columns the frame does not edit
// (notes, end decision number, linked grant, recording date) are carried, so a rewrite keeps
// them. Rules are in Frame2H3HService.

#include "common/ui/lists/GridDataBase.h"
#include "common/model/clients/Frame2H3HService.h"

#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_Frame2H3H.h"

class TFrame2H3H : public TFrameGridDataBase, public DesignerForm<Ui::Frame2H3H> {
    Q_OBJECT
public:
    // The legal-person picker the "..." opens: starts on value, gives the chosen key in it on
    // OK (1) and tells whether legal persons were saved meanwhile. Without one the button is
    // hidden.
    using JogiSzemelyValaszto = std::function<int(QObject *owner, int user, QVariant &value, bool &changed)>;
    static JogiSzemelyValaszto setJogiSzemelyValaszto(JogiSzemelyValaszto valaszto);

    explicit TFrame2H3H(QWidget *parent = nullptr);

    // AMaster is the host's client data source (its Kov2H3HFelulv is shown and written);
    // TSCaption names the host's page in the messages.
    void Init(QObject *AOwner, int User, const QString &TSCaption, DataSource *AMaster);
    // False while a row is edited (with verbose a warning names the page) and when two periods
    // overlap (the message names them, also without verbose).
    bool IsPostable(bool verbose);
    // The host's save: a rewrite that its transaction rolls back is written again at the next
    // save (SaveWithHost, then UndoSave when the host's save failed).
    bool SaveWithHost(const QVariant &id);
    void UndoSave();
    void ForgetSave() { m_mentes = {}; }
    // Reads the reasons and institutions again.
    void LoadLists();

    // --- design ---
    Dataset *CDS2H3H = nullptr; // the kinds
    Dataset *qOkok = nullptr;
    Dataset *qIntezmeny = nullptr;

protected:
    void CDSDetailBeforePost(Dataset &DataSet) override;

private:
    void declareFields();
    void AutoCalcFields(bool kezdetValtozott);
    void okokAllapot();
    void kotelezok();
    void intezmenyValasztas();
    Frame2H3HService::Idoszak idoszak(int row) const;

    QList<Frame2H3HService::Idoszak> CDSIdoszak;
    bool m_inAuto = false;
    struct Mentes {
        bool valid = false;
        bool dataChanged = false;
        bool voltTorolt = false;
        QVariant lastSavedID;
        QVariant lastLoadedID;
        int beforeElemSzam = 0;
    } m_mentes;
};
