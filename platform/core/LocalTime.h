#pragma once

// Dates read from the database become local date-times by the C library's time-zone rules.
// Without TZ in the environment the library looks at the zone file again on every conversion
// (a file-system look-up per date of every row of a list); naming the same file once in TZ
// spares that. The zone stays the machine's own. Call before the first date is converted.
void PinLocalTimeZone();
