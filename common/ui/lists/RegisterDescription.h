#pragma once
// A simple register described as data: its table and key, the statement of its list, its
// columns, its delete statement, its right and caption, the key its picker hands back, the
// colours of its rows, the values a new row starts with, the fields no two rows share, who may
// delete and whether it is read only. TfrmRegister shows one; its edit area is the register's
// Designer form.
//
//   const RegisterDescription &description()
//   {
//       static const RegisterDescription s{
//           .name = "frmOrszag", .caption = QStringLiteral("Ország"), .right = 10,
//           .table = QStringLiteral("Orszag"), .listSql = QStringLiteral("SELECT ..."),
//           .columns = {{.name = "Nev", .kind = FieldKind::String, .size = 50, .label = ...}},
//           .deleteSql = QStringLiteral("DELETE FROM Orszag WHERE ID=:ID")};
//       return s;
//   }

#include "common/ui/lists/ListWindowSupport.h"
#include "platform/data/Dialect.h"

#include <QList>
#include <QString>
#include <QVariant>

// A column of the list: the field name, its kind and size, its caption, where it comes from in
// the statement (the column of the same name when empty), whether the grid shows it, whether
// it is read only or required, the texts of a Boolean ("Igen;Nem"), whether the engine gives
// its value on insert, the format it shows in, its width and whether it is a column of the table.
struct RegisterColumn {
    const char *name = nullptr;
    FieldKind kind = FieldKind::String;
    int size = 0;
    QString label{};
    QString origin{};
    bool visible = true;
    bool readOnly = false;
    bool required = false;
    QString displayValues{};
    bool autoIncrement = false;
    // The grid's format of the value ("### ### ##0"); the field's own when empty.
    QString displayFormat{};
    // The column's width in the grid (0: the field's own).
    int width = 0;
    // The field is the column of the same name of the register's table.
    bool base = false;
    // A value the statement computes without an origin: it neither filters nor sorts.
    bool computed = false;
};

// A value a new row of the register starts with.
struct RegisterValue {
    const char *field = nullptr;
    QVariant value{};
};

// Who may delete rows: as the list base leaves it, always, whoever may insert, nobody.
enum class RegisterDeleting { AsBase, Always, WithInsert, Never };

struct RegisterDescription {
    // The window's object name (settings are kept under it); empty keeps the class name.
    const char *name = nullptr;
    QString caption{};
    // The right that gates inserting, modifying and deleting (0: none).
    int right = 0;
    int helpContext = 0;
    QString table{};
    QString key = QStringLiteral("ID");
    QString listSql{};
    QList<RegisterColumn> columns{};
    QString deleteSql{};
    // The key a picker hands back when the caller names none (the table's key when empty).
    QString pickerKey{};
    // Columns sort by a click on their title; the list's first order is by this column (0: none).
    bool autoSort = true;
    int sortColumn = 0;
    // A picker runs in a tool window's frame.
    bool toolPicker = false;
    // The colours of a row by its values (the grid's own when empty).
    SorSzinRacsDelegate::SzinFv rowColour{};
    // The values a new row starts with.
    QList<RegisterValue> newRow{};
    // Fields another row of the table may not hold the same values of (all of them; any one
    // of them with uniqueAny): the save is refused with the duplicate warning.
    QStringList unique{};
    bool uniqueAny = false;
    RegisterDeleting deleting = RegisterDeleting::AsBase;
    // Nothing is inserted, modified or deleted through the window.
    bool readOnly = false;
};
