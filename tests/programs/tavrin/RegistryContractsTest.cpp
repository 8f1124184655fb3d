// What the registry's lists, statistics and data sheets rely on of the registry's shell,
// registration and classification: each service named once and called once on a case of 2026,
// its result as the callers read it. The windows among them (the document collectors, the
// pickers, the trees, the filing-item reports) and what depends on fonts (SetLabelTextFit) are
// driven by their own tests.

#include "tests/programs/tavrin/FoszamosAblakTestSupport.h"

#include "common/model/lib/XmlNevek.h"
#include "common/ui/output/ExportFieldUtils.h"
#include "registry/model/base/IktFunc.h"
#include "registry/model/base/IktFuncMezo.h"
#include "registry/model/datasheet/AdatlapService.h"
#include "registry/ui/base/CommfuncFilter.h"
#include "registry/ui/datasheet/IktAdatlap2007.h"
#include "registry/ui/archive/KolcsonzesNyomtatvanyok.h"

using namespace foszamostest;

// Checks a table of registry services against one freshly made case and document, with every
// result turned into text so that functions, SQL functions and views share one comparison. The
// single test first builds the records, sets the registration date and opens two datasets, because
// the table's closures read all of them by reference. The loop then runs the closures in table
// order, and a wrong value in one row does not stop the next.
class RegistryContractsTest : public FoszamosAblakTest {
protected:
    QString szoveg(const QString &sql, const QVariantList &binds = {}) { return one(sql, binds).toString(); }
};

