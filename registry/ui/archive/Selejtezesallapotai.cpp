/*
 * Builds the register window for the states a book can be in, once for the disposal books and once
 * for the archive-transfer books. The Allapotok value passed to the constructor selects the table,
 * key, SQL, right and captions. Description turns it into the register's settings before the base
 * class is constructed, and the constructor body then captions the form's tab and check boxes.
 * Both steps walk the same Flags table, so list columns and check boxes stay matched.
 */
#include "registry/ui/archive/Selejtezesallapotai.h"

#include "platform/ui/DBControls.h"
#include "ui_Selejtezesallapotai.h"

#include <QGroupBox>
#include <QTabWidget>

using SelejtezesService::Allapotok;

namespace {

// The flags in the order of the group box: column, caption in the disposal and in the
// archive-transfer window.
const struct {
    const char *column;
    const char *selejtezes;
    const char *leveltar;
} Flags[] = {
    {"CanModify", "Módosítható", "Módosítható"},
    {"CanDelete", "Törölhető", "Törölhető"},
    {"CanInsert", "Új felvihető", "Új felvihető"},
    {"CanInsertDetail", "Új selejtezési tétel felvihető", "Új levéltári tétel felvihető"},
    {"CanModifyDetail", "A selejtezési tétel módosítható", "A levéltári tétel módosítható"},
    {"CanDeleteDetail", "A selejtezési tétel törölhető", "A levéltári tétel törölhető"},
    {"CanClose", "Selejtezés zárása", "Levéltárba adás lezárása"},
};

} // namespace

RegisterDescription TfrmKonyvAllapotok::Description(Allapotok tabla)
{
    const bool selejtezes = tabla == Allapotok::Selejtezes;
    QList<Jelzo> jelzok;
    for (const auto &f : Flags) {
        QString label = QString::fromUtf8(selejtezes ? f.selejtezes : f.leveltar);
        // Only the list column gets this longer caption. The check box keeps the table's text,
        // "Selejtezés zárása", because the constructor reads Flags directly.
        if (selejtezes && qstrcmp(f.column, "CanClose") == 0)
            label = QStringLiteral("Selejtezés lezárása");
        jelzok.append({QString::fromLatin1(f.column), label});
    }
    return Leiras(
        {.caption = selejtezes ? QStringLiteral("Selejtezés állapotai") : QStringLiteral("Levéltározás állapotai"),
         .right = selejtezes ? 11045 : 11046,
         .table = SelejtezesService::AllapotTabla(tabla),
         .key = SelejtezesService::AllapotKulcs(tabla),
         .listSql = SelejtezesService::AllapotListSql(tabla),
         .deleteSql = SelejtezesService::AllapotDeleteSql(tabla)},
        QStringLiteral("Állapot megnevezése"), selejtezes, jelzok);
}

// The key function captures tabla by value because it runs later, when a new state is saved, after
// this constructor's argument is gone.
TfrmKonyvAllapotok::TfrmKonyvAllapotok(QObject *AOwner, int nUser, int nType, int nFormStyle, Allapotok tabla)
    : TfrmAllapotZimraIkt(AOwner, nUser, nType, nFormStyle, Description(tabla),
                          [tabla](const QSqlDatabase &db) { return SelejtezesService::UjAllapotKulcs(db, tabla); })
{
    const bool selejtezes = tabla == Allapotok::Selejtezes;
    ExportFileName = SelejtezesService::AllapotTabla(tabla);
    ExportTableName = SelejtezesService::AllapotTabla(tabla);

    // The form must be set up first: the tab and the check boxes used below come from it.
    setupEditArea<Ui::TfrmKonyvAllapotok>(*this);
    pageMaster->setTabText(pageMaster->indexOf(TSBeallitasok),
                           selejtezes ? QStringLiteral("Beállítások") : QStringLiteral("Beállítása"));
    // Each column in Flags needs a DBCheckBox in the form named "cb" plus the column, so
    // "CanModify" needs cbCanModify. The result is used without a null test, so a new flag or a
    // renamed widget must be changed in both places.
    for (const auto &f : Flags)
        findChild<DBCheckBox *>(QStringLiteral("cb") + QString::fromLatin1(f.column))
            ->setText(QString::fromUtf8(selejtezes ? f.selejtezes : f.leveltar));
}

// ---------------------------------------------------------------------------

TfrmSelejtezesallapotai *ShowSelejtezesallapotaiFrm(QObject *pOwner, int nUser, bool bOneFrm)
{
    return openRegister<TfrmSelejtezesallapotai>(pOwner, nUser, bOneFrm);
}
