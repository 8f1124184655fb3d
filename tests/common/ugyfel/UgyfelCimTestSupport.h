/*
 * Sets up the data that the address tests start from and gives them short ways to store and
 * compare addresses. After SetUp there are two settlements, two streets of the same kind and two
 * clients without addresses, with their ids kept in the members. addCim() writes straight into the
 * register, past the service and the page, and needs those ids. rows() turns a table into a list
 * of short texts, so one comparison covers its whole content.
 */
#pragma once
// The fixture of the client address tests: the address register fixture with a client, a
// settlement, streets and the move routine registered, and the service of a window's table.

#include "tests/common/cim/CimTestSupport.h"

#include "common/model/clients/UgyfelCimService.h"
#include "common/model/clients/UgyfelRoutines.h"

namespace ugyfelcimtest {

class UgyfelCimTest : public cimtest::CimTest {
protected:
    void SetUp() override
    {
        CimTest::SetUp();
        // Returning from the base SetUp does not end this one, so a skipped or failed start must
        // not go on to insert rows.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerUgyfelRoutines();
        pecs = addTelepules(QStringLiteral("Pécs"), QStringLiteral("7600"), QVariant());
        szeged = addTelepules(QStringLiteral("Szeged"), QStringLiteral("6720"), QVariant());
        const int ut = addJelleg(QStringLiteral("utca"));
        fo = addUtca(QStringLiteral("Fő"), ut, QStringLiteral("utca"));
        kossuth = addUtca(QStringLiteral("Kossuth"), ut, QStringLiteral("utca"));
        ugyfel = addUgyfel(QStringLiteral("Kovács János"));
        masik = addUgyfel(QStringLiteral("Nagy Éva"));
    }

    int addUgyfel(const QString &nev)
    {
        return insert(QStringLiteral("SzeUgyfel"), {QStringLiteral("UgyfelNev")}, {nev}, QStringLiteral("UgyfelID"));
    }

    // A stored address of the client.
    int addCim(int ugyfelID, int tipus, bool elsodleges, const QString &hazszam = QStringLiteral("1"),
               const QString &hrsz = QString())
    {
        // The address is at Pécs, Fő utca, whatever the type. The number goes into both the part
        // and the composed column, and an empty lot number is stored as NULL.
        return insert(QStringLiteral("SzeUgyfelCim"),
                      {QStringLiteral("UgyfelID"), QStringLiteral("CimTipusID"), QStringLiteral("Elsodleges"),
                       QStringLiteral("CimBeallitas"), QStringLiteral("TelepulesID"), QStringLiteral("UtcaID"),
                       QStringLiteral("HazSz"), QStringLiteral("Hazszam"), QStringLiteral("Helyrajziszam")},
                      {ugyfelID, tipus, elsodleges ? 1 : 0, 0, pecs, fo, hazszam, hazszam,
                       hrsz.isEmpty() ? QVariant() : QVariant(hrsz)},
                      QStringLiteral("CimID"));
    }

    // "tipus:hazszam:elsodleges" of each stored address of the client (or of a table), by type.
    QStringList rows(const QString &table, const QVariant &ugyfelID = QVariant())
    {
        // Without a client the whole table is read, which suits a window's temporary table. A
        // table name cannot be bound, so it goes into the text; the client's id is bound. A NULL
        // house number becomes empty, as in "1::1".
        QSqlQuery q(conn());
        const QString where = ugyfelID.isNull() ? QString() : QStringLiteral(" WHERE UgyfelID = ?");
        EXPECT_TRUE(q.prepare(
            QStringLiteral("SELECT CimTipusID, Hazszam, Elsodleges FROM %1%2 ORDER BY CimTipusID").arg(table, where)));
        if (!ugyfelID.isNull())
            q.addBindValue(ugyfelID);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1:%2:%3")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toString())
                       .arg(q.value(2).toInt());
        return out;
    }

    int pecs = 0, szeged = 0, fo = 0, kossuth = 0, ugyfel = 0, masik = 0;
};

} // namespace ugyfelcimtest
