#pragma once
// TFrameAdossagRend: the debt-settlement data of one application or grant
// (EllFelvetelAdosRendPlus), edited in one in-memory record (cdsAdossag) that the owning window
// drives in step with its own record:
//   Open (creditor list, user) once; Insert for a new record; Edit (application, grant, client)
//   when the owner's record enters edit; Refresh (application, grant, client) when a record is
//   shown; Post (update flag, application, grant) inside the owner's save transaction, after
//   the owner's row was written, so both commit or neither; Cancel after a cancelled edit.
// Post writes only when the shown values changed since Edit (always without the update flag),
// and keeps no row whose creditor, amounts, instalments and earlier application are all empty
// (the stored row is then deleted by its key). Rules and SQL are in AdossagRendService.

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"

#include <QPointer>
#include <QSqlDatabase>
#include <QVariant>
#include <QWidget>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_FrameAdossagRend.h"

class TFrameAdossagRend : public QWidget, public DesignerForm<Ui::TFrameAdossagRend> {
    Q_OBJECT
public:
    // The legal-person picker of "...": starts on value, gives the chosen key in it on OK (1).
    // The legal-person register's picker by default.
    using JogiSzemelyValaszto = std::function<int(QObject *owner, int user, QVariant &value, bool &changed)>;
    static JogiSzemelyValaszto setJogiSzemelyValaszto(JogiSzemelyValaszto valaszto);

    explicit TFrameAdossagRend(QWidget *parent = nullptr);

    // JogiSzemelyek: the creditor list (JogiSzemelyID, Nev), the owner's active legal persons.
    void Open(Dataset *JogiSzemelyek, int UserID);
    void Insert();
    void Edit(const QVariant &KerelemID, const QVariant &FelvetelID, const QVariant &UgyfelID);
    void Refresh(const QVariant &KerelemID, const QVariant &FelvetelID, const QVariant &UgyfelID);
    void Post(bool Update, const QVariant &KerelemID, const QVariant &FelvetelID);
    void Cancel();
    // The owner's save was rolled back: what a Post wrote is gone, so the data return to
    // editing and the next Post writes them.
    void Visszavonva();
    // Disables the instalment start, end and months when the application was rejected.
    void SetVisibilities(bool Elutasitott);
    // The earlier application; 0 clears it.
    void SetElozoKerelem(const QVariant &KerelemID);
    // Reads the client's earlier applications again (with KerelemID: the current application,
    // whose smaller ids only are offered); the group shows only when there is one.
    void ChangeElozoKerelemDataSet(const QVariant &UgyfelID);
    void ChangeElozoKerelemDataSet(const QVariant &UgyfelID, const QVariant &KerelemID);
    // Computes the instalment end from the start and the months text.
    void ReszletVegeSzamol();
    // The shown values of the change snapshot, each followed by "|".
    QString Pillanatkep() const;

    Dataset *cdsAdossag = nullptr;
    DataSource *dsAdossag = nullptr;
    Dataset *qElozoKerelem = nullptr;
    DataSource *dsElozoKerelem = nullptr;

private:
    QSqlDatabase db() const;
    static QVariant kulcs(const QVariant &id); // 0 and empty become null
    void ures();
    void elozoKerelemMutat();
    void jogiSzemelyValasztas();

    int m_userID = 0;
    QPointer<Dataset> m_jogiSzemelyek;
    QVariant m_kerelemID;
    QVariant m_felvetelID;
    QVariant m_ugyfelID;
    QString m_pillanatkep;
};
