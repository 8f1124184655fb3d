/*
 * Works out the dates, ages, picker data and texts of a child-protection grant form from values
 * passed in, with no database access and no state between calls. EtkezesKezdet and EtkezesVege
 * return the new date together with its message, or nullopt when the form's value should stay.
 * EtkezesVege needs the start already settled, because its month picks the school year. The search
 * in ErtekKeres also serves BeiskolazasiUtalasTipus, and the reason test comes from
 * TamFelvMegszuntetes.
 */
#include "welfare/model/grants/TamFelvGyvSzabalyok.h"

#include "welfare/model/grants/TamFelvMegszuntetes.h"

namespace {

// The month and day of a school-year date in the year; 29 February of a common year is the 28th.
QDate tgsNap(int ev, const QDate &minta)
{
    const QDate d(ev, minta.month(), minta.day());
    // The first of the month plus one month minus one day is the month's last day: 29 February
    // asked for 2025 goes from 1 February to 1 March and back to the 28th.
    return d.isValid() ? d : QDate(ev, minta.month(), 1).addMonths(1).addDays(-1);
}

QString tgsDatum(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

} // namespace

namespace TamFelvGyvSzabalyok {

bool Rgyvk(int ellForma)
{
    return ellForma == PenzbeliForma || ellForma == RendszeresForma;
}

bool Etkezteto(int ellForma)
{
    return ellForma == SzunideiForma || ellForma == IntezmenyiForma;
}

QString KifizetesKerdes(int kifizetesek)
{
    return QStringLiteral("A megszüntetés után történt %1 kifizetés, ha most folytatja, gondoskodjon a visszavonásról!"
                          "\r\rFolytatja?")
        .arg(kifizetesek);
}

QString KezdetInfo(const QDate &kezdete)
{
    return QStringLiteral("A jogosultság kezdete beállítva: ") + tgsDatum(kezdete);
}

QString VegeInfo(const QDate &vege)
{
    return QStringLiteral("A jogosultság vége beállítva: ") + tgsDatum(vege);
}

std::optional<Beallitas> EtkezesKezdet(const Jogcim &j, const QDate &felvetelDatuma)
{
    // Without both school-year dates of a regular title there is no day to move to, so the caller
    // keeps its own start.
    if (!j.iskolaiEv() || !felvetelDatuma.isValid())
        return std::nullopt;
    QDate kezdet;
    // The year comes from the decision, not from the title: a decision of 2025.08.20 with a stored
    // start of 2024.09.01 gives 2025.09.01.
    if (felvetelDatuma.month() == 8 || (felvetelDatuma.month() == 9 && felvetelDatuma.day() == 1))
        kezdet = tgsNap(felvetelDatuma.year(), j.oktKezdete);
    else if (felvetelDatuma.month() == 12 && j.dec31ig)
        kezdet = QDate(felvetelDatuma.year() + 1, 1, 1);
    else
        return std::nullopt;
    return Beallitas{kezdet, KezdetInfo(kezdet)};
}

std::optional<Beallitas> EtkezesVege(const Jogcim &j, const QDate &kezdete, const QDate &vege)
{
    // An end that is already filled in is never overwritten.
    if (vege.isValid() || !kezdete.isValid() || !j.iskolaiEv())
        return std::nullopt;
    const int m = kezdete.month();
    const int y = kezdete.year();
    // With a school year ending on 15 June, a start on 2025.09.01 ends on 2026.06.15, and a start
    // on 2026.02.01 ends on the same day.
    QDate v = tgsNap(m > 7 ? y + 1 : y, j.oktVege);
    // DEC31IG is tested before the month limit, so it wins when both are set. With a limit of 3
    // and a school start on 1 September 2025 the end is 2025.12.01, counted from the school start
    // and not from kezdete.
    if (m > 7 && j.dec31ig)
        v = QDate(y, 12, 31);
    else if (m > 7 && j.maxHonap > 0)
        v = tgsNap(y, j.oktKezdete).addMonths(j.maxHonap);
    return Beallitas{v, VegeInfo(v)};
}

Eletkor EletKor(const QDate &szuletes, const QDate &ma)
{
    Eletkor e;
    if (!szuletes.isValid() || !ma.isValid())
        return e;
    e.kor = ma.year() - szuletes.year();
    // Any factor above 31 keeps the dates in calendar order. Born 2010.09.15 and asked on
    // 2025.09.14, 464 < 465 takes 15 down to 14. A birthday later in the current year stays at 0,
    // since -1 means no birth date.
    if (e.kor != 0 && ma.month() * 50 + ma.day() < szuletes.month() * 50 + szuletes.day())
        --e.kor;
    e.szoveg = QString::number(e.kor);
    return e;
}

QDate FutamidoVege(const QDate &kezdete, int ev, int nap)
{
    if (!kezdete.isValid() || (ev <= 0 && nap <= 0))
        return {};
    QDate v = kezdete;
    if (ev > 0)
        v = v.addYears(ev);
    if (nap > 0)
        v = v.addDays(nap);
    return v;
}

UgyfelValaszto UgyfelValasztoAdatok(int ellForma, const QVariant &felvetel, const QDate &vege,
                                    const QDate &futamidoVege)
{
    UgyfelValaszto u;
    if (!Rgyvk(ellForma))
        return u;
    u.felvetel = felvetel.isNull() || !felvetel.isValid() ? -1 : felvetel.toInt();
    u.vege = vege.isValid() ? vege : futamidoVege;
    return u;
}

int ErtekKeres(const QList<Elem> &lista, const QString &szoveg)
{
    const QString keresett = szoveg.toLower();
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).nev.toLower().contains(keresett))
            return i;
    return -1;
}

std::optional<QVariant> BeiskolazasiUtalasTipus(const QList<Elem> &utalasTipusok, const QString &kozoktIntTipus,
                                                bool onkKozoktInt)
{
    const QString t = kozoktIntTipus.trimmed().toUpper();
    QString keresett;
    // This must come before the next branch, which accepts "I" whoever the keeper is.
    if (t == QLatin1String("I") && onkKozoktInt)
        keresett = QStringLiteral("természetben");
    else if (t == QLatin1String("I") || t == QLatin1String("K") || t == QLatin1String("F"))
        keresett = QStringLiteral("készpénz");
    else
        return std::nullopt;
    const int i = ErtekKeres(utalasTipusok, keresett);
    if (i < 0)
        return std::nullopt;
    return utalasTipusok.at(i).id;
}

std::optional<bool> MegszEgyfoLathato(const std::optional<QString> &megszuntetesOka)
{
    if (!megszuntetesOka)
        return std::nullopt;
    return !TamFelvMegszuntetes::JovedelemRejtett(*megszuntetesOka);
}

bool JogosultsagEloirasKell(bool jogosultsag, bool rendszeres, int eloirasok)
{
    return jogosultsag && rendszeres && eloirasok == 0;
}

QList<int> KepviseltekValasz(const QString &valasz)
{
    QList<int> ids;
    int eleje = 0;
    // Only a comma closes an id, so "31,48," gives 31 and 48 while "31,48" gives 31 alone.
    // Repeated ids are kept.
    for (int vesszo = valasz.indexOf(QLatin1Char(',')); vesszo >= 0;
         eleje = vesszo + 1, vesszo = valasz.indexOf(QLatin1Char(','), eleje)) {
        bool ok = false;
        const int id = valasz.mid(eleje, vesszo - eleje).trimmed().toInt(&ok);
        if (ok && id > 0)
            ids << id;
    }
    return ids;
}

} // namespace TamFelvGyvSzabalyok