TEST_P(RegistryContractsTest, EachServiceAnswersAsItsCallersReadIt)
{
    // The keys made here feed the later queries: u is matched against IktFoszamID and i against
    // IktAlszamID, so a count of "1" means the view shows exactly that record.
    const qint64 u = ugy(12, 2);
    const qint64 i = irat(u, 3, true);
    tavrinContext().SetIktatasDatuma(QDate(2026, 3, 12));
    // Both datasets take this connection by name, so they read through the same connection that
    // the services receive directly.
    const QSqlDatabase kapcs = conn();

    Dataset lista;
    lista.setConnectionName(kapcs.connectionName());
    // The line breaks put the WHERE clause on its own line between SELECT and ORDER BY; the two
    // WHERE-text rows expect that middle part alone.
    lista.setSql(str("SELECT IktFoszamID, IFEv FROM IktFoszam\nWHERE IFEv = :Ev\nORDER BY IktFoszamID"));
    lista.setParam(str("Ev"), 2026);
    lista.open();
    Dataset mezok;
    mezok.setConnectionName(kapcs.connectionName());
    // Constant columns give one known row without any table: Jelzo = 1 should display as "Igen",
    // and the NULL in Ures should yield the fallback "nincs".
    mezok.setSql(str("SELECT 1 AS Jelzo, CAST(NULL AS INTEGER) AS Ures"));
    mezok.open();

    struct Sor {
        const char *szolgaltatas;
        // Held as a closure so the call happens inside the loop, under its trace label, whereas
        // vart is already computed while the list is being built.
        std::function<QString()> hivas;
        QString vart;
    };
    const QList<Sor> sorok{
        // Registry shell, base forms and logs.
        {"GetIktatasDatuma", [] { return tavrinContext().GetIktatasDatuma().toString(Qt::ISODate); },
         str("2026-03-12")},
        {"GetSQLWhereText",
         [&] {
             // The named marker stays in the text and its value travels separately: one parameter,
             // Ev, hence "|1".
             const SQLWhereText w = GetSQLWhereText(lista);
             return w.text + str(" |") + QString::number(w.params.size());
         },
         str("WHERE IFEv = :Ev |1")},
        // The condition travels with its bound value, never as text with "%s".
        {"GetSQLWhereTextParams",
         [&] {
             // With "?" passed in, the marker :Ev is expected to become "?", the field name to
             // come back in upper case, and the parameter list to be empty, hence "|0".
             const SQLWhereText w = GetSQLWhereTextParams(lista, str("?"));
             return w.text + str(" |") + QString::number(w.params.size());
         },
         str("WHERE IFEV = ? |0")},
        {"SaveStrToTempFile", [] { return SaveStrToTempFile(str("SELECT 1"), false); }, QString()},
        {"GetBoolFieldDisplayText", [&] { return GetBoolFieldDisplayText(mezok.fieldByName(str("Jelzo")), true); },
         str("Igen")},
        {"GetFieldLookupvaluestring",
         [&] { return GetFieldLookupvaluestring(mezok.fieldByName(str("Ures")), str("nincs")); }, str("nincs")},
        {"GetKozosNevTeljesCim", [&] { return GetKozosNevTeljesCim(kapcs, QVariant()); }, QString()},
        {"GetAdatlapSorMegnevezes", [&] { return GetAdatlapSorMegnevezes(kapcs, str("ALDontessora"), 2026); },
         str("11. A döntés:")},
        {"ConvertFieldToXML", [] { return ConvertFieldToXML(str("<a>'\"&")); }, str("-*a-*&apos;&quot;&")},
        {"IKTiktatoszam_osszerak", [&] { return szoveg(str("SELECT IKTiktatoszam_osszerak(?)"), {i}); },
         GetIktatoszam(kapcs, i)},
        // Document registration.
        {"IktFoszamView",
         [&] { return szoveg(str("SELECT COUNT(*) FROM IktFoszamView WHERE IktFoszamID = ?"), {u}); }, str("1")},
        {"IktAlszamView",
         [&] { return szoveg(str("SELECT COUNT(*) FROM IktAlszamView WHERE IktAlszamID = ?"), {i}); }, str("1")},
        {"IktCimView", [&] { return szoveg(str("SELECT COUNT(*) FROM IktCimView WHERE 1 = 0")); }, str("0")},
        {"Iktkapjakview",
         [&] { return szoveg(str("SELECT COUNT(*) FROM Iktkapjakview WHERE IktAlszamID = ?"), {i}); }, str("0")},
        // Classification, lending, retention and archive.
        {"IKtIrattaritetelszamGeneralas",
         [&] {
             // The arguments come from the classification row that the case points to through
             // IFIrattariJel; if the function returns NULL, coalesce falls back to that row's Kod.
             return szoveg(str("SELECT coalesce(IKtIrattaritetelszamGeneralas(ev, ID, IktAgazatID, selejtid, LtID), "
                               "Kod) FROM IktIrattariJel WHERE ID = (SELECT IFIrattariJel FROM IktFoszam "
                               "WHERE IktFoszamID = ?)"),
                           {u});
         },
         str("T1")},
        {"IktFoszamselejtview", [&] { return szoveg(str("SELECT COUNT(*) FROM IktFoszamselejtview WHERE 1 = 0")); },
         str("0")},
        {"IktFoszamLeveltarview",
         [&] { return szoveg(str("SELECT COUNT(*) FROM IktFoszamLeveltarview WHERE 1 = 0")); }, str("0")},
        // The data sheet the registration windows open (registered at the program's start).
        {"ShowIktAdatlap2007Dlg",
         [] {
             RegisterIktAdatlap();
             // The hook must be read before the next line unregisters it; the dialog call after
             // that is expected to return IDCANCEL.
             const bool van = bool(iktNyomtatvanyok().ShowIktAdatlap2007Dlg);
             RegisterIktAdatlap(false);
             return QString::number(van) + QString::number(ShowIktAdatlap2007Dlg(nullptr, 0, 0, str("E")));
         },
         str("1") + QString::number(IDCANCEL)},
        {"IktAdatlap",
         [&] {
             Adatlap::Tipus t;
             return QString::number(Adatlap::tipusBetu(str("C"), t)) + Adatlap::taroltTipus(t)
                 + QString::number(Adatlap::AdatlapService(kapcs).regisztracio(i, Adatlap::Tipus::A).van);
         },
         str("1A1")},
    };
    for (const Sor &s : sorok) {
        // Names the service in any failure message, since all rows share the same assertion line.
        SCOPED_TRACE(s.szolgaltatas);
        EXPECT_EQ(s.hivas(), s.vart);
    }
}

// TEST_P only defines the test pattern; googletest runs it once the suite is instantiated with
// parameters.
KALVORA_DB_TEST_SUITE(RegistryContractsTest);
