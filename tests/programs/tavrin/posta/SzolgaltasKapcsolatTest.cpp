// The post's two link windows: masters and offered services are the active rows with a post
// code; the checks follow the master row and a cancel; they change only while editing; the save
// replaces the master's links in its own transaction; a service is never its own companion.

#include "tests/programs/tavrin/posta/PostaTestSupport.h"

#include "platform/ui/DBGrid.h"
#include "registry/ui/post/Fajtaszolgaltaskapcsolat.h"
#include "registry/ui/post/Szolgaltataskapcsolat.h"
#include "tests/support/TestGrid.h"

#include <QFont>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

using namespace postatest;

class SzolgaltasKapcsolatTest : public PostaTest {
protected:
    void SetUp() override
    {
        PostaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ajanlottLevel = dij("IKTFajok", "AL", "Ajánlott levél", str("K_AL"));
        level = dij("IKTFajok", "L", "Levél", str("K_LE"));
        dij("IKTFajok", "NK", "Kód nélküli fajta", QVariant());
        dij("IKTFajok", "TF", "Törölt fajta", str("K_TF"), 0, false);
        ajanlott = dij("IktKuldesmodja", "AJ", "Ajánlott", str("K_AJN"));
        elsobbsegi = dij("IktKuldesmodja", "EN", "Elsőbbségi", str("K_ENY"));
        tertiveveny = dij("IktKuldesmodja", "TV", "Tértivevény", str("K_TEV"));
        utanvetel = dij("IktKuldesmodja", "UV", "Utánvétel", str("K_UVT"));
        dij("IktKuldesmodja", "NK", "Kód nélküli", QVariant());
        dij("IktKuldesmodja", "UK", "Üres kódú", str(""));
        dij("IktKuldesmodja", "TO", "Törölt", str("K_TOR"), 0, false);
    }

    static QStringList elemek(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    static QStringList bejelolt(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                out << list->item(i)->text();
        return out;
    }
    static int sorszam(const QListWidget *list, const char *szoveg)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == str(szoveg))
                return i;
        return -1;
    }
    // The services linked to master in the link table, by ID.
    QList<qint64> kapcsolt(const char *tabla, const char *oszlop, qint64 master)
    {
        QList<qint64> out;
        QSqlQuery q(conn());
        q.prepare(str("SELECT kulonszolgaltatID FROM %1 WHERE %2 = ? ORDER BY kulonszolgaltatID")
                      .arg(str(tabla), str(oszlop)));
        q.addBindValue(master);
        EXPECT_TRUE(q.exec());
        while (q.next())
            out << q.value(0).toLongLong();
        return out;
    }
    QList<qint64> fajtaKapcsolt(qint64 fajta) { return kapcsolt("IktFajtaszolgaltatas", "FajtakodID", fajta); }

    qint64 ajanlottLevel = 0, level = 0, ajanlott = 0, elsobbsegi = 0, tertiveveny = 0, utanvetel = 0;
};

using SzolgaltasKapcsolatOnBothEnginesTest = SzolgaltasKapcsolatTest;

