#pragma once
// Constants of the welfare domain: benefit-kind sets, income category captions and the
// procedural acts of an application.

#include <array>

// Benefit kinds (EllForma identifiers) reported to the national benefit register:
// the range below and the listed kinds.
inline constexpr int PTellEllFormaTol = 5001;
inline constexpr int PTellEllFormaIg = 5999;
inline constexpr std::array<int, 4> PTellEllFormak = {2223, 2209, 1201, 1101};

// Active-age benefit kinds.
inline constexpr std::array<int, 4> AktivKoruEllFormak = {2102, 2116, 2221, 2222};

// Income categories, in the order of their captions and legend lines.
enum JovedelemJel { jjMV, jjTS, jjTP, jjNY, jjONK, jjE };

// Captions of the income categories (UTF-8).
inline constexpr std::array<const char *, 6> JovedelemCaptions = {
    "Munkaviszonyból és más foglalkoztatási jogviszonyból származó jövedelem:",
    "Társas és egyéni vállalkozásból, őstermelői, illetve szellemi és más önálló tevékenységből "
    "származó jövedelem:",
    "Táppénz, gyermekgondozási támogatások:",
    "Nyugellátás és egyéb nyugdíjszerű rendszeres szociális ellátások:",
    "Önkormányzat, járási hivatal és munkaügyi szervek által folyósított ellátások:",
    "Egyéb jövedelem:",
};

// Legend lines of the income marks (UTF-8), joined by a carriage return.
inline constexpr std::array<const char *, 6> JovedelemJelMagyarazatok = {
    "MV*: Munkaviszonyból és más foglalkoztatási jogviszonyból származó jövedelem",
    "TS*: Társas és egyéni vállalkozásból, őstermelői, illetve szellemi és más önálló "
    "tevékenységből származó jövedelem",
    "TP*: Táppénz, gyermekgondozási támogatások",
    "NY*:Nyugellátás és egyéb nyugdíjszerű rendszeres szociális ellátások",
    "ÖNK*:Önkormányzat, járási hivatal és munkaügyi szervek által folyósított ellátások",
    "E*:Egyéb jövedelem",
};

// Procedural acts of an application: identifier and name (UTF-8).
struct EljarasiCselekmenyAdat {
    int id;
    const char *nev;
};

inline constexpr std::array<EljarasiCselekmenyAdat, 5> EljarasiCselekmenyek = {{
    {1, "Szakhatóság megkeresése"},
    {2, "Módszertani központ megkeresése"},
    {3, "Hiánypótlás"},
    {4, "Egyéb"},
    {5, "Függő hatályú végzés"},
}};
