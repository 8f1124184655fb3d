/*
 * Holds the calculations and checks behind a housing grant application, without any user
 * interface. Settings are loaded with defaults and saved by comparison with the loaded copy. The
 * pension minimum and a percentage give the income limit, the spouses' incomes give the per-head
 * figure, and Ellenorzes compares the two as it finds them in Adatok. It touches no database
 * itself and returns the first failing check, with flags telling the caller how to react.
 */
#include "gyvszoc/PalyazatService.h"

#include "common/base/DataModule.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

namespace {

const QString palyazatHatarido = QStringLiteral("PAHATIDO");
const QString palyazatElbiralas = QStringLiteral("PADHATIDO");
const QString palyazatSzazalek = QStringLiteral("PAONYMSZZ");

QString palyazatPenz(Currency value)
{
    QString digits = QString::number(value.truncated());
    return digits;
}

} // namespace

namespace PalyazatService {

Beallitasok BeallitasokBetoltese(TDataModule1 &dm)
{
    Beallitasok b;
    b.beadasHatarido = dm.GetDateDBParam(palyazatHatarido, QDate(2015, 5, 31));
    b.elbiralasHatarido = dm.GetDateDBParam(palyazatElbiralas, QDate(2015, 9, 30));
    b.szazalek = dm.GetIntDBParam(palyazatSzazalek, 300);
    return b;
}

// An unset parameter loads as its default and so stays unset until the value is changed. Changing
// only the percentage from 300 to 250 writes PAONYMSZZ and returns just that name.
QStringList BeallitasokMentese(TDataModule1 &dm, const Beallitasok &betoltott, const Beallitasok &aktualis,
                               bool modosithat)
{
    QStringList irt;
    if (!modosithat)
        return irt;
    if (aktualis.beadasHatarido != betoltott.beadasHatarido) {
        dm.SetDateDBParam(palyazatHatarido, aktualis.beadasHatarido);
        irt << palyazatHatarido;
    }
    if (aktualis.elbiralasHatarido != betoltott.elbiralasHatarido) {
        dm.SetDateDBParam(palyazatElbiralas, aktualis.elbiralasHatarido);
        irt << palyazatElbiralas;
    }
    if (aktualis.szazalek != betoltott.szazalek) {
        dm.SetIntDBParam(palyazatSzazalek, aktualis.szazalek);
        irt << palyazatSzazalek;
    }
    return irt;
}

Currency NyugdijMinimum(const QSqlDatabase &db)
{
    const Dialect &d = Dialect::of(db);
    // The newest start date wins, and the higher key decides between equal dates; an empty table
    // or a NULL amount gives 0.
    const QVariant v = runScalar(
        db, d.limit(QStringLiteral("SELECT Osszeg FROM KedvOsszeg ORDER BY Kezdete DESC, KedvOsszegID DESC"), 1));
    return v.isNull() ? Currency() : d.currencyFromSql(v).roundedToWhole();
}

Currency KerekitParos(Currency value)
{
    const std::int64_t raw = value.raw();
    std::int64_t whole = raw / Currency::Scale;
    // The remainder has the sign of raw, hence the two branches below: 2.5 stays at 2, 3.5 becomes
    // 4, and -3.5 goes from -3 to -4.
    const std::int64_t rest = raw % Currency::Scale;
    const std::int64_t half = Currency::Scale / 2;
    if (rest > half || (rest == half && whole % 2 != 0))
        ++whole;
    else if (rest < -half || (rest == -half && whole % 2 != 0))
        --whole;
    return Currency::fromInt(whole);
}

// A missing income counts as 0. With no children, 100001 in all gives 50000.5 and becomes 50000,
// while 100003 gives 50001.5 and becomes 50002. The correction only goes upwards, so the sum must
// not be negative, and gyermekek must be above -2 to keep the divisor positive.
Currency EgyFoJov(std::optional<Currency> ferj, std::optional<Currency> feleseg, int gyermekek)
{
    const Currency sum = ferj.value_or(Currency()) + feleseg.value_or(Currency());
    // Divided exactly in ten-thousandths' remainders: the halves are decided on the quotient.
    const std::int64_t n = gyermekek + 2;
    const std::int64_t raw = sum.raw();
    std::int64_t whole = raw / (Currency::Scale * n);
    const std::int64_t rest = raw - whole * Currency::Scale * n; // of Scale * n
    if (2 * rest > Currency::Scale * n || (2 * rest == Currency::Scale * n && whole % 2 != 0))
        ++whole;
    return Currency::fromInt(whole);
}

Currency SzamoltHatar(int szazalek, Currency nyugdijMinimum)
{
    // Multiplying before dividing keeps the fraction exact: 105 percent of 30 is 31.5 and becomes
    // 32, while 105 percent of 10 is 10.5 and becomes 10.
    const std::int64_t raw = nyugdijMinimum.raw() * szazalek; // of Scale * 100
    std::int64_t whole = raw / (Currency::Scale * 100);
    const std::int64_t rest = raw - whole * Currency::Scale * 100;
    if (2 * rest > Currency::Scale * 100 || (2 * rest == Currency::Scale * 100 && whole % 2 != 0))
        ++whole;
    return Currency::fromInt(whole);
}

bool Betoltotte35(const QDate &szulido, const QDate &beadas)
{
    return szulido.isValid() && beadas.isValid() && beadas > szulido.addYears(35);
}

// Each check returns at once, so their order decides which message appears. The checks that ask
// for rejection look only at 'E' or 'F' judgements, so an application turned to 'N' passes them
// when checked again.
std::optional<Hiba> Ellenorzes(const Adatok &a)
{
    const auto hiba = [](const QString &uzenet, bool elutasito = false) {
        Hiba h;
        h.uzenet = uzenet;
        h.elutasito = elutasito;
        return std::optional<Hiba>(h);
    };
    if (a.ferjNev.trimmed().isEmpty())
        return hiba(QStringLiteral("Nincsenek megadva a férj adatai"));
    if (a.felesegNev.trimmed().isEmpty())
        return hiba(QStringLiteral("Nincsenek megadva a feleség adatai"));
    if (!a.ferjSzul.isValid())
        return hiba(QStringLiteral("Nincs megadva ") + a.ferjNev + QStringLiteral(" születési dátuma"));
    if (!a.felesegSzul.isValid())
        return hiba(QStringLiteral("Nincs megadva ") + a.felesegNev + QStringLiteral(" születési dátuma"));
    const bool elfogadott = a.elbiralas == QLatin1String("E");
    if (elfogadott || a.elbiralas == QLatin1String("F")) {
        for (const auto &[nev, szul] : {std::pair{a.ferjNev, a.ferjSzul}, std::pair{a.felesegNev, a.felesegSzul}})
            if (Betoltotte35(szul, a.datum)) {
                auto h = hiba(nev + QStringLiteral(" már betöltötte a 35. életévét, ezért elutasítással rögzíthető"),
                              true);
                h->korOk = true;
                return h;
            }
    }
    // A submission on the deadline day itself passes, and an invalid deadline switches the check
    // off.
    if (elfogadott && a.beadasHatarido.isValid() && a.beadasHatarido < a.datum)
        return hiba(QStringLiteral("A pályázat benyújtásának határideje: ")
                        + a.beadasHatarido.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral("\r")
                        + QStringLiteral("ezért elutasítással lehet berögzíteni."),
                    true);
    if (!a.vanLakcim)
        return hiba(QStringLiteral("A ügyfélnek nincs megadva a lakcíme!"));
    // Without a limit nothing is compared, and equality passes: with a limit of 85500 an income of
    // 85500 is accepted and 85501 is not.
    if (a.hatar && elfogadott && *a.hatar < a.egyFoJov)
        return hiba(QStringLiteral("Az egy főre jutó havi nettó jövedelem (") + palyazatPenz(a.egyFoJov)
                        + QStringLiteral(")") + QStringLiteral("\r")
                        + QStringLiteral("meghaladja a beállított határértéket (ÖNYM ") + QString::number(a.szazalek)
                        + QStringLiteral("%-a = ") + palyazatPenz(*a.hatar) + QStringLiteral(" ).")
                        + QStringLiteral("\r") + QStringLiteral("ezért a pályázatot elutasítással lehet berögzíteni."),
                    true);
    // Two missing dates are a gap to fill in and not a ground for rejection, so elutasito stays
    // false.
    if (elfogadott && !a.lakhelyTol1.isValid() && !a.lakhelyTol2.isValid()) {
        auto h = hiba(
            QStringLiteral("A házastársak egyikénél az alábbi mezők kitöltése kötelező:\r")
            + QStringLiteral("A férj a településen állandó lakóhellyel vagy munkahellyel rendelkezik az alábbi "
                             "időponttól:")
            + QStringLiteral("\r")
            + QStringLiteral("A feleség a településen állandó lakóhellyel vagy munkahellyel rendelkezik az alábbi "
                             "időponttól:"));
        h->lakhelyFokusz = true;
        return h;
    }
    if (elfogadott && a.elbiralasHatarido.isValid()) {
        const QDate egyEve = a.elbiralasHatarido.addYears(-1);
        // With a judging deadline of 2015.09.30, residence since 2014.09.30 is long enough and
        // since 2014.10.01 is not. A missing date counts as too short, so one spouse's date can
        // satisfy the rule alone.
        const auto rovid = [&](const QDate &tol) { return !tol.isValid() || tol > egyEve; };
        if (rovid(a.lakhelyTol1) && rovid(a.lakhelyTol2))
            return hiba(a.ferjNev + QStringLiteral(" és ") + a.felesegNev
                            + QStringLiteral(" a településen nem rendelkezik legalább egy éve") + QStringLiteral("\r")
                            + QStringLiteral("állandó lakóhellyel, vagy munkahellyel") + QStringLiteral("\r")
                            + QStringLiteral("ezért a pályázatot elutasítással lehet berögzíteni."),
                        true);
    }
    return std::nullopt;
}

} // namespace PalyazatService
