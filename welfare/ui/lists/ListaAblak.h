#pragma once
// What the list builder windows share (the welfare "Listák" and the child-protection one): their
// commands, the result right, the common settings of the statement and its build, the statement
// editor of the advanced users, the emptiness check before a print, the read-only transaction an
// edited statement prints in, and the form letters of the listed rows.

#include "common/ui/base/DBBaseForm.h"
#include "welfare/model/lists/ListaService.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>

class Dialect;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QObject;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QWidget;
class TfrmDBBase;
class TframeEllatas;
class TframeListaBeallitasBase;
class TframeListaKerelem;
class TframeListaTamogatas;
class TframeSelect;
class TListaParams;

namespace ListaAblak {

// The right of the statement editor.
constexpr int JogSQLSzerkesztes = 12030;

// The hourglass while a statement runs.
struct WaitCursor {
    WaitCursor();
    ~WaitCursor();
};

// Holds a read-only transaction while an edited statement prints.
class ReadOnly {
public:
    explicit ReadOnly(bool on);
    ~ReadOnly();
    bool failed() const { return m_failed; }

private:
    QSqlDatabase m_db;
    bool m_on = false;
    bool m_failed = false;
};

// Offers sql in the memo editor to a holder of the right jog; an accepted text replaces it when
// it is one SELECT, otherwise "Csak lekérdezés futtatható!" and false. szerkesztett tells
// whether the text was replaced.
bool SQLSzerkesztes(int nUser, int jog, QString &sql, bool *szerkesztett);

// Whether sql returns a row; when not, the engine's error or "Nincsennek a feltételeknek eleget
// tevő tételek." is shown.
bool VanSora(const QString &sql);

// The parameters of a print common to the list builders: the note (the memo with the grant
// frame's transfer type, payment period and measure), the statement, the new page per group
// and the grant frame's extra data column.
void FillListaParams(TListaParams &params, const QString &sql, const QString &memo, const TframeListaTamogatas *t,
                     const TframeListaBeallitasBase *b);

// The template chooser of the letters (ShowIratmintaDlg's signature); tests replace it.
using IratmintaValasztoFn = std::function<int(QObject *owner, int nUser, int nEllatasID, QVariant &value)>;

// The letters of the rows: the progress label and gauge shown (1 to the number of rows), a
// template of the program's letter kind chosen for the user, each row to merge merged and
// printed without showing, then "A körlevelek nyomtatása elkészült!" (also without a template).
void Korlevelek(QWidget *owner, int nUser, int programType, const QList<ListaService::LevelSor> &sorok, QLabel *label,
                QProgressBar *gauge, const IratmintaValasztoFn &valaszto);
// The same over the rows of sql, once or repeated per row (egyszer); none when sql is empty.
void Korlevelek(QWidget *owner, int nUser, int programType, const QString &sql, bool egyszer, QLabel *label,
                QProgressBar *gauge, const IratmintaValasztoFn &valaszto);

// A command of the window: its action and the button that runs it (enabled with the action).
struct Parancs {
    QPushButton *button;
    QAction *action;
};

// The four commands of a list builder window on the window: printing (after "Valóban nyomtatni
// szeretne?") and preview run nyomtatas(bPrint), letters run levelezes, Esc and close close.
void Parancsok(TfrmDBBase *form, Parancs print, Parancs preview, Parancs letters, Parancs close,
               const std::function<void(bool bPrint)> &nyomtatas, const std::function<void()> &levelezes);

// Whether the user's group sees the result grid (groups 1, 2 and 6).
bool EredmenyJog(int nUser);

// The rights' part of opening a window: the result pane with its refresh and export for the
// users who see it (the grid opened), the statement editor's box for the holders of its right.
// Whether the result pane shows.
bool JogokSzerint(int nUser, QWidget *eredmenyPanel, TframeSelect *eredmeny, QAction *frissites, QAction *exportalas,
                  QCheckBox *szerkeszto);

// The type box filled with the list types' captions, none chosen, without a change signal.
void Tipusok(QComboBox *box, const QStringList &tipusok);

// Before a print: a benefit ticked (unless only clients are listed), then an item of the list;
// otherwise the page to tick it on is shown with its message, and false.
bool VanValasztas(QTabWidget *lapok, QWidget *ellatasLap, QWidget *adatLap, const TframeEllatas *ellatas,
                  const TframeListaBeallitasBase *b, const QCheckBox *csakUgyfel);

// The statement of a print offered in the editor when its box is ticked, then the emptiness
// check; false when nothing prints. szerkesztett tells whether the text was replaced.
bool Elokeszites(int nUser, const QCheckBox *szerkeszto, QString &sql, bool *szerkesztett);

// The result grid's rows saved to a file, when the pane shows and its statement ran.
void Exportalas(QWidget *owner, int nUser, bool shown, TframeSelect *eredmeny);

// The table list of the statement sql gives; the combining box is unticked first.
void Tablazat(QWidget *owner, int nUser, QCheckBox *osszevont, const std::function<QString()> &sql);

// Whether a page of the window's page control is shown, and showing or hiding it.
bool LapLathato(const QTabWidget *lapok, QWidget *lap);
void LapMutat(QTabWidget *lapok, QWidget *lap, bool shown);

// The pages and criteria frames a list builder's statement is assembled from.
struct Keretek {
    QTabWidget *lapok;
    QWidget *ellatasLap;
    QWidget *tamogatasLap;
    QWidget *kerelemLap;
    TframeListaBeallitasBase *beallitas;
    const TframeEllatas *ellatas;
    const TframeListaTamogatas *tamogatas;
    const TframeListaKerelem *kerelem;
};

// The settings of the statement the list builders share: the type and its items (the settings
// frame refreshed first), the shown pages' conditions, the combining box and the grant frame's
// amount and final-decision boxes. ugyfelWhere is the client frame's condition.
ListaService::Osszeallitas OsszeallitasKeretekbol(const Keretek &k, int programType, const QString &ugyfelWhere);

// The statement build gives on the database's dialect; a build error (hiba) is shown and gives
// an empty text, a statement is also written to the diagnostic copy tempFajl.
QString Utasitas(const QString &tempFajl, const std::function<QString(const Dialect &d, QString *hiba)> &build);

} // namespace ListaAblak

