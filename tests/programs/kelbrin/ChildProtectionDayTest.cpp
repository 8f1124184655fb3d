// A guardianship clerk's day on a fresh database, driven through the child-protection main window
// with keys and clicks only: the first administrator and the login, the address registers, a
// mother and her son with their addresses, the user's benefit kinds, a regular title of the
// child-protection money support with its dated amount, the clerk as an employee, a transfer
// type, the son's grant with his mother as representative recorded in "Támogatás", the month's
// payment items, and the benefit listing by representative printed and saved as CSV. Each step
// replays the ones it builds on.

#include "tests/programs/ClerkDay.h"

#include "childprotection/model/lists/ListaGYVService.h"
#include "childprotection/ui/lists/FrameListaGYVBeallitas.h"
#include "childprotection/ui/lists/FrameListaGYVEredmeny.h"
#include "childprotection/ui/lists/ListaGYV.h"
#include "childprotection/ui/representatives/GyerListFrame.h"
#include "childprotection/ui/representatives/KepvTam.h"
#include "programs/kelbrin/KelbrinStart.h"
#include "programs/kelbrin/MainKelbrin.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFileReaders.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestSaveDialog.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/PenzmozgFrame.h"
#include "welfare/ui/grants/TamFelv.h"
#include "welfare/ui/lists/FrameEllatas.h"

#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace clerkday;

// The program the day runs in.
struct KelbrinDay {
    static constexpr const char *name = "kelbrin";
    static void registerParts() { RegisterKelbrinParts(); }
};

class ChildProtectionDayTest : public ClerkDayTest<TfrmMainKelbrin, KelbrinDay> {
protected:
    // The kind of the day: the child-protection money support, and its title.
    static constexpr int Forma = 1101;
    static QString formaNev() { return QStringLiteral("Gyermekvédelmi pénzbeli támogatás"); }
    static QString jogcimNev() { return QStringLiteral("Havi gyermekvédelmi támogatás"); }
    static constexpr int Osszeg = 5800;

    // Mother and son: two clients of the street.
    void clients(TfrmMainKelbrin &main, ScriptedMessageBoxes &boxes)
    {
        ASSERT_NO_FATAL_FAILURE(client(main, boxes, QStringLiteral("kiss"), QStringLiteral("anna"),
                                       QStringLiteral("19800512"), QStringLiteral("Kiss Anna")));
        ASSERT_NO_FATAL_FAILURE(client(main, boxes, QStringLiteral("kiss"), QStringLiteral("bence"),
                                       QStringLiteral("20150302"), QStringLiteral("Kiss Bence")));
    }

    // The catalogue of the day: every kind taken, the title with its amount, the clerk, the
    // transfer type.
    void catalogue(TfrmMainKelbrin &main, ScriptedMessageBoxes &boxes)
    {
        ASSERT_NO_FATAL_FAILURE(linkAllKinds(main, 0));
        ASSERT_NO_FATAL_FAILURE(legalTitle(main, boxes, Forma, jogcimNev()));
        ASSERT_NO_FATAL_FAILURE(datedAmount(main, boxes, Forma, jogcimNev(), Osszeg));
        ASSERT_NO_FATAL_FAILURE(employee(main, boxes, QStringLiteral("Ügyintéző")));
        ASSERT_NO_FATAL_FAILURE(transferType(main, boxes));
    }

