#pragma once
// TfrmAllapotZimraIkt: a state table of the registry's list windows. A row is a named state with
// flags (what may be done in that state), each flag a hidden boolean field bound to the form's
// check box "cb<column>"; a new state has every flag off and takes its key inside the save's
// transaction.

#include "registry/ui/lists/BaseZimraIkt.h"

#include <functional>

class DBEdit;
class QSqlDatabase;

class TfrmAllapotZimraIkt : public TfrmBaseZimraIkt {
    Q_OBJECT
public:
    // A flag: its column and caption.
    struct Jelzo {
        QString oszlop;
        QString felirat;
    };
    using UjKulcsFv = std::function<qint64(const QSqlDatabase &)>;

protected:
    TfrmAllapotZimraIkt(QObject *AOwner, int nUser, int nType, int nFormStyle, QString kulcs, UjKulcsFv ujKulcs);

    // The hidden key and "Megnevezes" (50 characters).
    void AlapMezok(const QString &megnevezesFelirat, bool kotelezo);
    // The flags' hidden fields, in the order of the group box.
    void JelzoMezok(QList<Jelzo> jelzok);
    // Binds the name's edit and every flag's check box; called once the form is set up.
    void Kotes(DBEdit *megnevezes);

    void FormCreate(QObject *Sender) override;
    void quMasterNewRecord(Dataset &DataSet) override;
    void quMasterBeforePost(Dataset &DataSet) override;

    const QList<Jelzo> &Jelzok() const { return m_jelzok; }

private:
    QString m_kulcs;
    UjKulcsFv m_ujKulcs;
    QList<Jelzo> m_jelzok;
};