// Services per mail kind: the lists, checks changed only while editing, a save storing exactly the
// checked ones, clearing all storing none, a cancel showing the stored ones, and the checks
// following the master row.
TEST_P(SzolgaltasKapcsolatOnBothEnginesTest, AMailKindsServicesAreTheCheckedOnes)
{
    auto w = openForm(ShowFajtaszolgaltaskapcsolatFrm(nullptr, m_admin, false));
    EXPECT_EQ(w->windowTitle(), str("Az egyes küldeményfajtáknál használható külön- és különleges szolgáltatások kódjai"));
    EXPECT_EQ(w->pageMaster->tabText(w->pageMaster->indexOf(w->TSSzolgaltatasok)),
              str("Külön- és különleges szolgáltastások"));
    EXPECT_EQ(w->gbSzolgaltatasok->title(), str("Küldeményfajtához kapcsolodó külön- és különleges szolgáltastások"));
    EXPECT_EQ(w->btnMindetKijelol->text(), str("Mindent kijelöl"));
    EXPECT_EQ(w->btnMindetTorol->text(), str("Mindet töröl"));
    EXPECT_FALSE(w->aInsertDS->isVisible() && w->aInsertDS->isEnabled());
    EXPECT_FALSE(w->aDeleteDS->isVisible() && w->aDeleteDS->isEnabled());
    EXPECT_EQ(column(w->quMaster, str("MEGNEVEZES")), (QStringList{str("Ajánlott levél"), str("Levél")}));
    QListWidget *lista = w->clbSzolgaltatasok;
    EXPECT_EQ(elemek(lista), (QStringList{str("Ajánlott (K_AJN) "), str("Elsőbbségi (K_ENY) "),
                                          str("Tértivevény (K_TEV) "), str("Utánvétel (K_UVT) ")}));

    // Browsing: a tick does not take.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), ajanlottLevel));
    tickLine(lista, sorszam(lista, "Utánvétel (K_UVT) "), true);
    EXPECT_TRUE(bejelolt(lista).isEmpty());

    // Two ticked and saved: exactly those two rows; the checked ones underlined.
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    tickLine(lista, sorszam(lista, "Utánvétel (K_UVT) "), true);
    tickLine(lista, sorszam(lista, "Elsőbbségi (K_ENY) "), true);
    EXPECT_TRUE(lista->item(sorszam(lista, "Utánvétel (K_UVT) "))->font().underline());
    EXPECT_FALSE(lista->item(sorszam(lista, "Ajánlott (K_AJN) "))->font().underline());
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse) << texts(boxes).join(u'\n').toStdString();
    }
    EXPECT_EQ(fajtaKapcsolt(ajanlottLevel), (QList<qint64>{elsobbsegi, utanvetel}));
    EXPECT_TRUE(fajtaKapcsolt(level).isEmpty());

    // The checks follow the master row.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), level));
    EXPECT_TRUE(bejelolt(lista).isEmpty());
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), ajanlottLevel));
    EXPECT_EQ(bejelolt(lista), (QStringList{str("Elsőbbségi (K_ENY) "), str("Utánvétel (K_UVT) ")}));

    // A cancelled edit shows the stored checks again.
    trigger(w.get(), w->aEditDS);
    tickLine(lista, sorszam(lista, "Elsőbbségi (K_ENY) "), false);
    QTest::mouseClick(w->btnMindetKijelol, Qt::LeftButton);
    EXPECT_EQ(bejelolt(lista).size(), 4);
    trigger(w.get(), w->aCancelDS);
    EXPECT_EQ(bejelolt(lista), (QStringList{str("Elsőbbségi (K_ENY) "), str("Utánvétel (K_UVT) ")}));
    EXPECT_EQ(fajtaKapcsolt(ajanlottLevel), (QList<qint64>{elsobbsegi, utanvetel}));

    // All cleared and saved: no row.
    trigger(w.get(), w->aEditDS);
    QTest::mouseClick(w->btnMindetTorol, Qt::LeftButton);
    EXPECT_TRUE(bejelolt(lista).isEmpty());
    trigger(w.get(), w->aPostDS);
    EXPECT_TRUE(fajtaKapcsolt(ajanlottLevel).isEmpty());
}

