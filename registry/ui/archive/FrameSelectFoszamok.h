#pragma once
// The row of one main number (the predecessor or successor of a disposal item): archive code,
// registration number, subject and the party's name; a party without a primary address still
// shows its case.

#include "common/ui/lists/SelectFrame.h"

class TframeSelectFoszamok : public TframeSelect {
    Q_OBJECT
public:
    explicit TframeSelectFoszamok(QWidget *parent = nullptr);

    // The main number held by the dataset's field szField (0 when null).
    void OpenFoszam(int nUserID, Dataset *ds, const QString &szField);
    QVariant FoszamID() const { return m_foszamID; }

protected:
    bool openSql(const QString &sql) override;

private:
    QVariant m_foszamID;
};
