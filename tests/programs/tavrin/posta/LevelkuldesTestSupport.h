/*
 * Builds the rows that tests of the outgoing letters window start from, with helpers that add to
 * them. SetUp writes a chain of inserts in which later rows take the keys of earlier ones, ending
 * with document row 1 and a client. A test then makes a book with konyv, hangs recipients on the
 * document with cimzett, and passes both keys to tetel for an entry. The window is opened by nyit
 * after that, and kapjaMezo and naplo read back from the database what the window's work left
 * there.
 */
#pragma once
// The outgoing letters' fixture: a registered document with a client, dispatch books, recipients
// put into a book, entries and the audit lines.

#include "tests/programs/tavrin/posta/PostaTestSupport.h"
#include "tests/support/TestGrid.h"

#include "registry/ui/post/Levelkuldes.h"

namespace postatest {

class LevelkuldesTest : public PostaTest {
protected:
    void SetUp() override
    {
        PostaTest::SetUp();
        // A skip or fatal failure in the base ends only the base's own function, so it has to be
        // tested here before an insert runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        const qint64 egyseg = lastID("SzervID", "IktSzervEgyseg");
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Könyv', 2026, ?)"), {egyseg});
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                 "VALUES ('S', ?, 1, 100, ?)"),
             {lastID("IktatoKonyvID", "IktIktatoKonyv"), egyseg});
        // The book, band and unit keys are copied from the band's row, so the main number agrees
        // with the band it is drawn from.
        exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                 "IktAllapotID) SELECT 1, 2026, SavIktatoKonyv, SavID, SzervEgysegID, 'Tárgy', 1 FROM IktSavok"));
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('Harminc nap', 30)"));
        // The key is written as a plain 1 because cimzett refers to the document by that number.
        exec(str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, "
                 "IktAlszamAllapotID) VALUES (1, ?, 1, 'Kérelem', (SELECT MIN(ID) FROM IratIranya), ?, 1)"),
             {lastID("IktFoszamID", "IktFoszam"), lastID("ID", "IktElintezesiIdo")});
        exec(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kiss Anna')"));
        ugyfel = lastID("UgyfelID", "SzeUgyfel");
    }

    // The year goes into both the opening date and FLEv: 2026 gives 2026-01-02 and 2026. Without
    // zaras a NULL closing date is bound and the book stays open.
    qint64 konyv(const char *nev, int ev, const char *zaras = nullptr)
    {
        exec(str("INSERT INTO Iktfeladokonyvek (Megnevezes, Megnyitasdatuma, Zarasdatuma, Sorszam, FLEv, Aktiv) "
                 "VALUES (?, ?, ?, 1, ?, 1)"),
             {str(nev), str("%1-01-02").arg(ev), zaras ? QVariant(str(zaras)) : QVariant(), ev});
        return lastID("FeladokonyvID", "Iktfeladokonyvek");
    }
    // A recipient of the document, put into a dispatch book.
    qint64 cimzett(int sorszam)
    {
        exec(str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IKPUgyfelID, IKPFeladoKonyvbe, IKPAllapotID) "
                 "VALUES (1, ?, ?, 1, 2)"),
             {sorszam, ugyfel});
        return lastID("IktKapjaID", "Iktkapjak");
    }
    // An entry as the dispatch list leaves it (posted) or as recorded.
    qint64 tetel(qint64 konyvID, const char *nev, qint64 kapja = 0, bool elkuldve = false, bool aktiv = true,
                 bool kozonseges = false)
    {
        // Without kapja the column gets 0, not NULL. The year and the sending date are fixed in
        // 2026 whatever the book's year is.
        exec(str("INSERT INTO IktFeladokonyvtetelek (FeladokonyvID, FLCimzettNev, FLTelepules, FLIranyitoszam, "
                 "FLUtcanev, FLHazszam, FLKuldemenyazonosito, IktKapjaID, FLElkuldve, Aktiv, FLKozonsegeslevel, FLEv, "
                 "FLKuldesiido) VALUES (?, ?, 'Példafalva', '1234', 'Fő utca', '1', 'RL123', ?, ?, ?, ?, 2026, "
                 "'2026-03-10')"),
             {konyvID, str(nev), kapja, int(elkuldve), int(aktiv), int(kozonseges)});
        return lastID("IktfeladotetelID", "IktFeladokonyvtetelek");
    }
    QVariant kapjaMezo(qint64 kapja, const char *mezo)
    {
        // A placeholder can bind only values, so the column's name is pasted into the text; pass a
        // literal name here.
        return value(str("SELECT %1 FROM Iktkapjak WHERE IktKapjaID = ?").arg(str(mezo)), {kapja});
    }
    int naplo(int tipus, const QString &minta)
    {
        // minta is a LIKE pattern: without a % it has to match the whole text of the line.
        return value(str("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = ? AND EventStr LIKE ?"), {tipus, minta})
            .toInt();
    }
    FormPtr<TfrmLevelkuldes> nyit() { return openForm(ShowLevelkuldesFrm(nullptr, m_admin, false)); }
    static bool all(TfrmLevelkuldes &w, const QString &nev)
    {
        return chooseRowByKeys(w.dbgDetail, w.quDetail, str("FLCimzettNev"), nev);
    }

    qint64 ugyfel = 0;
};

} // namespace postatest
