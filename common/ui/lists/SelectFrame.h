#pragma once
// TframeSelect: a read-only result grid over one query whose SQL is given at run time. A click
// on a column title sorts (with ColumnsAutoSort on), the wheel moves the current row, and the
// result can be saved as comma-separated text (".csv") or as an XML rowset (".xml").
// Descendants override Open to set their own SQL.

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"

#include <QFrame>
#include <QString>
#include "platform/ui/DesignerForm.h"
#include "ui_SelectFrame.h"

class TframeSelect : public QFrame, public DesignerForm<Ui::frameSelect> {
    Q_OBJECT
public:
    explicit TframeSelect(QWidget *parent = nullptr);

    virtual void Open(int nUserID);
    virtual void Close();
    // Runs the current SQL again.
    void Refresh();
    // Closes the query and opens szSQL; false for an empty text or an SQL that fails to open
    // (no message: the grid stays empty).
    bool ReQuery(const QString &szSQL);
    // By the file's extension, compared exactly: ".csv" (fields joined by csvDelimiter) or
    // ".xml"; any other saves nothing. False when nothing was written.
    bool SaveToFile(const QString &szFileName, QChar csvDelimiter = QLatin1Char(','));
    bool IsEmpty();
    bool IsActiveQuery() const;
    // nSize != 0: columns wider than nSize pixels are narrowed to it; 0: text columns get three
    // times the field's size.
    void SetColumnsSize(int nSize);
    // As a click on the title of a grid column.
    void TitleClick(int column);

    bool ColumnsAutoSort() const { return m_bColumnsAutoSort; }
    void SetColumnsAutoSort(bool on) { m_bColumnsAutoSort = on; }
    int SortIndex() const { return m_nSortIndex; }
    void SetSortIndex(int n) { m_nSortIndex = n; }
    int UserID() const { return m_nUserID; }
    void SetUserID(int n) { m_nUserID = n; }
    // The SQL the grid shows (without the sort of a title click).
    QString SqlText() const { return m_sql; }

    Dataset *qSelect = nullptr;
    DataSource *dsSelect = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Opens qSelect on sql (every run and every sort goes through here); false leaves it closed.
    virtual bool openSql(const QString &sql);

private:
    bool writeXml(const QString &fileName);
    void updateSortMarker();

    int m_nUserID = 0;
    int m_nSortIndex = 1;
    bool m_bColumnsAutoSort = false;
    QString m_sql;
};
