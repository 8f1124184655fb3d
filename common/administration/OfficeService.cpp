#include "common/administration/OfficeService.h"

#include "database/Routines.h"

#include <QRegularExpression>

namespace {

const QString SitesTable = QStringLiteral("CSSIntezmenyTelephelyCimek");
const QString SiteColumns = QStringLiteral("TelepulesID, UtcaID, Hazszam, Epulet, Lepcsohaz, Emelet, Ajto, "
                                           "AzonositoSzam, Tel, Fax, Email, Web");

// Only a work table of this program may be named: the routine writes the name into SQL text.
bool isWorkTableName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^temp_[A-Za-z0-9_]{1,100}$"));
    return pattern.match(name).hasMatch();
}

} // namespace

void registerIntezmenyRoutines()
{
    // @table: the work table; @IntezmenyID: the office; @muvelet: 1 fill, 2 write back, 3 drop.
    RoutineRegistry::instance().add(SpIntezmenyTelephelyMoveName, [](RoutineCall &c) {
        const QString table = c.param(QStringLiteral("table")).toString();
        if (!isWorkTableName(table))
            return 1;
        const QVariant id = c.param(QStringLiteral("IntezmenyID"));
        switch (c.param(QStringLiteral("muvelet")).toInt()) {
        case 1:
            c.exec(QStringLiteral("DELETE FROM %1").arg(table));
            c.exec(
                QStringLiteral("INSERT INTO %1 (IntezmenyID, %2) SELECT IntezmenyID, %2 FROM %3 WHERE IntezmenyID = ? "
                               "ORDER BY ID")
                    .arg(table, SiteColumns, SitesTable),
                {id});
            return 0;
        case 2:
            if (id.isNull())
                return 2;
            c.exec(QStringLiteral("DELETE FROM %1 WHERE IntezmenyID = ?").arg(SitesTable), {id});
            // Rows entered before the office had a key belong to it as well.
            c.exec(QStringLiteral("INSERT INTO %1 (IntezmenyID, %2) SELECT ?, %2 FROM %3 ORDER BY ID")
                       .arg(SitesTable, SiteColumns, table),
                   {id});
            return 0;
        case 3: c.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table)); return 0;
        default: return 3;
        }
    });
}