// A failure on the second link's insert keeps the old links and the master row; the window
// stays in editing with the checks as the user left them.
TEST_P(SzolgaltasKapcsolatOnBothEnginesTest, AFailedLinkInsertKeepsTheOldLinks)
{
    exec(str("INSERT INTO IktFajtaszolgaltatas (FajtakodID, kulonszolgaltatID) VALUES (?, ?)"),
         {ajanlottLevel, tertiveveny});
    hibasBeszuras("IktFajtaszolgaltatas", "kulonszolgaltatID", utanvetel);
    auto w = openForm(ShowFajtaszolgaltaskapcsolatFrm(nullptr, m_admin, false));
    QListWidget *lista = w->clbSzolgaltatasok;
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), ajanlottLevel));
    EXPECT_EQ(bejelolt(lista), QStringList{str("Tértivevény (K_TEV) ")});
    trigger(w.get(), w->aEditDS);
    tickLine(lista, sorszam(lista, "Tértivevény (K_TEV) "), false);
    tickLine(lista, sorszam(lista, "Elsőbbségi (K_ENY) "), true);
    tickLine(lista, sorszam(lista, "Utánvétel (K_UVT) "), true);
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        ASSERT_EQ(texts(boxes).size(), 1);
        EXPECT_TRUE(texts(boxes)[0].startsWith(str("Hibás adatbázis művelet."))) << texts(boxes)[0].toStdString();
    }
    EXPECT_EQ(fajtaKapcsolt(ajanlottLevel), QList<qint64>{tertiveveny});
    EXPECT_EQ(value(str("SELECT MEGNEVEZES FROM IKTFajok WHERE ID = ?"), {ajanlottLevel}).toString(),
              str("Ajánlott levél"));
    EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_EQ(bejelolt(lista), (QStringList{str("Elsőbbségi (K_ENY) "), str("Utánvétel (K_UVT) ")}));
    trigger(w.get(), w->aCancelDS);
    EXPECT_EQ(bejelolt(lista), QStringList{str("Tértivevény (K_TEV) ")});
}

// Services used together: the master's own service is disabled (struck out while editing) and
// "Mindet kijelöl" passes it by; the save stores the others.
TEST_P(SzolgaltasKapcsolatOnBothEnginesTest, AServiceIsNeverItsOwnCompanion)
{
    auto w = openForm(ShowSzolgaltataskapcsolatFrm(nullptr, m_admin, false));
    EXPECT_EQ(w->windowTitle(), str("Külön- és különleges szolgáltatások együttes használata"));
    EXPECT_EQ(w->pageMaster->tabText(w->pageMaster->indexOf(w->TSSzolgaltatasok)),
              str("Külön- és különleges szolgáltatások együttes használata "));
    EXPECT_EQ(w->gbSzolgaltatasok->title(), str("Külön- és különleges szolgáltastásokhoz kapcsolodó szolgáltatás"));
    EXPECT_EQ(w->btnMindetKijelol->text(), str("Mindet kijelöl"));
    EXPECT_EQ(column(w->quMaster, str("MEGNEVEZES")),
              (QStringList{str("Ajánlott"), str("Elsőbbségi"), str("Tértivevény"), str("Utánvétel")}));
    QListWidget *lista = w->clbSzolgaltatasok;
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), tertiveveny));
    QListWidgetItem *sajat = lista->item(sorszam(lista, "Tértivevény (K_TEV) "));
    EXPECT_FALSE(sajat->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(sajat->font().strikeOut());

    trigger(w.get(), w->aEditDS);
    EXPECT_TRUE(sajat->font().strikeOut());
    EXPECT_FALSE(lista->item(sorszam(lista, "Ajánlott (K_AJN) "))->font().strikeOut());
    QTest::mouseClick(w->btnMindetKijelol, Qt::LeftButton);
    EXPECT_EQ(bejelolt(lista),
              (QStringList{str("Ajánlott (K_AJN) "), str("Elsőbbségi (K_ENY) "), str("Utánvétel (K_UVT) ")}));
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(kapcsolt("Iktegyuteshasznalat", "FokulonszolgaltatID", tertiveveny),
              (QList<qint64>{ajanlott, elsobbsegi, utanvetel}));

    // On another master row its own item is the disabled one.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ID"), ajanlott));
    EXPECT_TRUE(sajat->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(lista->item(sorszam(lista, "Ajánlott (K_AJN) "))->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(bejelolt(lista).isEmpty());
}

KALVORA_DB_TEST_SUITE(SzolgaltasKapcsolatOnBothEnginesTest);
