/*
 * Builds the action table of the payments main window, with the payout channels held as data.
 * drumontActionTable() calls DrumontTable::build(), which appends rows menu by menu; payouts()
 * goes over pugyCsatornak() once for single and once for summed payouts, so both submenus have the
 * same channels in the same order. The open functions are lambdas that run later, with the main
 * window handed to them. Rows follow the order of the menus, while placed() gives some entries an
 * order of their own on the tool bar.
 */
#include "programs/drumont/DrumontActions.h"

#include "common/ui/administration/Dolgozo.h"
#include "common/ui/clients/Ugyfel.h"
#include "common/ui/legalpersons/JogiSzemelyek.h"
#include "payments/ui/codetables/CsoportosMegbizasJogcimek.h"
#include "payments/ui/codetables/UtalvanyDij.h"
#include "payments/ui/deductions/Levonas.h"
#include "payments/ui/deductions/LevonasLista.h"
#include "payments/ui/exports/CompuTrend.h"
#include "payments/ui/items/Penzugy.h"
#include "payments/ui/items/ReszletFizetes.h"
#include "payments/ui/returns/Visszaerkezes.h"
#include "payments/ui/runs/BasePugySumUtalas.h"
#include "payments/ui/runs/BasePugyUtalas.h"
#include "payments/ui/transactions/Tranzakcio.h"
#include "programs/drumont/MainDrumont.h"
#include "welfare/ui/catalogue/KedvOsszeg.h"
#include "welfare/ui/catalogue/LevonasJogcim.h"
#include "welfare/ui/catalogue/UtalasTipus.h"
#include "welfare/ui/payments/Generalas.h"
#include "welfare/ui/repayments/Visszafizetendo.h"

namespace {

// Menu paths with "/" between the levels. The two payout paths share the part "Pénzügy/Utalás", so
// their submenus lie side by side under "Utalás"; a different spelling in one of them would break
// that.
const QString Torzsadat = QStringLiteral("Törzsadat");
const QString Levonas = QStringLiteral("Levonás");
const QString Penzugy = QStringLiteral("Pénzügy");
const QString Egyszeru = QStringLiteral("Pénzügy/Utalás/Egyszerű utalás");
const QString Osszevont = QStringLiteral("Pénzügy/Utalás/Összevont utalás");
const QString Kimutatasok = QStringLiteral("Kimutatások");

struct DrumontTable : MainActionRows<TfrmMainDrumont> {
    static DrumontActionTable build();
    // The entry shown on its tool bar at a place of its own.
    static DrumontAction placed(DrumontAction a, int order, bool separatorBefore = false)
    {
        // a is a copy, so only the returned row carries the place. The numbers order the tool bar
        // apart from the menus: 1 aBontas, 2 aPenzugy with a separator before it, 3 aEllatasTetel,
        // 4 aTranzakcio, 5 aReszletfizetes, although aReszletfizetes comes before aTranzakcio in
        // the table.
        a.toolBarOrder = order;
        a.toolBarSeparator = separatorBefore;
        return a;
    }
    // The payout entries of the channels into a menu: single-item or summed.
    static void payouts(DrumontActionTable &t, const QString &menu, bool summed)
    {
        // A channel gives one row per call, and its single and summed rows ask the same right,
        // c.jog. The rows are appended in the order of the list.
        for (const PugyCsatorna &c : pugyCsatornak()) {
            DrumontAction a = entry(summed ? c.osszevont : c.egyszeru, summed ? c.osszevontFelirat : c.felirat, c.jog,
                                    menu);
            const char *menuCaption = summed ? c.osszevontMenuFelirat : c.menuFelirat;
            // A menu caption of its own is set only where it differs from the action's. The four
            // texts of "Raiffeisen Postai utalás" are alike, so that channel skips this step in
            // both submenus.
            if (a.caption != QString::fromUtf8(menuCaption))
                a = inMenuAs(a, menuCaption);
            // The lambda runs long after the loop has ended, so it holds the number itself and not
            // the loop's reference.
            const int tipus = c.tipus;
            a = summed ? opening(a, [tipus](TfrmMainDrumont &w) { ShowBasePugySumUtalasFrm(&w, w.UserID(), tipus, true); })
                       : opening(a, [tipus](TfrmMainDrumont &w) { ShowBasePugyUtalasFrm(&w, w.UserID(), tipus, true); });
            // Appended last, because the list stores a copy: the menu caption and the open
            // function have to be on the row by then.
            t << a;
        }
    }
};

} // namespace

