#pragma once

#include "viewer/tour/museum_screen.h"

// The museum's library, reached from the entrance hall: 23 shelves, the hot regions Image1(0..22),
// each with the display name of its author in its Tag. A shelf lists that author's books in the
// author's-books window (shelf 21 lists the inscriptions instead), which opens beside the library
// and is restored if it was minimised; the library stays. Back leads to the entrance hall.
class frmBibliothiki : public MuseumScreen
{
    Q_OBJECT
public:
    frmBibliothiki();

    // The Tag of shelf i.
    QString Tag(int index) const;

protected:
    platform::Form &backTarget() override;

private:
    void shelfClick(int index);
};
