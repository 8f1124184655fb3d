#pragma once
// Pieces of a list window's work that need little of the window itself: a control's
// remembered value, the switch to active rows, the texts of a Boolean filter, the first
// control of an edit area, the link fields of a new dependent row, the binding of an edit
// area's controls, the open function and the modal picker of a register, a grid that colours
// its rows by their record, side lists and the printed columns of a list.

#include "common/ui/base/BaseForm.h"
#include "common/ui/lists/ListPane.h"
#include "common/ui/output/PrintDS.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

class DataSource;
class Dataset;
class Field;
class QWidget;
class SettingsKey;
class TfrmBaseZimra;

// Writes (bRead false) the value of a data-aware control to section of ri under the
// control's name, or reads it back into the control's field while its record is edited.
void SerializeControlState(SettingsKey &ri, const QString &section, QWidget *control, bool bRead);

// Reopens q with only its active rows (mode 2 or 3) or with every row again (other modes);
// the list's own statement is kept for the way back.
void SzuresAktivra(Dataset &q, int mode);

// The text a Boolean field's filter shows for bValue: the field's display values ("yes;no")
// when it has them, else "Igen"/"Nem".
QString BooleanFilterText(const Field *field, bool bValue);

// Focuses the first enabled control of control (of a page control: its current page, after
// turning to the first page when firstPage) that takes the focus by tab.
void FocusFirstControl(QWidget *control, const QWidget *window, bool firstPage);

// The fields of a new row of ds that bind it to its master row take the master row's values.
void CopyMasterLinkFields(Dataset &ds);

// Binds every control under area that names its field in the dynamic property "dataField" to
// that field of source. Answers the names of the controls that name a field but cannot show
// one (none when all are bound).
QStringList BindDataFields(QWidget *area, DataSource *source);

// Before a save: a non-empty value of field that another row already holds (taken answers,
// given the value and the edited row's key, null while inserting) is refused with the warning
// "A megadott adat már rögzítve lett!" and the field focused.
void RefuseDuplicate(TfrmBaseZimra &form, Field *field,
                     const std::function<bool(const QString &value, const QVariant &id)> &taken);

// A window class that keeps one open window per form type (not one in all) says so:
//   static constexpr bool OneWindowPerType = true;
template <class T>
concept OpensOnePerType = requires
{
    requires T::OneWindowPerType;
};

// The window T as a child of the main window; with bOneFrm an open one (of the same form type
// where T opens one per type) comes to the front, after its OpenedAgain(args...) where T has
// one (a warning that it shows other data). prepare (when given) readies a new window before
// it shows; an open one is left as it is.
template <class T, class... Args>
T *openRegisterPrepared(const std::function<void(T &form)> &prepare, QObject *pOwner, int nUser, bool bOneFrm = true,
                        int nType = 0, Args &&...args)
{
    if (bOneFrm) {
        T *open = nullptr;
        if constexpr (OpensOnePerType<T>)
            open = FindMDIChild<T>(nType);
        else
            open = FindMDIChild<T>();
        if (open) {
            if constexpr (requires { open->OpenedAgain(args...); })
                open->OpenedAgain(args...);
            open->BringToFront();
            return open;
        }
    }
    auto *form = CreateForm<T>(pOwner, nUser, nType, FormStyleMDIChild, std::forward<Args>(args)...);
    if (prepare)
        prepare(*form);
    form->Show();
    return form;
}

template <class T, class... Args>
T *openRegister(QObject *pOwner, int nUser, bool bOneFrm = true, int nType = 0, Args &&...args)
{
    return openRegisterPrepared<T>({}, pOwner, nUser, bOneFrm, nType, std::forward<Args>(args)...);
}

// The window T as a modal picker of form type nType standing on the row whose key (keyField,
// or the window's own key when empty) holds value; on OK value takes the chosen row's key.
// Returns the modal result.
template <class T, class... Args>
int pickFromRegister(QObject *pOwner, int nUser, QVariant &value, const QString &keyField, int nType, Args &&...args)
{
    FormPtr<T> form(new T(pOwner, nUser, nType, FormStyleModal, std::forward<Args>(args)...));
    if (!keyField.isEmpty())
        form->SetTableIDName(keyField);
    form->AfterConstruction();
    form->SetSelectedFieldValue(value);
    return form->PickModal(value);
}

template <class T>
int pickFromRegister(QObject *pOwner, int nUser, QVariant &value, const QString &keyField = QString())
{
    return pickFromRegister<T>(pOwner, nUser, value, keyField, 0);
}

// The colours of a grid row: text and background (invalid background: the grid's own).
struct RacsSorSzin {
    QColor szoveg;
    QColor hatter;
};

// Rows coloured by the record they show, while the list is browsed: the selected cell takes the
// text colour as its background with white text (a cell given only a background is selected as
// the grid selects it). The function sees the cell's column in opt.index. The colour function reads a field of the row
// through `mezo` and may change the cell's options further (a struck-out font); a row given
// neither colour is drawn as the grid draws it.
class SorSzinRacsDelegate : public ZimraGridDelegate {
public:
    using Mezo = std::function<QVariant(const char *name)>;
    using SzinFv = std::function<RacsSorSzin(const Mezo &mezo, QStyleOptionViewItem &opt)>;

    SorSzinRacsDelegate(DBGrid *grid, TfrmBaseZimra *form, SzinFv szin);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    DBGrid *m_grid;
    SzinFv m_szin;
};

// Cells drawn as every list draws them (ZimraGridDelegate, bold rows when boldRows) after a
// function adjusts their options by the grid's dataset (none when it has none) and the row: a
// colour, a font.
class SorOpcioRacsDelegate : public ZimraGridDelegate {
public:
    using OpcioFv = std::function<void(const Dataset *ds, int row, QStyleOptionViewItem &opt)>;

    SorOpcioRacsDelegate(DBGrid *grid, TfrmBaseZimra *form, bool boldRows, OpcioFv opcio);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    DBGrid *m_grid;
    OpcioFv m_opcio;
};

// Reads a side list of the window again; an error is shown as the window shows the database's.
void ListaUjraolvasas(TfrmBaseZimra &form, Dataset *list);
// The window modally as the picker of field (standing on its value); on OK the field's record
// goes into edit and the field takes the chosen row's key. Returns the modal result.
int MezoValasztas(TfrmBaseZimra &form, Field *field);

// A side list read by a statement on the main connection (opened by its window).
Dataset *OldalLista(QObject *parent, const char *name, const QString &sql);
// A fixed list of ID (of the kind) and Nev rows.
Dataset *FixOldalLista(QObject *parent, const char *name, FieldKind kulcs,
                       const QList<QPair<QVariant, QString>> &sorok);

// Declares a field of a list with its caption (UTF-8) and, when given, its origin in the statement.
Field &ListaMezo(Dataset &ds, const char *mezo, FieldKind fajta, const char *felirat, const char *eredet,
                 int meret = 0);

// The visible columns of the window's grid that show a field, for printing the list: the width
// of the n-th printed column from its width in the grid.
TPrintFieldList NyomtatottOszlopok(const TfrmBaseZimra &form,
                                   const std::function<int(int n, int szelesseg)> &szelesseg);
