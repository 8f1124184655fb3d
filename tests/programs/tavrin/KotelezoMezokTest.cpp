// Each registry form saved empty: the field its refusal names as required is on the page that
// is open, visible and enabled, so the clerk can fill it in.

#include "tests/programs/tavrin/irattar/LeveltarTestSupport.h"

#include "registry/ui/archive/AtmenetiIrattarKarb.h"
#include "registry/ui/archive/Elintezesiido.h"
#include "registry/ui/archive/Kolcsonzesikonyvek.h"
#include "registry/ui/archive/Leveltar.h"
#include "registry/ui/archive/Selejtezes.h"
#include "registry/ui/archive/UgyiratHelye.h"
#include "registry/ui/archive/Ugytipus.h"
#include "registry/ui/registers/Evkezdes.h"
#include "registry/ui/registers/IktatoKonyvSavok.h"
#include "registry/ui/registers/SzervEgyseg.h"
#include "tests/programs/tavrin/RequiredFieldsTestSupport.h"

#include <functional>

using namespace leveltartest;

// Opens ten registry forms, starts an insert in each, posts it untouched and checks that the
// refusal points to a field the clerk can reach. A form is described by a name and an opener, and
// one loop runs the same steps on a new window for each. The order matters: the insert has to put
// at least one dataset into editing before the post, because those datasets are what the message
// texts are matched against. The lines that come back have to end in ": ok".
class KotelezoMezokTest : public LeveltarTest { };

TEST_P(KotelezoMezokTest, EachFormSavedEmptyNamesAFieldTheClerkCanReach)
{
    struct Urlap {
        const char *name;
        std::function<TfrmDBBase *(int user)> open;
    };
    const Urlap urlapok[] = {
        {"archive-transfer book", [](int u) { return ShowLeveltarFrm(nullptr, u, false); }},
        {"disposal book", [](int u) { return ShowSelejtezesFrm(nullptr, u, false); }},
        {"lending book", [](int u) { return ShowKolcsonzesikonyvekFrm(nullptr, u, false); }},
        {"year record", [](int u) { return ShowEvkezdesFrm(nullptr, u, false); }},
        {"unit", [](int u) { return ShowSzervEgysegFrm(nullptr, u, false); }},
        {"register book", [](int u) { return ShowIktatoKonyvSavokFrm(nullptr, u, false); }},
        {"case type", [](int u) { return ShowUgytipusFrm(nullptr, u, false); }},
        {"handling time", [](int u) { return ShowElintezesiidoFrm(nullptr, u, false); }},
        {"case-file location", [](int u) { return ShowUgyiratHelyeFrm(nullptr, u, false); }},
        {"temporary archive", [](int u) { return ShowAtmenetiIrattarKarbFrm(nullptr, u, false); }},
    };
    for (const Urlap &u : urlapok) {
        SCOPED_TRACE(u.name);
        auto w = openForm(u.open(m_admin));
        ASSERT_NE(w.get(), nullptr);
        w->UpdateActions();
        ASSERT_TRUE(w->aInsertDS->isEnabled());
        trigger(w.get(), w->aInsertDS);
        // Collected before the post, while the insert is still open; with no dataset in editing
        // there would be nothing to match the refusal against.
        QList<Dataset *> adatok;
        for (Dataset *ds : w->findChildren<Dataset *>())
            if (ds->isEditing())
                adatok << ds;
        ASSERT_FALSE(adatok.isEmpty());
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        const QStringList uzenetek = texts(boxes);
        const QStringList elerheto = tavrintest::requiredFieldsInReach(uzenetek, adatok);
        // A form that posted without a refusal would give an empty list, and the loop below would
        // then pass without looking at anything.
        EXPECT_FALSE(elerheto.isEmpty()) << uzenetek.join(QLatin1Char('|')).toStdString();
        for (const QString &mezo : elerheto)
            EXPECT_TRUE(mezo.endsWith(str(": ok"))) << mezo.toStdString();
    }
}

KALVORA_WINDOW_TEST_SUITE(KotelezoMezokTest);
