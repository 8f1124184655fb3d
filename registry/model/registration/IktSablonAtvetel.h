#pragma once
// What a registration takes over from a registration template, one rule for every
// registration window (the main-number and the collective window, the group registration):
//
//   main number  IFTargy as it stands (its macros are filled when a client is chosen);
//                IFUgyTipus and IFIrattariJel the template's, 0 when it has none;
//                IFUgyiratHelye, IFEloado, IFEljarastInditotta, IFEljarasJellege and
//                IFSzervEgysegID only when above 0 (else the window's proposal stays);
//                IFEloirat, IFUtoirat and IFMegjegyzes the template's text, empty included.
//   sub-number   IATargy through FillSubjectMacros with an empty tax object and the given
//                client and legal person (a macro neither fills stays); IAElintIdo the
//                template's when above 0, in the collective window the collective's; the code
//                fields only when above 0; IAHivatkozasiSzam only when not empty.
//
// The template's branch, register book, attachments and note are never taken.

#include <QSqlDatabase>
#include <QVariant>
#include <QVariantMap>

class Dataset;

namespace IktSablonAtvetel {

// A template's row as the rules read it (columns by their names here); empty without a row.
QVariantMap FoszamSablon(const QSqlDatabase &db, const QVariant &id);
QVariantMap AlszamSablon(const QSqlDatabase &db, const QVariant &id);

// The main number's fields the template fills, with their values.
QVariantMap FoszamAtvetel(const QVariantMap &sablon);

// Where a sub-number is registered.
struct AlszamHely {
    // The collective window: the handling time is the collective's.
    bool gyujto = false;
    QVariant gyujtoElintIdo; // IFGyujtoElintIdo of the collective
    // The client and the legal person whose data fill the subject's macros (0: none).
    qint64 UgyfelID = 0;
    qint64 JogiSzemelyID = 0;
};
// The sub-number's fields the template fills, with their values; the subject's macros are
// filled on db (raises DatasetError).
QVariantMap AlszamAtvetel(const QVariantMap &sablon, const AlszamHely &hely, const QSqlDatabase &db);

// Writes the values into the current record of a dataset being edited or inserted; names the
// dataset has no field for are left out.
void Alkalmaz(const QVariantMap &ertekek, Dataset &rekord);

} // namespace IktSablonAtvetel