// The window both list builders stand on: the pages, frames, buttons and actions their forms name
// alike, the result export, table list and letters' page commands, and the pages shown or hidden.
class TfrmListaAlap : public TfrmDBBase {
public:
    using TfrmDBBase::TfrmDBBase;

    bool IsTabShown(QWidget *page) const;
    virtual void Tablazat() = 0;
    virtual void Exportalas() = 0;

    // --- design ---
    QTabWidget *PageControl1 = nullptr;
    QWidget *tsEllatas = nullptr;
    QWidget *tsTamogatas = nullptr;
    QWidget *tsKerelem = nullptr;
    QWidget *tsUgyfel = nullptr;
    TframeEllatas *frameEllatas1 = nullptr;
    QPushButton *btnTablazat = nullptr;
    QSplitter *Splitter1 = nullptr;
    QRadioButton *rbEgyszer = nullptr;
    QRadioButton *rbTobbszor = nullptr;
    QLabel *lKorlevel = nullptr;
    QProgressBar *pbKorlevel = nullptr;
    QPushButton *btnNyomtatas = nullptr;
    QPushButton *btnNyomtataskep = nullptr;
    QPushButton *btnLevelezes = nullptr;
    QPushButton *btnBezaras = nullptr;
    QAction *aLevelezes = nullptr;
    QAction *aBezaras = nullptr;
    QAction *aExport = nullptr;

protected:
    // The controls above from the window's form.
    template <class Form> void kozosVezerlok(const Form &ui)
    {
        PageControl1 = ui.PageControl1;
        tsEllatas = ui.tsEllatas;
        tsTamogatas = ui.tsTamogatas;
        tsKerelem = ui.tsKerelem;
        tsUgyfel = ui.tsUgyfel;
        frameEllatas1 = ui.frameEllatas1;
        btnTablazat = ui.btnTablazat;
        Splitter1 = ui.Splitter1;
        rbEgyszer = ui.rbEgyszer;
        rbTobbszor = ui.rbTobbszor;
        lKorlevel = ui.lKorlevel;
        pbKorlevel = ui.pbKorlevel;
        btnNyomtatas = ui.btnNyomtatas;
        btnNyomtataskep = ui.btnNyomtataskep;
        btnLevelezes = ui.btnLevelezes;
        btnBezaras = ui.btnBezaras;
        aLevelezes = ui.aLevelezes;
        aBezaras = ui.aBezaras;
        aExport = ui.aExport;
    }
    // Export and the table list on their action and button; letters only on the page levelezesLap.
    void kozosParancsok(QWidget *levelezesLap);
    void setTabShown(QWidget *page, bool shown);
};
