/*
 * Composes the description of a state table from a base description and a list of flags, and gives
 * each new row its key while it is being posted. The key comes from the function passed to the
 * constructor, called on the master dataset's own database.
 */
#include "registry/ui/lists/AllapotZimraIkt.h"

#include <set>

namespace {

// A column's name kept for the program's life: descriptions name their columns by pointer.
const char *tartosNev(const QString &name)
{
    // Set nodes stay put when later names are inserted, so pointers already handed out remain
    // valid; a repeated name gets the same pointer back.
    static std::set<QByteArray> names;
    return names.insert(name.toLatin1()).first->constData();
}

} // namespace

RegisterDescription TfrmAllapotZimraIkt::Leiras(RegisterDescription alap, const QString &megnevezesFelirat,
                                                bool kotelezo, const QList<Jelzo> &jelzok)
{
    alap.columns = {
        {.name = tartosNev(alap.key), .kind = FieldKind::Integer, .visible = false},
        {.name = "Megnevezes", .size = 50, .label = megnevezesFelirat, .required = kotelezo},
    };
    for (const Jelzo &j : jelzok) {
        alap.columns.append(
            {.name = tartosNev(j.oszlop), .kind = FieldKind::Boolean, .label = j.felirat, .visible = false});
        alap.newRow.append({tartosNev(j.oszlop), false});
    }
    // Columns count from 0, so 1 is "Megnevezes", after the hidden key.
    alap.sortColumn = 1;
    alap.deleting = RegisterDeleting::WithInsert;
    return alap;
}

TfrmAllapotZimraIkt::TfrmAllapotZimraIkt(QObject *AOwner, int nUser, int nType, int nFormStyle,
                                         const RegisterDescription &description, UjKulcsFv ujKulcs)
    : TfrmRegisterIkt(AOwner, nUser, nType, nFormStyle, description),
      m_ujKulcs(std::move(ujKulcs))
{
}

void TfrmAllapotZimraIkt::RegisterCreate()
{
    FileImport->setVisible(false);
    FileSaveAsExport->setVisible(true);
}

void TfrmAllapotZimraIkt::quMasterBeforePost(Dataset &DataSet)
{
    TfrmRegisterIkt::quMasterBeforePost(DataSet);
    // An edited row keeps its key; only an insert draws one, after the inherited checks have run.
    if (DataSet.state() == DatasetState::Insert)
        quMaster->fieldByName(description().key)->setValue(m_ujKulcs(quMaster->database()));
}
