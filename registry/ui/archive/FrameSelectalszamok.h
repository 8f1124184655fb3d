#pragma once
// Read-only list frames under the disposal and archive-transfer items: the sub-numbers of a
// main number (TframeSelectalszamok, rows in their state's colour) and one main number
// (TframeSelectFoszamok, FrameSelectFoszamok.h).

#include "common/ui/lists/SelectFrame.h"

class TframeSelectalszamok : public TframeSelect {
    Q_OBJECT
public:
    explicit TframeSelectalszamok(QWidget *parent = nullptr);

    // The sub-numbers of the dataset's IktFoszamID (0 when null), sorted by the second column.
    void OpenAlszamok(int nUserID, Dataset *ds);
    QVariant FoszamID() const { return m_foszamID; }

protected:
    bool openSql(const QString &sql) override;

private:
    QVariant m_foszamID;
};
