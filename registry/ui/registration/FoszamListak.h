#pragma once
// FoszamListak: the registration window's look-up lists and what its settings lay out: the
// books, bands and archive items of the year, the officers, units and other look-ups, the
// counts behind the "Új" menus, the lists' column menus, the year's captions, the remedy pages
// ("További adatok jelenjenek meg") and the institutional registry's differences.

class TfrmFoszamosIktatas;

class FoszamListak {
public:
    // Creates the window's look-up lists.
    explicit FoszamListak(TfrmFoszamosIktatas &w);

    // At the window's opening: the books, the look-up lists, "Minden év" and the counts.
    void megnyitas();
    // Once the lists are open: the column menus and what the settings lay out.
    void beallitasok();

    // The books of the year (the user's units' only without right 11047), the first chosen.
    void readBooks();
    // The bands of the year, of the chosen book, of the user's units.
    void readBands();
    // The archive items of the window's year, or of the year given (kept when already read).
    void readArchiveItems();
    void tetelekEve(int ev);
    // The look-up lists in their order, each with its waiting text.
    void openLookups();
    // The templates and the waiting post behind the "Új" menus.
    void readCounts();
    void createColumnMenus();
    // The page check-list "További adatok jelenjenek meg" of the document list's pop-up.
    void createRemedyMenu();
    void applyYearCaptions();
    void remedyPages();
    void applyInstitutional();

private:
    TfrmFoszamosIktatas &m_w;
};
