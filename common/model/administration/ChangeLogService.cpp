/*
 * Renders one program type's recent change-log entries as an HTML page. The cutoff comes from the
 * database's clock, the query filters and sorts, and the loop appends each row between a fixed
 * head and the closing tags.
 */
#include "common/model/administration/ChangeLogService.h"
#include "common/model/base/DatabaseErrorText.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString ChangeLogLineBreak = QStringLiteral("\r\n");

const QString ChangeLogPageHead = QStringLiteral(
    "<html><head><title></title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Windows-1250\"/>"
    "</head><body>");

} // namespace

QString ChangeLogPage(const QSqlDatabase &db, int programType)
{
    QString page = ChangeLogPageHead;
    // This comes before the dialect lookup and the queries, so a closed connection gives the bare
    // page and no error.
    if (!db.isOpen())
        return page + QStringLiteral("</body></html>");
    const Dialect &d = Dialect::of(db);
    const QDateTime now = d.dateTimeFromSql(runScalar(db, QStringLiteral("SELECT %1").arg(d.now())));
    // This computer's clock steps in only when the database's time cannot be read. addMonths keeps
    // the time of day and shortens the day where needed: 31 August goes back to the last day of
    // February.
    const QDateTime from = (now.isValid() ? now : QDateTime::currentDateTime()).addMonths(-6);

    QSqlQuery QChangeLog(db);
    QChangeLog.setForwardOnly(true);
    QChangeLog.prepare(QStringLiteral("select ID, LogDate, Version, Content, PublishDate, Modul\n"
                                      "from ChangeLog\n"
                                      "where\n"
                                      "  PublishDate >= ?\n"
                                      "  and Modul like ? \n"
                                      "order by PublishDate DESC, LogDate DESC, ID DESC"));
    QChangeLog.addBindValue(d.dateTimeToSql(from));
    // The commas keep numbers apart: type 3 gives "%,3,%", which matches ",1,3," but not ",13,".
    // Modul therefore needs a comma before and after each number, the first and last included.
    QChangeLog.addBindValue(QStringLiteral("%,%1,%").arg(programType).left(20));
    if (!QChangeLog.exec())
        throw DatabaseError(d, QChangeLog.lastError());
    while (QChangeLog.next()) {
        // Values are read by position, so the order of the SELECT columns must stay in step with
        // the indexes here.
        const QDateTime published = d.dateTimeFromSql(QChangeLog.value(4));
        page += QStringLiteral("<b><u>Dátum: ") + published.toString(QStringLiteral("yyyy.MM.dd"))
            + QStringLiteral("</u></b><br/>") + ChangeLogLineBreak;
        page += QStringLiteral("<b><u>Verzió: ") + QChangeLog.value(2).toString() + QStringLiteral("</u></b><br/><br/>")
            + ChangeLogLineBreak;
        page += QChangeLog.value(3).toString() + QStringLiteral("<br/><br/>") + ChangeLogLineBreak;
    }
    return page + QStringLiteral("</body></html>");
}
