/*
 * Checks a medium's flags before its save and afterwards clears the default and e-mail flags on
 * the other rows.
 */
#include "registry/model/post/KuldemenyadathordozoService.h"

#include "platform/data/SqlRun.h"

QString KuldemenyadathordozoService::ListSql()
{
    return QStringLiteral("SELECT ID, Megnevezes, Elektronikus, Kiserolevel, Alapertelmezett, Email, Feltolteni, "
                          "Kapcsolodik, Webes, Iktatni, Aktiv\nFROM IktKuldemenytipusa");
}

QString KuldemenyadathordozoService::Hiba(bool elektronikus, bool feltolteni, bool kiserolevel)
{
    // Upload is tested first, so paper with both flags gets only that message.
    if (!elektronikus && feltolteni)
        return QStringLiteral("Nem lehet feltölteni papírt !");
    if (!elektronikus && kiserolevel)
        return QStringLiteral("Nem lehet papírnak kisérő levele");
    return {};
}

void KuldemenyadathordozoService::EgyetlenJelzok(QSqlDatabase db, const QVariant &id, bool alapertelmezett,
                                                 bool email)
{
    // Saving with a flag off leaves other rows alone. The id must be known by now, since ID<>NULL
    // matches no row.
    if (alapertelmezett)
        runStatement(db, QStringLiteral("Update IktKuldemenytipusa Set Alapertelmezett=0 Where ID<>?"), {id});
    if (email)
        runStatement(db, QStringLiteral("Update IktKuldemenytipusa Set Email=0 Where ID<>?"), {id});
}
