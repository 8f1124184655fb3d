#pragma once
// TfrmLevonasJogcim "Levonás jogcímek": the deduction groups (master; only "Aktív" changes)
// and their titles (detail): percentage or amount, default creditor, statistics line, register
// code, and the pushes of a new percentage or the default creditor onto the deductions already
// recorded. Opened modally, or as a child window from the payments program's menu. The rules
// and SQL are LevonasJogcimService's. Right 14000.

#include "common/ui/lists/BaseMasterDetailZimra.h"

#include <QDate>
#include <functional>

class DBCheckBox;
class Dataset;
class DBEdit;
class Field;
class DBLookupComboBox;
class QLabel;
class QPushButton;
class QToolButton;

class TfrmLevonasJogcim : public TfrmBaseMasterDetailZimra {
    Q_OBJECT
public:
    TfrmLevonasJogcim(QObject *AOwner, int nUser, int nType, int nFormStyle);

    // Pop-up "Alkalmaz": the title's percentage onto its deductions from a date.
    void SzazalekAlkalmazExecute();
    // "Alkalmaz": the default creditor onto the title's deductions.
    void JogiSzemelyAlkalmazExecute();
    // The creditor button "...": the legal-person picker on the title's creditor.
    void JogiSzemelyExecute();
    // The register button "...": the pairing dialog of "TAMOGATAS_JOGCIME".
    void PTellKodExecute();
    // Amount and percentage fields disable each other.
    void MertekChanged();

    // --- design: group ---
    QWidget *TSCsoport = nullptr;
    DBEdit *edLevonasCsoport = nullptr;
    DBCheckBox *cbAktiv = nullptr;
    // --- design: title ---
    QWidget *TSLevonasJogcim = nullptr;
    QLabel *lbKshStat = nullptr;
    DBEdit *edLevonasJogcim = nullptr, *edSzazalek = nullptr, *edOsszeg = nullptr;
    DBLookupComboBox *lucbCelJogiSzemely = nullptr, *lucbKshStat = nullptr, *lucbPTellKod = nullptr;
    DBCheckBox *cbJogcimAktiv = nullptr;
    QToolButton *btnJogiSzemely = nullptr, *btnPTellKod = nullptr;
    QPushButton *btnAlkalmaz = nullptr;
    QAction *aSzazalekAlkalmaz = nullptr, *aJogiSzemelyAlkalmaz = nullptr, *aJogiSzemely = nullptr,
            *aPTellKod = nullptr;
    // Lists: creditors with their primary site, statistics lines, register codes.
    Dataset *qJogiSzemely = nullptr, *qKshStat = nullptr, *qPTellKod = nullptr;

    // The date from which a new percentage holds ("Érvénybelépés ideje"); false on cancel. The
    // date dialog unless replaced (tests).
    using DatumPromptFn = std::function<bool(QObject *owner, int user, QDate &datum)>;
    static inline DatumPromptFn DatumPrompt;

protected:
    void FormCreate(QObject *Sender) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListNewRecord(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;

private:
    int currentCsoport() const;
    QVariant currentJogcim() const;
    void openList(Dataset *list);
    void refreshJogiSzemely();
    void groupBecameCurrent();
};

// The window as a child of the main window (the payments program's "Levonás jogcíme..."); with
// bOneFrm an open one comes to the front.
TfrmLevonasJogcim *ShowLevonasJogcimFrm(QObject *pOwner, int nUser, bool bOneFrm);
// The window as a modal dialog for classifying titles to statistics lines: the line's label
// in bold, the groups on the first one named "Közüzemi...". Returns the modal result.
int ShowLevonasJogcimDlg(QObject *pOwner, int nUser);
// The window as a modal picker on the group and the title (the group looked up from the title
// when empty); on OK both take the current rows' keys. Returns the modal result.
int ShowLevonasJogcimDlg(QObject *pOwner, int nUser, QVariant &LevonasCsoportID, QVariant &LevonasJogcimID);
// The same picker for a field: on the group and on the title the field holds; on OK the
// field's record is put into edit unless it is edited or inserted, and the field takes the
// chosen title; Cancel changes nothing. Returns the modal result.
int ShowLevonasJogcimFieldDlg(QObject *pOwner, int nUser, const QVariant &LevonasCsoportID, Field *target);

// The amount or the percentage of a deduction closed by a value typed in the other: emptied
// (the field of ds too, while it is edited), greyed and disabled; else enabled on the window
// colour. Shared by the deductions register.
void LevonasMertekLezar(DBEdit *edit, bool off, Dataset *ds, const char *field);
