#pragma once
// The change logs' rules without widgets: the four logs' columns and export settings, the
// period a log opens on, the month menu's periods, the statement kind of an export and the
// log query (its view, the operation kind, the period and the kind switches as bound values;
// the filter and the order through ListQuery).
//
//   LogSelectQuery q(AlszamLogBeallitas());
//   q.setMuvelet(1); q.setIdoszak(KezdoIdoszak(QDate::currentDate()));
//   q.applyTo(quLog, filter, QStringLiteral(" ORDER BY MuveletDatuma DESC"));

#include "common/model/lists/ListFilter.h"
#include "platform/data/Dataset.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A grid column of a log: field, caption, width in pixels (0: the field's own), kind and size.
struct LogOszlop {
    QString field;
    QString caption;
    int width = 0;
    FieldKind kind = FieldKind::Unknown;
    int size = 0;
};

// One log frame's fixed settings.
struct LogBeallitas {
    QString view;
    QList<LogOszlop> oszlopok;
    // Every column of the view as the schema spells it (the engines differ in the case of the
    // names a "SELECT *" returns; declared fields keep one spelling).
    QStringList mezok;
    QString defaultFileName;
    // The table named in the SQL and XML exports; empty: "egyszerulog" / "Fejlettlog".
    QString tableName;
    QStringList keyFields;
    // The kind switches ("Gyűjtő számok", "Főszámok"): the fields a collective and a main
    // number fill; empty in the logs without them.
    QString gyujtoField;
    QString foszamField;
    // Fields left out of the CSV and spreadsheet exports.
    QStringList exportKihagy;
    // The field that marks a collective row and the value that does (empty value: filled).
    QString gyujtoJelField;
    QString gyujtoJelErtek;
    // The field whose value is the grid's hint (the row's subject); empty: the record count.
    QString hintField;

    bool hasKindSwitches() const { return !gyujtoField.isEmpty(); }
};

LogBeallitas FoszamLogBeallitas();
// subjectCaption: the caption of the subject column ("Settings"/"Alszamtargy").
LogBeallitas AlszamLogBeallitas(const QString &subjectCaption = QStringLiteral("Tárgy"));
LogBeallitas KapjakLogBeallitas();
LogBeallitas IrattariJelLogBeallitas();

// A period of whole days.
struct LogIdoszak {
    QDate tol;
    QDate ig;
    bool operator==(const LogIdoszak &) const = default;
};

// The current month; before the 10th the previous one.
LogIdoszak KezdoIdoszak(const QDate &today);
// The whole month (1-12) of the year.
LogIdoszak HonapIdoszak(int year, int month);
// The to-date moved up to the from-date when it is earlier.
QDate IgazitottIg(const QDate &tol, const QDate &ig);
// The month menu's names, January first (fixed Hungarian names).
QStringList HonapNevek();

// The statement kind of the SQL exports for an operation kind: 1 (insert) gives 0, 2 (update)
// gives 3, any other 4 (the exporter keeps its own kind).
int SQLExportKind(int muveletID);
// The file's table name: the frame's, else the fallback ("egyszerulog", "Fejlettlog").
QString ExportTableName(const LogBeallitas &b, const QString &fallback);

// The operation kinds (IktLogmuvelet) by ID.
QList<QPair<int, QString>> LogMuveletek(const QSqlDatabase &db);

// The query of a log: "SELECT *" from its view, the operation kind equal and the operation
// time from the from-date's 0:00 up to but not including the day after the to-date, in the
// logs with kind switches a collective row while "Gyűjtő számok" is ticked or a main-number
// row while "Főszámok" is; every value bound.
class LogSelectQuery {
public:
    explicit LogSelectQuery(const LogBeallitas &b);

    void setMuvelet(int muveletID) { m_muvelet = muveletID; }
    void setIdoszak(const LogIdoszak &idoszak) { m_idoszak = idoszak; }
    void setKinds(bool gyujto, bool foszam)
    {
        m_gyujto = gyujto;
        m_foszam = foszam;
    }

    // The statement without filter and order (the template of every re-query).
    const QString &templateSql() const { return m_template; }
    // Sets the statement (template, filter, order line) and every value on a closed dataset.
    void applyTo(Dataset &ds, const ListFilter &filter, const QString &orderLine) const;

private:
    QString m_template;
    bool m_kinds = false;
    int m_muvelet = 0;
    LogIdoszak m_idoszak;
    bool m_gyujto = true;
    bool m_foszam = true;
};
