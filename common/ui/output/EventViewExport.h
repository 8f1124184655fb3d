#pragma once
// The event view's pop-up export (EventViewExport in common/base/EventView.h) through the
// export dialogs: 1 the XML dialog, 2 the XML data set in place of the datagram, 3 and 4 the
// export dialog with the kind "csv" or "xls". Installed once at program start.

void InstallEventViewExport();
