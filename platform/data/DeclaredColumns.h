#pragma once
// A list that declares its columns shows those alone: a column of its statement it does not
// declare (a key, an internal value read for the window's rules) is hidden, so it is neither a
// grid column nor ticked for an export. A list that declares none shows every column.

class Dataset;

void HideUndeclaredColumns(Dataset &query);