    // The son's grant of the title in "Támogatás": the beneficiary, his mother as representative,
    // the kind and title, the file number, the per-capita income, the case officer, and on the
    // prescription page the transfer type and the prescription of the title's amount. The save
    // asks nothing.
    void grant(TfrmMainKelbrin &main, ScriptedMessageBoxes &boxes)
    {
        auto *tam = open<TfrmTamFelv>(main, "aTamogatasFelv", QStringLiteral("Támogatás"));
        ASSERT_NE(tam, nullptr);
        EXPECT_TRUE(tam->quMaster->isEmpty());
        click(tam, tam->aInsertDS);
        ASSERT_EQ(tam->quMaster->state(), DatasetState::Insert);
        ASSERT_NO_FATAL_FAILURE(pick(tam->luUgyfel, QStringLiteral("Kiss Bence")));
        ASSERT_NO_FATAL_FAILURE(pick(tam->luKepviselo, QStringLiteral("Kiss Anna")));
        ASSERT_NO_FATAL_FAILURE(pickStartingWith(tam->frEllFields->dbluEllatas, formaNev()));
        ASSERT_NO_FATAL_FAILURE(pickStartingWith(tam->frEllFields->dbluJogcim, jogcimNev()));
        type(tam->findChild<DBEdit *>(QStringLiteral("edFelvUgyiratszam")), QStringLiteral("GY-7/2026"));
        type(tam->findChild<DBEdit *>(QStringLiteral("edFelvEgyFoJov")), QStringLiteral("42000"));
        ASSERT_NO_FATAL_FAILURE(pick(tam->luUgyintezo, TeljesNev));

        ASSERT_NO_FATAL_FAILURE(clickTab(tam->pageMaster, tam->tsEloiras));
        ASSERT_NO_FATAL_FAILURE(pick(tam->luUtalasTipus, QStringLiteral("Postai kifizetés")));
        TframeEloiras *eloiras = tam->frEloiras;
        ASSERT_TRUE(eloiras->FrDSInsert->isEnabled());
        eloiras->FrDSInsert->trigger();
        ASSERT_EQ(eloiras->tbFrTable->state(), DatasetState::Insert);
        EXPECT_EQ(eloiras->tbFrTable->fieldByName(QStringLiteral("PenzOsszeg"))->asCurrency(),
                  Currency::fromInt(Osszeg));
        {
            ScriptedMessageBoxes eloirasUzenet;
            eloiras->FrDSPost->trigger();
            expectNoMessage(eloirasUzenet);
        }
        EXPECT_EQ(eloiras->tbFrTable->state(), DatasetState::Browse);

        click(tam, tam->aPostDS);
        expectNoMessage(boxes);
        ASSERT_EQ(tam->quMaster->state(), DatasetState::Browse);
        ASSERT_EQ(tam->quMaster->recordCount(), 1);
        EXPECT_EQ(tam->quMaster->fieldByName(QStringLiteral("EllFormaID"))->asInteger(), Forma);
        EXPECT_EQ(tam->luUgyfel->currentText(), QStringLiteral("Kiss Bence"));
        EXPECT_EQ(tam->luKepviselo->currentText(), QStringLiteral("Kiss Anna"));
        // The representative is the payee.
        EXPECT_EQ(tam->luPFelvUgyfel->currentText(), QStringLiteral("Kiss Anna"));
        tam->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // The month's payment item of the title, seen in "Támogatás ügyfelenként" under the
    // representative, her son and his grant.
    void monthsPayments(TfrmMainKelbrin &main, ScriptedMessageBoxes &boxes)
    {
        int honapElotte = 0, honapUtana = 0;
        ASSERT_NO_FATAL_FAILURE(generatePayments(main, boxes, formaNev(), jogcimNev(), honapElotte, honapUtana));

        auto *kepv = open<TfrmKepvTam>(main, "aKepvTam", QStringLiteral("Támogatás ügyfelenként"));
        ASSERT_NE(kepv, nullptr);
        ASSERT_EQ(kepv->quMaster->recordCount(), 1);
        EXPECT_EQ(kepv->quMaster->fieldByName(QStringLiteral("UgyfelNev"))->asString(), QStringLiteral("Kiss Anna"));
        ASSERT_EQ(kepv->frGyerList->qSelect->recordCount(), 1);
        EXPECT_EQ(kepv->frGyerList->qSelect->fieldByName(QStringLiteral("UgyfelNev"))->asString(),
                  QStringLiteral("Kiss Bence"));
        ASSERT_EQ(kepv->quDetail->recordCount(), 1);
        Dataset *tetelek = kepv->frPenzmozg->qSelect;
        ASSERT_EQ(tetelek->recordCount(), 1);
        const QDate esedekes = tetelek->fieldByName(QStringLiteral("EsedekesDatum"))->asDateTime().date();
        const int esedekesHonap = esedekes.year() * 100 + esedekes.month();
        EXPECT_TRUE(esedekesHonap == honapElotte || esedekesHonap == honapUtana) << esedekesHonap;
        EXPECT_EQ(tetelek->fieldByName(QStringLiteral("UtalasOsszeg"))->asCurrency().format(),
                  Currency::fromInt(Osszeg).format());
        kepv->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // The listing by representative ("Támogatások listázása"): the type chosen, every kind
    // ticked, printed after its question, and the result saved as CSV with Ctrl+S.
    void listing(TfrmMainKelbrin &main, ScriptedMessageBoxes &boxes)
    {
        auto *lista = open<TfrmListaGYV>(main, "aListak", QStringLiteral("Támogatások listázása"));
        ASSERT_NE(lista, nullptr);
        ASSERT_TRUE(chooseTab(lista->PageControl1, lista->tsListaAdat));
        ASSERT_TRUE(chooseIndexByKeys(lista->frameListaBeallitas1->cbListaTipus, ListaGYV::IDX_KepviseloLista));
        EXPECT_EQ(lista->frameListaBeallitas1->cbListaTipus->currentText(),
                  QStringLiteral("Képviselő - képviselt lista"));
        ASSERT_TRUE(chooseTab(lista->PageControl1, lista->tsEllatas));
        QListWidget *formak = lista->frameEllatas1->clbEllatas;
        formak->setFocus();
        QTest::keyClick(formak, Qt::Key_Home);
        for (int i = 0; i < formak->count(); ++i) {
            if (i > 0)
                QTest::keyClick(formak, Qt::Key_Down);
            if (formak->item(i)->checkState() != Qt::Checked)
                QTest::keyClick(formak, Qt::Key_Space);
        }
        ASSERT_TRUE(lista->frameEllatas1->IsCheckedItem());

        // Printed: the question, then the report of the family.
        QTemporaryDir dir;
        testpdf::PdfPresenter presenter(dir.path());
        {
            ScriptedMessageBoxes igen({IDYES});
            press(lista, lista->PageControl1, Qt::Key_F11);
            EXPECT_EQ(admintest::shownTexts(igen), QStringList{QStringLiteral("Valóban nyomtatni szeretne?")});
        }
        expectNoMessage(boxes);
        ASSERT_EQ(presenter.files.size(), 1);
        EXPECT_TRUE(presenter.prints.last());
        const QString kepv = presenter.text();
        EXPECT_TRUE(kepv.contains(QStringLiteral("Képviselő - képviselt lista"))) << kepv.toStdString();
        EXPECT_TRUE(kepv.contains(
            QRegularExpression(QStringLiteral("^\\s*1\\s+Kiss Anna"), QRegularExpression::MultilineOption)))
            << kepv.toStdString();
        EXPECT_TRUE(kepv.contains(QStringLiteral("Kiss Bence"))) << kepv.toStdString();

        // The result saved as CSV.
        ASSERT_TRUE(lista->FileSaveAs1->isEnabled());
        const QString fajl = path(QStringLiteral("kepviselok.csv"));
        {
            SaveDialogAnswer valasz(QStringLiteral("CSV"), fajl);
            ASSERT_TRUE(chooseTab(lista->PageControl1, lista->tsEredmeny));
            lista->UpdateActions();
            QTest::keyClick(lista->frameListaEredmeny1, Qt::Key_S, Qt::ControlModifier);
            EXPECT_TRUE(valasz.answered);
            EXPECT_EQ(valasz.proposedName, QStringLiteral("Képviselő - képviselt lista"));
        }
        expectNoMessage(boxes);
        // Read back by Python's csv module (semicolons, code page 1250): one row per represented
        // child's grant, the representative's data before the child's; the grant's date is the
        // day it was recorded on.
        ASSERT_FALSE(pythonWith(QStringLiteral("csv")).isEmpty());
        const QStringList sorok = csvRows(fajl).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(sorok.size(), 1) << sorok.join(u'\n').toStdString();
        const auto sor = [](const QDate &nap) {
            return QStringLiteral("('%1 / Pénzben / %2', 'Kiss Anna', '1980.05.12', '', 'Nagy Mária', "
                                  "'9999 Példafalva, Kossuth Lajos utca 12', 'Kiss Bence', '2015.03.02', '', "
                                  "'Nagy Mária', 'GY-7/2026', '%3', '', '', '', '1')")
                .arg(formaNev(), jogcimNev(), nap.toString(QStringLiteral("yyyy.MM.dd")));
        };
        const QDate ma = QDate::currentDate();
        EXPECT_TRUE(sorok[0] == sor(ma) || sorok[0] == sor(ma.addDays(-1))) << sorok[0].toStdString();
        lista->Close();
        ASSERT_EVENTUALLY_EQ(main.MDIChildCount(), 0);
    }

    // The day's steps up to the grant, where each later step starts.
    void dayUpToTheGrant(TfrmMainKelbrin &w, ScriptedMessageBoxes &boxes)
    {
        ASSERT_NO_FATAL_FAILURE(addressRegisters(w, boxes));
        ASSERT_NO_FATAL_FAILURE(clients(w, boxes));
        ASSERT_NO_FATAL_FAILURE(catalogue(w, boxes));
        ASSERT_NO_FATAL_FAILURE(grant(w, boxes));
    }
};

TEST_P(ChildProtectionDayTest, AMotherAndHerSonWithTheirAddresses)
{
    ScriptedMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(firstAdministrator());
    auto w = login();
    ASSERT_FALSE(w->Terminated());
    ASSERT_NO_FATAL_FAILURE(addressRegisters(*w, boxes));
    ASSERT_NO_FATAL_FAILURE(clients(*w, boxes));
}

TEST_P(ChildProtectionDayTest, TheSonsGrantWithHisMotherAsRepresentative)
{
    ScriptedMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(firstAdministrator());
    auto w = login();
    ASSERT_FALSE(w->Terminated());
    ASSERT_NO_FATAL_FAILURE(dayUpToTheGrant(*w, boxes));
}

TEST_P(ChildProtectionDayTest, TheMonthsPaymentItemsGenerated)
{
    ScriptedMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(firstAdministrator());
    auto w = login();
    ASSERT_FALSE(w->Terminated());
    ASSERT_NO_FATAL_FAILURE(dayUpToTheGrant(*w, boxes));
    ASSERT_NO_FATAL_FAILURE(monthsPayments(*w, boxes));
}

TEST_P(ChildProtectionDayTest, TheListingByRepresentativePrintedAndSaved)
{
    ScriptedMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(firstAdministrator());
    auto w = login();
    ASSERT_FALSE(w->Terminated());
    ASSERT_NO_FATAL_FAILURE(dayUpToTheGrant(*w, boxes));
    ASSERT_NO_FATAL_FAILURE(monthsPayments(*w, boxes));
    ASSERT_NO_FATAL_FAILURE(listing(*w, boxes));
}

KALVORA_DB_TEST_SUITE(ChildProtectionDayTest);
