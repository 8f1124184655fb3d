/*
 * Prepares a database for report tests and fills it row by row. SetUp adds one staff member, one
 * payment method, one settlement and one street and keeps their keys; the add functions put these
 * keys into the rows they insert, so they may be called only after SetUp has run to its end. The
 * inserts of the add functions go through ins, which answers the new key, and a test passes that
 * key on to the next call, for example from addUgyfel to addCim.
 */
#pragma once
// The fixture of the printed outputs: the welfare data module on a fresh database and helpers
// that add clients, addresses, grants and their detail rows.

#include "tests/gyvszoc/KatalogusTestSupport.h"

#include "tests/support/TestPdf.h"

namespace riporttest {
using testpdf::PdfPresenter;
using testpdf::pdfText;
} // namespace riporttest

class RiportDbTest : public KatalogusDbTest {
protected:
    void SetUp() override
    {
        KatalogusDbTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's SetUp, so it has to
        // be asked for here; otherwise the inserts below would run on a database that may not be
        // ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Kiss Anna', 1)"));
        // The row was inserted just now, so the highest key is taken as its key.
        m_dolgozo = value(QStringLiteral("SELECT MAX(DolgozoID) FROM Dolgozo")).toInt();
        m_utalas = ins(QStringLiteral("PugyUtalasTipus"), {QStringLiteral("PugyUtalasTipus")},
                       {QStringLiteral("Postai")}, QStringLiteral("PugyUtalasTipusID"));
        // The settlement comes before the street, because the street row carries its key.
        m_telepules = ins(QStringLiteral("CimTelepules"), {QStringLiteral("IrSzam"), QStringLiteral("TelepulesNev")},
                          {QStringLiteral("9999"), QStringLiteral("Példafalva")}, QStringLiteral("TelepulesID"));
        m_utca = ins(QStringLiteral("CimUtca"),
                     {QStringLiteral("TelepulesID"), QStringLiteral("KozteruletNev"), QStringLiteral("UtcaNev")},
                     {m_telepules, QStringLiteral("Fő"), QStringLiteral("Fő utca")}, QStringLiteral("UtcaID"));
    }

    // Inserts a row and answers its new key.
    int ins(const QString &table, const QStringList &columns, const QVariantList &values, const QString &key)
    {
        // The values are bound by position, so they must stand in the order of columns. The
        // statement answers the key as a result row, which is why next() has to succeed as well as
        // exec().
        QSqlQuery q(conn());
        q.prepare(d().insertReturning(table, columns, key));
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec() || !q.next()) {
            // This failure does not stop the test: the caller goes on with key 0, and later
            // inserts that use it may fail too. The first message is the one to look at.
            ADD_FAILURE() << q.lastError().text().toStdString();
            return 0;
        }
        return q.value(0).toInt();
    }
    QVariant date(int y, int m, int dd) const { return d().dateToSql(QDate(y, m, dd)); }
    QVariant dateTime(const QDate &day) const { return d().dateTimeToSql(QDateTime(day, QTime(0, 0))); }
    QVariant money(qint64 forint) const { return d().currencyToSql(Currency::fromInt(forint)); }
    // A Null that still has the type of a text, for binding an empty column.
    static QVariant none() { return QVariant(QMetaType::fromType<QString>()); }

    // Without kepviselo the client has no representative: the default is a Null of integer type.
    // The birth date is the same for each client, so tests that depend on age cannot tell them
    // apart.
    int addUgyfel(const QString &nev, const QVariant &kepviselo = QVariant(QMetaType::fromType<int>()),
                  bool aktiv = true, const QString &anyja = QStringLiteral("Anya Ágnes"))
    {
        return ins(QStringLiteral("SzeUgyfel"),
                   {QStringLiteral("UgyfelNev"), QStringLiteral("szulido"), QStringLiteral("anyjaneve"),
                    QStringLiteral("aktiv"), QStringLiteral("KepviseloID"), QStringLiteral("szulhely")},
                   {nev, date(1980, 5, 6), anyja, aktiv ? 1 : 0, kepviselo, m_telepules}, QStringLiteral("UgyfelID"));
    }
    int addCim(int ugyfel, int tipus, bool elsodleges, const QString &hazszam = QStringLiteral("1."))
    {
        return ins(QStringLiteral("SzeUgyfelCim"),
                   {QStringLiteral("UgyfelID"), QStringLiteral("CimTipusID"), QStringLiteral("Elsodleges"),
                    QStringLiteral("TelepulesID"), QStringLiteral("UtcaID"), QStringLiteral("Hazszam")},
                   {ugyfel, tipus, elsodleges ? 1 : 0, m_telepules, m_utca, hazszam}, QStringLiteral("CimID"));
    }
    // The title is named after the file number, so grants with different numbers get titles with
    // different names. The date serves both as the day of the grant and as the start of payment.
    int addFelvetel(int ugyfel, int forma, const QString &ugyiratszam, qint64 egyFoJov, const QDate &datum)
    {
        const int jogcim = addTitle(forma, QStringLiteral("Jogcím ") + ugyiratszam);
        return ins(QStringLiteral("EllFelvetel"),
                   {QStringLiteral("UgyfelID"), QStringLiteral("FelvetelDatuma"), QStringLiteral("FolyositasDatum"),
                    QStringLiteral("FelvUgyiratszam"), QStringLiteral("EllFormaID"), QStringLiteral("JogcimID"),
                    QStringLiteral("UgyintezoID"), QStringLiteral("UtalasTipusID"), QStringLiteral("FelvEgyFoJov"),
                    QStringLiteral("FelvPenznemID")},
                   {ugyfel, dateTime(datum), dateTime(datum), ugyiratszam, forma, jogcim, m_dolgozo, m_utalas,
                    money(egyFoJov), 1},
                   QStringLiteral("FelvetelID"));
    }
    // The state is dated ten days after the submission: an application of 1 March gets its state
    // on 11 March. The income per head is fixed at 41 000.
    int addKerelem(int ugyfel, int forma, const QString &allapot, const QString &ugyiratszam, const QDate &datum)
    {
        return ins(QStringLiteral("EllKerelem"),
                   {QStringLiteral("UgyfelID"), QStringLiteral("BeadasDatuma"), QStringLiteral("Ugyiratszam"),
                    QStringLiteral("EllFormaID"), QStringLiteral("Allapot"), QStringLiteral("AllapotDatum"),
                    QStringLiteral("UgyintezoID"), QStringLiteral("EgyfoJov")},
                   {ugyfel, dateTime(datum), ugyiratszam, forma, allapot, dateTime(datum.addDays(10)), m_dolgozo,
                    money(41000)},
                   QStringLiteral("KerelemID"));
    }

    // These four keys are 0 until SetUp has inserted their rows.
    int m_dolgozo = 0;
    int m_utalas = 0;
    int m_telepules = 0;
    int m_utca = 0;
};
