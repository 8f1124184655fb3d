#pragma once
// The application record's fields as the application list reads and edits them: their order in
// the grid, captions (the field checks' messages name them so), origins in the list's
// statement, formats, required and read-only flags.

class Dataset;

namespace KerelemMezok {

// szoc: the welfare program (the beneficiary is named so); gyv: child protection ("2/3H" shows).
void Kerelem(Dataset &ds, bool szoc, bool gyv);

} // namespace KerelemMezok
