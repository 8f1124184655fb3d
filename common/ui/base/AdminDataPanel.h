#pragma once

class Dataset;
class TDataModule1;

// Puts the modified-by text of the dataset's current record ("Módosítva: <user>
// (<date>).") into the third panel of the main window's status bar (the QStatusBar named
// "StatusBar"; its panels are its QLabel children in order); bEmpty clears the panel.
void ShowAdminDataEx(TDataModule1 *DM, Dataset *dsName, bool bEmpty);
