#pragma once
// TfrmJogcim2 "Támogatás / jogcím": the benefit kinds of the running program (master) and
// their legal titles (detail). Kinds come with the database: the window sets their options and
// archives them; titles are added, changed and (own ones) deleted here. The rules and the SQL
// are JogcimService's. Right 12001.

#include "common/ui/lists/BaseMasterDetailZimra.h"

#include <functional>

class DBCheckBox;
class DBComboBox;
class DBDateTimePicker;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class QCheckBox;
class QPushButton;
class QToolButton;
class TframeTamogatasOsszeg;

class TfrmJogcim2 : public TfrmBaseMasterDetailZimra {
    Q_OBJECT
public:
    // preselected: the kind a picker was opened with (0 none).
    TfrmJogcim2(QObject *AOwner, int nUser, int nType, int nFormStyle, int preselected = 0);

    // The "%" prompt of a limit: title, label and the offered text; false on cancel. A
    // line-edit dialog unless replaced (tests).
    using SzazalekPromptFn
        = std::function<bool(QWidget *parent, const QString &title, const QString &label, QString &value)>;
    static inline SzazalekPromptFn SzazalekPrompt;

    // The main window's text of the school-holiday titles' tokens (child-protection program):
    // read and written through the main window's property "GyermekSzunEtk".
    QString GyermekSzunEtk() const;
    void SetGyermekSzunEtk(const QString &tokens);

    // The two "%" buttons.
    void SzazalekExecute(bool maximum);
    // "Archiválás".
    void ArchivalExecute();

    int ElozoEllForma = 0; // the preselected kind
    int Modul = 0; // the program type

    // --- design: kind page ---
    QWidget *TSEllatas = nullptr;
    DBEdit *edEllForma = nullptr, *edRovidnev = nullptr, *edFelvizsgalat = nullptr, *edPTR = nullptr;
    DBComboBox *cbFizetes = nullptr;
    QLabel *lbJovSzamolas = nullptr;
    DBLookupComboBox *lucbJovSzamolas = nullptr, *lucbSzamolasTip = nullptr;
    DBCheckBox *cbAktiv = nullptr, *cbJogosultsag = nullptr, *cbHaztartasKotelezo = nullptr, *cbHaztKizaras = nullptr,
               *cbCsaladKizaras = nullptr;
    QCheckBox *cbInaktiv = nullptr;
    QPushButton *btnArchival = nullptr;
    // --- design: title pages ---
    QWidget *TSJogcim = nullptr, *TSOsszeg = nullptr, *TSOktatas = nullptr;
    QLabel *lbJogcim = nullptr, *lbFolyositas = nullptr, *lbFutamidoEv = nullptr, *lbFutamidoNap = nullptr,
           *lbMinOsszeg = nullptr, *lbMaxOsszeg = nullptr, *lbPTellKod = nullptr, *lbMaxHonap = nullptr;
    DBEdit *edJogcim = nullptr, *edFutamidoEv = nullptr, *edFutamidoNap = nullptr, *edMinOsszeg = nullptr,
           *edMaxOsszeg = nullptr, *edMaxHonap = nullptr;
    DBComboBox *cbFolyositas = nullptr;
    DBLookupComboBox *lucbSzamolasMod = nullptr, *lucbPTellKod = nullptr;
    QToolButton *btnMinSzazalek = nullptr, *btnMaxSzazalek = nullptr;
    DBCheckBox *cbJogcimAktiv = nullptr, *cbKerekites = nullptr, *cbVisszafizetendo = nullptr, *cbEllkeres = nullptr,
               *cbGenOsszeg12 = nullptr, *cbDEC31IG = nullptr;
    QCheckBox *cbSzunEtk = nullptr;
    DBMemo *meJogcimDetails = nullptr;
    DBDateTimePicker *dtOktKezdete = nullptr, *dtOktVege = nullptr;
    // The dated amounts of the current title (page "Alapértelmezett támogatás összeg").
    TframeTamogatasOsszeg *frameTamogatasOsszeg = nullptr;
    QAction *aArchival = nullptr, *aMinSzazalek = nullptr, *aMaxSzazalek = nullptr, *aSpecialisAdatok = nullptr;
    // Lists: calculation modes, the means-test bases, the base-amount methods, the register's
    // purposes of use.
    Dataset *qSzamolasMod = nullptr, *qJovSzamolas = nullptr, *qAlapOsszegMod = nullptr, *qPTellKod = nullptr;

protected:
    void FormCreate(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void ListAfterScroll(ListPane &pane) override;
    void ListNewRecord(ListPane &pane) override;
    void ListBeforePost(ListPane &pane) override;
    void ListAfterPost(ListPane &pane) override;
    void ListAfterCancel(ListPane &pane) override;
    void ListStateChange(ListPane &pane) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createJogcim2Design();
    void openLists();
    void kindBecameCurrent();
    void titleBecameCurrent();
    void titleEditState();
    int currentKind() const;
    QObject *mainWindowWithTokens() const;
    void lejaratEvKeyReleased();
    // The pension minimum the limits are computed from.
    Currency nyugdijMinimum() const;
};

// Opens the window as a child of the main window (the open one with bOneFrm).
TfrmJogcim2 *ShowJogcim2Frm(QObject *pOwner, int nUser, bool bOneFrm);
// The window as a modal picker on the kind and title (empty counts as 0); on OK both take the
// chosen row's keys. Returns the modal result.
int ShowJogcim2Dlg(QObject *pOwner, int nUser, QVariant &EllFormaID, QVariant &JogcimID);
