#pragma once
// The child-protection listing's functions inside SQL text (PostgreSQL: the childprotection
// schema defines the same one):
//   vedett_koru2(d): the day a client born on d reaches the protected age, as the grant save's
//     vedett_koru routine gives it (five years before the retirement age); NULL for NULL.

// Adds them to the SQL functions, once at program start, before the first connection opens.
void registerGyvListaSqlFunctions();
