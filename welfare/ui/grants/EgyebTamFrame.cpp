/*
 * Builds the read-only list of a client's other grants and queries it again when the client or the
 * current grant changes. Open clears the loaded mark, so the next RefreshTable runs the query even
 * for the pair it had before. RefreshTable turns null keys into 0, takes the start of the period
 * from the current day and then remembers the pair.
 */
#include "welfare/ui/grants/EgyebTamFrame.h"

#include "welfare/model/grants/EgyebTamService.h"
#include "platform/data/Dialect.h"

TframeEgyebTam::TframeEgyebTam(QWidget *parent)
    : TframeSelect(parent)
{
    setObjectName(QStringLiteral("frameEgyebTam"));
    const auto add = [this](const char *name, FieldKind kind, const char *label, int size = 0) -> Field & {
        return qSelect->addField(QString::fromLatin1(name), kind, size).setDisplayLabel(QString::fromUtf8(label));
    };
    // In the order of the statement's columns: a title click sorts by the position.
    add("FelvUgyiratszam", FieldKind::String, "Határozatszám", 30);
    add("EllForma", FieldKind::String, "Ellátás", 143);
    add("Jogcim", FieldKind::String, "Jogcím", 150);
    add("FelvetelDatuma", FieldKind::DateTime, "Megállapítva").setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    add("MegszunesDatuma", FieldKind::DateTime, "Megszüntetve").setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
}

void TframeEgyebTam::Open(int nUserID)
{
    TframeSelect::Open(nUserID);
    m_betoltve = false;
    SetColumnsAutoSort(true);
}

void TframeEgyebTam::RefreshTable(const QVariant &nUgyfelID, const QVariant &nFelvetelID)
{
    // Two invalid variants compare equal, so without m_betoltve a first call with empty keys would
    // match the untouched members and load nothing.
    if (m_betoltve && m_ugyfel == nUgyfelID && m_felvetel == nFelvetelID)
        return;
    const QDate ma = Ma ? Ma() : QDate::currentDate();
    qSelect->setParam(QStringLiteral("UGYFELID"), nUgyfelID.isNull() ? QVariant(0) : nUgyfelID);
    qSelect->setParam(QStringLiteral("FELVETELID"), nFelvetelID.isNull() ? QVariant(0) : nFelvetelID);
    qSelect->setParam(QStringLiteral("TOL"), Dialect::of(qSelect->database())
                                                 .dateTimeToSql(QDateTime(EgyebTamService::Tol(ma), QTime(0, 0))));
    ReQuery(EgyebTamService::EgyebTamSql(Dialect::of(qSelect->database())));
    // Remembered after the query, so one that throws is tried again on the next call.
    m_ugyfel = nUgyfelID;
    m_felvetel = nFelvetelID;
    m_betoltve = true;
}
