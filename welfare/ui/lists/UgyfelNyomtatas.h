#pragma once
// Installs the client reports into the client window (UgyfelNyomtato::setNyomtatasok): the master
// sheet, the client list, the address list and the income summary. Programs with the client
// register call it once at start.

void installUgyfelNyomtatasok();
