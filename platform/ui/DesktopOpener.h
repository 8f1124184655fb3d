#pragma once

// Lets openUrl (platform/process) open files and links with the desktop's programs.
void installDesktopOpener();