// One shared list, made at the first call and constant after it; callers get a reference. The
// numbers in front run 0, 3, 7, 2, 1, 4, 5, 6: the order is that of the payout rows, so sorting
// the list by number would rearrange both submenus. A new channel here gives a row in each, and
// its two action names have to be unlike those of the other entries.
const QList<PugyCsatorna> &pugyCsatornak()
{
    static const QList<PugyCsatorna> csatornak = {
        {0, 14008, "aHaziPenztar", "aSumHaziPenztar", "Készpénz kifizetés...", "Készpénz kifizetés...",
         "Készpénz kifizetés", "Készpénz kifizetés", true},
        {3, 14009, "aUtalasPEK", "aSumUtalasPEK", "Postai Elszámoló Központ / Electra...",
         "Postai Elszámoló Központ / Electra...", "Postai Elszámoló Központ / Electra",
         "Postai Elszámoló Központ / Electra", true},
        {7, JogRaiffeisenPostaiUtalas, "aREXPosta", "aSumREXPosta", "Raiffeisen Postai utalás",
         "Raiffeisen Postai utalás", "Raiffeisen Postai utalás", "Raiffeisen Postai utalás", false},
        {2, 14010, "aUtalasOTP", "aSumUtalasOTP", "OTP fiók...", "OTP fiók...", "OTP fiók", "OTP fiók", true},
        {1, 14011, "aUtalasOTPTerminal", "aSumUtalasOTPTerminal", "OTP Terminál...", "OTP Terminál...", "OTP Terminál",
         "OTP Terminál", true},
        {4, 14012, "aUtalasPostaBank", "aSumUtalasPostaBank",
         "GIRO (Erste Bank, Raiffeisen Bank, Takarékszövetkezet,stb)...",
         "Erste Bank, Raiffeisen Bank, Takarékszövetkezet...",
         "GIRO (Erste Bank, Raiffeisen Bank, Takarékszövetkezet,stb)",
         "GIRO (Erste Bank, Raiffeisen Bank, Takarékszövetkezet...)", true},
        {5, 14013, "aUtalasRaiffeisen", "aSumUtalasRaiffeisen", "Raiffeisen Bank...", "Raiffeisen Bank...",
         "Raiffeisen Bank", "Raiffeisen Bank", true},
        {6, JogVolksbankUtalas, "aUtalasVolksBank", "aSumUtalasVolksBank", "Volksbank ...", "Volksbank ...",
         "Volksbank", "Volksbank", true},
    };
    return csatornak;
}

