#pragma once
// The grant record's fields as the two grant lists read and edit them: their order in the grid,
// captions (the field checks' messages name them so), origins in the list's statement, formats,
// required and read-only flags, and the lookups into the side lists.

class Dataset;

namespace TamFelvMezok {

// The side lists the lookups read (the kinds a list does not use may stay null).
struct Listak {
    Dataset *jogcimok = nullptr; // every title (JogcimID)
    Dataset *formak = nullptr; // every kind (EllFormaID)
    Dataset *ugyfelek = nullptr; // the clients (UgyfelID)
    Dataset *kerelmek = nullptr; // the applications (KerelemID)
    Dataset *jogiSzemelyek = nullptr; // the legal persons (JogiSzemelyID)
};

// The welfare grant's fields.
void Szoc(Dataset &ds, const Listak &l);
// The child-protection grant's fields.
void Gyv(Dataset &ds, const Listak &l);

} // namespace TamFelvMezok
