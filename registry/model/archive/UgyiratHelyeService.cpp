/*
 * Holds two fixed selects; with :onk 0 the first keeps every row, and a null Onk counts as 0, so
 * such rows are listed either way.
 */
#include "registry/model/archive/UgyiratHelyeService.h"

#include "registry/model/archive/IrattarijelService.h"

QString UgyiratHelyeService::ListSql()
{
    return QStringLiteral("SELECT ID, Megnevezes, Color, OwnerID FROM IktUgyiratHelye\n"
                          "WHERE (0 = :onk OR coalesce(Onk, 0) <> 1)");
}

QString UgyiratHelyeService::HelySql()
{
    return QStringLiteral("SELECT ID, hely, sorrend FROM IKTIrathelyeView ORDER BY sorrend, hely");
}

