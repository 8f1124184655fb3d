#pragma once
// TfrmAllapotZimraIkt: a state table of the registry's list windows. A row is a named state with
// flags (what may be done in that state), each flag a hidden boolean field bound to the form's
// check box "cb<column>"; a new state has every flag off and takes its key inside the save's
// transaction.

#include "registry/ui/lists/RegisterIkt.h"

#include <functional>

class QSqlDatabase;

class TfrmAllapotZimraIkt : public TfrmRegisterIkt {
    Q_OBJECT
public:
    // A flag: its column and caption.
    struct Jelzo {
        QString oszlop;
        QString felirat;
    };
    using UjKulcsFv = std::function<qint64(const QSqlDatabase &)>;

    // A state table's description: the hidden key, "Megnevezes" (50 characters) under its
    // caption, then the flags' hidden fields in the order of the group box.
    static RegisterDescription Leiras(RegisterDescription alap, const QString &megnevezesFelirat, bool kotelezo,
                                      const QList<Jelzo> &jelzok);

protected:
    TfrmAllapotZimraIkt(QObject *AOwner, int nUser, int nType, int nFormStyle, const RegisterDescription &description,
                        UjKulcsFv ujKulcs);

    void RegisterCreate() override;
    void quMasterBeforePost(Dataset &DataSet) override;

private:
    UjKulcsFv m_ujKulcs;
};
