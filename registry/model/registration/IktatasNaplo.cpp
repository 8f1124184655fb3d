/*
 * Holds the audit-log patterns of registration with their event types and builds a finished line
 * from them. iktNaploSor is the entry for writers of the log: it takes the event's pattern, puts
 * the given values into its "%s" places from left to right and returns the text with the event
 * type. The table is read by position, so its order and the enumeration's order have to change
 * together.
 */
#include "registry/model/registration/IktatasNaplo.h"

#include <array>

namespace ikt_naplo {

// Event types of the audit log.
constexpr int AblakEsemeny = 13;
constexpr int Torles = 4;
constexpr int Megtekintes = 14;
constexpr int ListaNyitas = 6;

// One row of the table. The naplo member only shows which event the row belongs to; the lookup
// does not compare it.
struct Minta {
    IktNaplo naplo;
    int esemeny;
    const char *szoveg;
};

// In the order of the enumeration.
constexpr std::array<Minta, 26> mintak{{
    {IktNaplo::FoszamAllapot, AblakEsemeny,
     "A(z) %s nevű ablakon  %s főszámnak az állapota meg változott %s-ról %s-ra ."},
    {IktNaplo::AlszamAllapot, AblakEsemeny,
     "A(z) %s nevű ablakon %s alszámnak az állapota meg változott %s-ról %s-ra ."},
    {IktNaplo::FoszamTorles, Torles, "A(z)  %s nevű ablakon %s főszám  törlésre került."},
    {IktNaplo::FoszamVisszaallitas, AblakEsemeny, "A(z)  %s nevű ablakon %s főszám visszaállításra került."},
    {IktNaplo::AlszamTorles, AblakEsemeny, "A(z)  %s nevű ablakon %s alszám  törlésre került."},
    {IktNaplo::AlszamVisszaallitas, AblakEsemeny, "A(z)  %s nevű ablakon %s alszám visszaállításra került."},
    {IktNaplo::FoszamLezaras, AblakEsemeny, "A(z) %s nevű ablakon  %s főszám lezárásra került."},
    {IktNaplo::FoszamMegnyitas, AblakEsemeny, "A(z) %s nevű ablakon  %s főszám megnyitásra került."},
    {IktNaplo::AlszamElintezes, AblakEsemeny, "A(z) %s nevű ablakon  %s alszám elintézett lett."},
    {IktNaplo::AdatlapA, AblakEsemeny, "A(z) %s nevű ablakon  %s alszámnak A adatlap készítés indult."},
    {IktNaplo::AdatlapB, AblakEsemeny, "A(z) %s nevű ablakon  %s alszámnak B adatlap készítés indult."},
    {IktNaplo::FoszamKolcsonzes, AblakEsemeny, "A(z) %s nevű ablakon  %s főszám kikölcsönzésre került."},
    {IktNaplo::FoszamKolcsonzesVissza, AblakEsemeny, "A(z) %s nevű ablakon  %s főszám a kölcsönzésből visszakerült."},
    {IktNaplo::AlszamKolcsonzes, AblakEsemeny, "A(z) %s nevű ablakon  %s alszám kikölcsönzésre került."},
    {IktNaplo::AlszamKolcsonzesVissza, AblakEsemeny, "A(z) %s nevű ablakon  %s alszám a kölcsönzésből visszakerült."},
    {IktNaplo::EloadoiIv, AblakEsemeny, "A(z) %s nevű ablakon  %s főszámnak előadó íve készült."},
    {IktNaplo::Iratkeszites, AblakEsemeny, "A(z) %s nevű ablakon iratot keszített."},
    {IktNaplo::KuldemenyIktatas, AblakEsemeny,
     "A(z) %s nevű ablakon  %s tárgyú küldemény  %s ügyféltől beérkezett iktatásra került."},
    {IktNaplo::FoszamMegtekintes, Megtekintes, "A(z) %s nevű ablakon  %s főszám adatait megtekintette."},
    {IktNaplo::ListaMegnyitas, ListaNyitas, "A(z) %s nevű ablakon  %s db főszámot talált."},
    {IktNaplo::GyujtoAllapot, AblakEsemeny, "A(z) %s nevű ablakon  %s gyűjtő állapota meg változott %s-ról %s-ra ."},
    {IktNaplo::GyujtoTorles, Torles, "A(z)  %s nevű ablakon %s Gyűjtőszám  törlésre került."},
    {IktNaplo::GyujtoVisszaallitas, Torles, "A(z)  %s nevű ablakon %s Gyűjtőszám visszaállításra került."},
    {IktNaplo::GyujtoEloadoiIv, AblakEsemeny, "A(z) %s nevű ablakon  %s gyűjtőszámnak előadó íve készült."},
    {IktNaplo::GyujtoMegtekintes, Megtekintes, "A(z) %s nevű ablakon  %s gyüjtőszámű gyűjtőt megtekintette."},
    {IktNaplo::GyujtoListaMegnyitas, ListaNyitas, "A(z) %s nevű ablakon  %s db gyöjtő számot talált."},
}};

// The enumerator's number is the index: FoszamTorles is the third enumerator, value 2, and takes
// mintak[2]. An enumerator put in the middle without its row shifts the text and type of every
// later event, and one added at the end without a row would index past the array.
const Minta &minta(IktNaplo naplo)
{
    return mintak[static_cast<size_t>(naplo)];
}

} // namespace ikt_naplo

QString iktNaploMinta(IktNaplo naplo)
{
    return QString::fromUtf8(ikt_naplo::minta(naplo).szoveg);
}

int iktNaploEsemeny(IktNaplo naplo)
{
    return ikt_naplo::minta(naplo).esemeny;
}

// With the pattern "A(z) %s nevű ablakon  %s db főszámot talált." and the values "Lista" and "5"
// the text becomes "A(z) Lista nevű ablakon  5 db főszámot talált."
IktNaploSor iktNaploSor(IktNaplo naplo, const QStringList &ertekek)
{
    // Filled place by place, so a "%" in a value is never read as a place.
    const QString minta = iktNaploMinta(naplo);
    const QString hely = QStringLiteral("%s");
    QString szoveg;
    qsizetype tol = 0;
    for (int i = 0;; ++i) {
        // The search goes on in the pattern, never in the text built so far, so a value that
        // itself contains "%s" is copied as it is.
        const qsizetype p = minta.indexOf(hely, tol);
        if (p < 0)
            break;
        // value(i) gives an empty text past the end of the list; values beyond the last place are
        // dropped.
        szoveg += minta.mid(tol, p - tol) + ertekek.value(i);
        tol = p + hely.size();
    }
    // The rest after the last place, or the whole pattern when it has none.
    szoveg += minta.mid(tol);
    return {iktNaploEsemeny(naplo), szoveg};
}
