#pragma once
// The audit-log texts of registration: one pattern and event type per event. The first value
// is always the window's caption; the others fill the pattern's "%s" places in order.

#include <QString>
#include <QStringList>

enum class IktNaplo {
    FoszamAllapot, // case number, old state name, new state name
    AlszamAllapot, // main/sub, old state name, new state name
    FoszamTorles,
    FoszamVisszaallitas,
    AlszamTorles,
    AlszamVisszaallitas,
    FoszamLezaras,
    FoszamMegnyitas,
    AlszamElintezes,
    AdatlapA,
    AdatlapB,
    FoszamKolcsonzes,
    FoszamKolcsonzesVissza,
    AlszamKolcsonzes,
    AlszamKolcsonzesVissza,
    EloadoiIv,
    Iratkeszites, // the caption only
    KuldemenyIktatas, // post description, party name
    FoszamMegtekintes,
    ListaMegnyitas, // row count
    // collectives
    GyujtoAllapot, // collective number, old state name, new state name
    GyujtoTorles,
    GyujtoVisszaallitas,
    GyujtoEloadoiIv,
    GyujtoMegtekintes,
    GyujtoListaMegnyitas, // row count
};

struct IktNaploSor {
    int esemeny = 0; // AdmLog.EventTypeID
    QString szoveg;
};

// The pattern as it stands, blanks kept.
QString iktNaploMinta(IktNaplo naplo);
int iktNaploEsemeny(IktNaplo naplo);
// The line with its "%s" places filled from ertekek in order (a missing value leaves "").
IktNaploSor iktNaploSor(IktNaplo naplo, const QStringList &ertekek);
