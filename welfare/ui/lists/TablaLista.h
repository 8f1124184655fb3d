#pragma once
// TfrmTablaLista "Táblázat": the list builder's statement as a flat table of the client and
// grant columns the user ticks ("Kiválasztás"), shown in a grid ("Lista") and saved as a
// spreadsheet or CSV file ("Ment"), opened through the desktop afterwards when "File
// megnyitása" is ticked. The service user may edit the statement ("SQL szerkesztés") and run
// his own text ("SQL parancs"): one SELECT, read-only. Rules and SQL: TablaListaService.

#include "common/ui/base/DBBaseForm.h"

#include <QList>
#include <QString>
#include "platform/ui/DesignerForm.h"
#include "ui_TablaLista.h"

class DataSource;
class QCheckBox;
class QGroupBox;

class TfrmTablaLista : public TfrmDBBase, public DesignerForm<Ui::TfrmTablaLista> {
    Q_OBJECT
public:
    TfrmTablaLista(QObject *AOwner, int nUser, int nType, int nFormStyle);

    QString s_sql; // the statement received
    QString a_sql; // the statement being prepared

    void LekerdezExecute();
    void MentExecute();
    // Mind (0), Egyse (1), Inverz (2) of a group.
    void Jelol(QGroupBox *group, int how);
    // The ticked boxes' names in the window's order.
    QStringList Kijelolt() const;

    // --- design ---
    Dataset *q1 = nullptr;
    DataSource *ds1 = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;

private:
    QList<QCheckBox *> m_boxes; // in the window's order
};

// Shows the table list of the statement modally; the modal result.
int ShowTablaListaDlg(QObject *pOwner, int nUser, const QString &sql);
