#pragma once
// What the list builder windows share (the welfare "Listák" and the child-protection one): the
// statement editor of the advanced users, the emptiness check before a print, the read-only
// transaction an edited statement prints in, and the form letters of the listed rows.

#include "welfare/model/lists/ListaService.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>

class QLabel;
class QObject;
class QProgressBar;
class QWidget;
class TframeListaBeallitasBase;
class TframeListaTamogatas;
class TListaParams;

namespace ListaAblak {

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

} // namespace ListaAblak
