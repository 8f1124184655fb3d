/*
 * Reuses the grant list's SQL, narrowed to one FELVETELID, with the list filters opened wide so
 * that they don't keep the chosen grant out. The right to a new grant's kind is tested in
 * ujJogosult, which serves both mentheto and mentesElott, so the two can't disagree. The
 * representative returned by rogzitesMentesben is the one just stamped.
 */
#include "childprotection/ui/representatives/TamFelv2.h"

#include "common/model/base/DataModule.h"
#include "platform/data/Dialect.h"
#include "welfare/model/grants/KepvTamService.h"
#include "welfare/model/grants/TamFelvGyvService.h"
#include "welfare/model/grants/TamFelvTorles.h"

TfrmTamFelv2::TfrmTamFelv2(TFelvParams *pParams)
    : TamFelvKompakt<TfrmTamFelv>(pParams, 330, true)
{
    setObjectName(QStringLiteral("frmTamFelv2"));
    // One grant, whatever the list's filters.
    quMaster->setSql(TamFelvGyvService::ListSql(Dialect::of(TDataModule1::adbOmniraName))
                     + QStringLiteral(" AND F.FelvetelID = :FELVETELID\n"));
}

void TfrmTamFelv2::RefreshMaster()
{
    TamFelvGyvService::ListaSzurok mind;
    mind.folyositas = TamFelvGyvService::ListaSzurok::Mind;
    mind.aktivEllatasok = false;
    const QDate nap = Ma ? Ma() : QDate::currentDate();
    for (const auto &[nev, ertek] : TamFelvGyvService::ListaParameterek(quMaster->dialect(), mind, nap))
        quMaster->setParam(nev, ertek);
    // A null key is bound as 0, so the parameter holds an integer even when there is no grant to
    // load. The filters and the key have to be set before the base refresh below.
    quMaster->setParam(QStringLiteral("FELVETELID"), m_kulcs.isNull() ? QVariant(0) : QVariant(m_kulcs.toInt()));
    TfrmBaseZimra::RefreshMaster();
}

bool TfrmTamFelv2::ujJogosult()
{
    // A new grant is only of the user's benefit kinds, as changing one.
    if (quMaster->state() != DatasetState::Insert)
        return true;
    QSqlDatabase db = quMaster->database();
    const QVariant forma = quMaster->fieldByName(QStringLiteral("EllFormaID"))->value();
    try {
        // A kind not yet chosen passes, as there is nothing to test the right on; the order also
        // keeps a null from reaching Jogosult.
        if (forma.isNull() || TamFelvTorles::Jogosult(db, UserID(), forma))
            return true;
        ShowMessageBox(TamFelvTorles::JogHiba(db, forma, false), TamFelvTorles::JogHibaFelirat(), MB_ICONHAND, MB_OK);
    } catch (const DatasetError &e) {
        // A right that could not be read counts as refused: after the message the method returns
        // false.
        HandleDatabaseErrors(e.code(), e.message());
    }
    return false;
}

bool TfrmTamFelv2::mentesElott()
{
    // The right comes first; when it is refused, the grant window's own checks are not run.
    return ujJogosult() && TfrmTamFelv::mentesElott();
}

QVariant TfrmTamFelv2::rogzitesMentesben(const QDate &ma)
{
    // The representative's record date is today, so that the representatives' limited list
    // shows it first.
    const QVariant kepviselo = quMaster->fieldByName(QStringLiteral("KepviseloID"))->value();
    // A grant without a representative stamps nothing, and the null goes back as it is.
    if (!kepviselo.isNull())
        KepvTamService::RogzitesDatuma(quMaster->database(), kepviselo, ma);
    return kepviselo;
}

int ShowTamFelv2GYVDlg(TFelvParams *pParams, QVariant &value)
{
    value = QVariant();
    FormPtr<TfrmTamFelv2> form(CreateForm<TfrmTamFelv2>(pParams));
    return form->PickModal(value);
}