DrumontActionTable DrumontTable::build()
{
    // Separators are rows too and stand where they are written. The rows inside hidden() are
    // complete, with name, right and open function, so showing one takes no more than removing the
    // wrapper.
    DrumontActionTable t;
    // "Törzsadat", before the base window's entries.
    DrumontAction formazas = entry("aFormatDrive", "Formázás...", 30, Torzsadat);
    // Formats a diskette through a Windows shell dialog.
    formazas.notOnLinux = true;
    t << opening(entry("aUgyfel", "Ügyfelek...", 22, Torzsadat, 2),
                 [](TfrmMainDrumont &w) { ShowUgyfelFrm(&w, w.UserID(), true); })
      << opening(entry("aJogiSzemely", "Jogi személyek...", 4010, Torzsadat, 2),
                 [](TfrmMainDrumont &w) { ShowJogiSzemelyFrm(&w, w.UserID(), true); })
      << opening(entry("aUgyintezo", "Ügyintézők...", 1001, Torzsadat),
                 [](TfrmMainDrumont &w) { ShowDolgozoFrm(&w, w.UserID(), 1, true); })
      << separator(Torzsadat)
      << opening(entry("aUtalasTipus", "Utalás típusa...", 14004, Torzsadat),
                 [](TfrmMainDrumont &w) { ShowUtalasTipusFrm(&w, w.UserID(), true); })
      << opening(entry("aUtalvanyDij", "Utalványdíjak...", 14003, Torzsadat),
                 [](TfrmMainDrumont &w) { ShowUtalvanyDijFrm(&w, w.UserID(), true); })
      // Everyone sees the titles; changing them needs JogCsoportosMegbizasJogcimei (the window's).
      << opening(entry("aCsoportosMegbizasJogcimeBrowse", "Csoportos megbízás jogcímei...", 0, Torzsadat),
                 [](TfrmMainDrumont &w) { ShowCsoportosMegbizasJogcimekFrm(&w, w.UserID(), true); })
      << separator(Torzsadat)
      << opening(entry("aOregsegi", "Öregségi nyugdíjminimum...", 0, Torzsadat),
                 [](TfrmMainDrumont &w) { ShowKedvezmenyFrm(&w, w.UserID(), 0, true, 1); })
      << hidden(opening(entry("AVisszaerkezesoka", "Visszaérkezés okai", 0, Torzsadat),
                        [](TfrmMainDrumont &w) { ShowVisszaerkezesokaFrm(&w, w.UserID(), true); }))
      << hidden(opening(entry("AVisszaErkezesIntezkedese", "Visszaérkezés utáni intézkedések", 0, Torzsadat),
                        [](TfrmMainDrumont &w) { ShowVisszaErkezesIntezkedeseFrm(&w, w.UserID(), true); }))
      << separator(Torzsadat) << formazas;

    // "Levonás".
    t << opening(entry("aBontasJogcim", "Levonás jogcíme...", 14000, Levonas),
                 [](TfrmMainDrumont &w) { ShowLevonasJogcimFrm(&w, w.UserID(), true); })
      << separator(Levonas)
      << placed(opening(entry("aBontas", "Levonások", 14001, Levonas, 1),
                        [](TfrmMainDrumont &w) { ShowLevonasFrm(&w, w.UserID(), true); }),
                1);

    // "Pénzügy" with the payout submenus.
    const DrumontAction visszafizetendo = opening(
        entry("A_VisszaFizetendo", "Visszatérítésre kötelezett", JogVisszateritesreKotelezett, Penzugy),
        [](TfrmMainDrumont &w) { ShowVisszafizetendoFrm(&w, w.UserID(), true); });
    // The "Pénzügy" rows are split over several statements because payouts() appends to t itself,
    // and its rows have to come between these.
    t << placed(opening(entry("aPenzugy", "Minden tétel...", 14002, Penzugy, 1),
                        [](TfrmMainDrumont &w) { ShowPenzugyFrm(&w, w.UserID(), true); }),
                2, true) << separator(Penzugy)
      << opening(entry("aOsszCsopFelv", "Összegek csoportos felvitele", JogOsszegekCsoportosFelvitele, Penzugy),
                 [](TfrmMainDrumont &w) { ShowGeneralasDlg(&w, w.UserID()); })
      << separator(Penzugy);
    // The eight channels give eight rows here and eight more in the summed submenu on the next
    // call.
    payouts(t, Egyszeru, false);
    payouts(t, Osszevont, true);
    // visszafizetendo goes into this menu here and into "Kimutatások" through again() further
    // down. Both come from the one constant, so its right, caption and open function are changed
    // in one place.
    t << visszafizetendo << placed(opening(entry("aReszletfizetes", "Előleg kifizetés...", 14007, Penzugy, 1),
                                          [](TfrmMainDrumont &w) { ShowReszletFizetesFrm(&w, w.UserID(), true); }),
                                  5)
      << separator(Penzugy)
      << placed(opening(entry("aTranzakcio", "Tranzakciók...", 14006, Penzugy, 1),
                        [](TfrmMainDrumont &w) { ShowTranzakcioFrm(&w, w.UserID(), true); }),
                4);

    // "Kimutatások".
    t << placed(opening(entry("aEllatasTetel", "Ellátásokhoz kapcsolódó kifizetések...", 14005, Kimutatasok, 1),
                        [](TfrmMainDrumont &w) { ShowPugyEllatasTetelFrm(&w, w.UserID(), true); }),
                3)
      << again(visszafizetendo, Kimutatasok)
      << opening(entry("A_LevonasLista", "Levonások listázása...", 0, Kimutatasok),
                 [](TfrmMainDrumont &w) { ShowLevonasListaFrm(&w, w.UserID(), true); })
      << opening(entry("A_Ctrend", "CompuTrend export...", JogCompuTrendExport, Kimutatasok),
                 [](TfrmMainDrumont &w) { ShowCompuTrendFrm(&w, w.UserID(), true); })
      << hidden(opening(entry("Actvisszaerkezo", "Visszaérkező összegek", 0, Kimutatasok),
                        [](TfrmMainDrumont &w) { ShowVisszaerkezoFrm(&w, w.UserID(), true); }));
    return t;
}

// The table is built anew on each call, while the channel list it draws on is made once.
// DrumontTable is local to this source, so other code gets the rows through this function.
DrumontActionTable drumontActionTable()
{
    return DrumontTable::build();
}
