#pragma once
// The household and family frames other windows show: TframeHaztartas_ext (the client window's
// household tab: counts, household number and members, with "Háztartás módosítás" and "Új
// háztartás"), TFrameCsaladTabSheet (the client's family at a date) and TframeHaztartas (the
// grant window's read-only member list). Their statements are FrameHaztartasService's.

#include "common/ui/lists/SelectFrame.h"
#include "common/ui/clients/UgyfelHaztartasOldal.h"

#include <QDate>
#include <QFrame>
#include <QVariant>
#include <functional>
#include "platform/ui/DesignerForm.h"
#include "ui_FrameCsaladTabSheet.h"
#include "ui_FrameHaztartasExt.h"

class DataSource;
class Dataset;

class TframeHaztartas_ext : public QFrame, public UgyfelHaztartasOldal, public DesignerForm<Ui::TframeHaztartas_ext> {
    Q_OBJECT
public:
    explicit TframeHaztartas_ext(QWidget *parent = nullptr);

    // The dialogs of the two buttons; set by tests, else the households picker and the wizard.
    using HaztartasValasztoFn = std::function<int(QObject *owner, int user, QVariant &haztartasID)>;
    using WizardFn = std::function<int(QObject *owner, int user, int &haztartasID, int programType, int ugyfelID)>;
    static inline HaztartasValasztoFn HaztartasValaszto;
    static inline WizardFn Wizard;

    void init(QObject *owner, int userID);
    void openUgyfel(const QVariant &ugyfelID) override;
    void open(int haztartasID);
    void refreshForce();
    QWidget *widget() override { return this; }

    int UgyfelID() const { return m_ugyfelID; }
    int HaztartasID() const { return m_haztartasID; }
    // Times the household was read (refreshForce), for the tab's reload rule.
    int Betoltesek() const { return m_betoltesek; }

    Dataset *quTagok = nullptr;
    DataSource *dsTagok = nullptr;

    void btnHaztartasModositasClick();
    void btnUjHaztartasClick();

private:
    QObject *m_owner = nullptr;
    int m_userID = 0;
    int m_programType = 0;
    int m_ugyfelID = -1;
    int m_haztartasID = -1;
    int m_betoltesek = 0;
};

class TFrameCsaladTabSheet : public QFrame, public DesignerForm<Ui::TFrameCsaladTabSheet> {
    Q_OBJECT
public:
    explicit TFrameCsaladTabSheet(QWidget *parent = nullptr);

    // The families register of "..." (owner, user, family, client); set by tests, else
    // ShowCsaladDlg.
    using CsaladDlgFn = std::function<int(QObject *owner, int user, int csaladID, int ugyfelID)>;
    static inline CsaladDlgFn CsaladDlg;

    void Load(const QVariant &ugyfelID, int userID, const QDate &datum);
    void btnCsaladClick();

    Dataset *quCsalad = nullptr;
    DataSource *dsCsalad = nullptr;

private:
    QVariant m_ugyfelID;
    int m_userID = 0;
    QDate m_datum;
};

class TframeHaztartas : public TframeSelect {
    Q_OBJECT
public:
    explicit TframeHaztartas(QWidget *parent = nullptr);
    void Open(int nUserID) override;
    void RefreshTable(const QVariant &ugyfelID);

private:
    QVariant m_ugyfelID;
};

// Installs TframeHaztartas_ext as the client window's household page; called at program start.
void installHaztartasOldal();
