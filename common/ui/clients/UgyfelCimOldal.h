#pragma once
// The contract of the client's address page ("Cím"), which the client window hosts: the page
// keeps the client's addresses in its own work table and the window drives it.
//   load(id)       the client's addresses into the work table (none for 0)
//   postEditing()  posts an address being edited with the page's checks; false stops the save
//   cimSzam(), elsodlegesSzam(), egyetlenElsodleges()   what the client's save checks
//   writeBack(id)  makes the stored addresses equal to the work table, inside the client's
//                  transaction; a failure raises DatasetError and rolls the whole save back
//   discard()      forgets every address edit (the client's cancel)
//   open(...), close()  with the window: its user, client list, settings and the work table
//   onEditingChanged  the window's handler, called with true when an address edit begins and
//                  with false when it ends

#include <QString>

#include <functional>

class Dataset;
class QWidget;
class SettingsKey;

class UgyfelCimOldal {
public:
    virtual ~UgyfelCimOldal() = default;

    virtual QWidget *widget() = 0;
    virtual void open(int user, Dataset *ugyfel, SettingsKey *settings, const QString &section, const QString &table)
    {
        (void)user, (void)ugyfel, (void)settings, (void)section, (void)table;
    }
    virtual void close() { }
    virtual void load(int ugyfelId) = 0;
    virtual bool editing() const = 0;
    virtual bool postEditing() = 0;
    virtual int cimSzam() = 0;
    virtual int elsodlegesSzam() = 0;
    virtual void egyetlenElsodleges() = 0;
    virtual void writeBack(int ugyfelId) = 0;
    virtual void discard() = 0;
    // The labels of the required address fields in red, or back ("Kötelező mezők").
    virtual void kotelezoSzinez(bool red) { (void)red; }

    std::function<void(bool)> onEditingChanged;
};
