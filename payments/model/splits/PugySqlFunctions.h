#pragma once
// The payments subsystem's functions inside SQL text (PostgreSQL: the payments schema defines
// the same ones). Money is read and answered as stored (ten-thousandths).
//   pugykerekit5(amount, day): the amount paid in cash on the day (PugyKerekites::pugyKerekit5);
//     NULL for a NULL amount or day;
//   GetStrDBParam(name, default): ParamStr of the database parameter, the default when the
//     parameter or its text is missing;
//   PugyElolegHiba(maximum): fails the statement with the message of an advance above the
//     maximum (the advances' triggers call it);
//   getGyamFelulvDatum(id), getGyamFelulvHszam(id): the date and decision number of the
//     guardianship measure's latest review; NULL without one.

// Adds them to the SQL functions, once at program start, before the first connection opens.
void registerPugySqlFunctions();
