#pragma once

#include "viewer/tour/museum_screen.h"

// The walk through the museum, from the exterior to the rooms:
//
//   frmMuseum1 (exterior) -> frmMouseum2 (doorway) -> frmProthalamos (entrance hall)
//   hall -> frmGlipta (sculptures), frmNomismata (coins), frmVideo (video screen),
//           frmBibliothiki (library), frmAgia (vases)
//   each room -> its Corinth showcase (imgKorNomismata) and its Athens showcase (imgAthNomismata)
//
// Back goes one level up (the exterior's Back to the theme chooser); Exit to the theme chooser.

class frmMuseum1 : public MuseumScreen
{
    Q_OBJECT
public:
    frmMuseum1();

protected:
    platform::Form &backTarget() override;
};

class frmMouseum2 : public MuseumScreen
{
    Q_OBJECT
public:
    frmMouseum2();

protected:
    platform::Form &backTarget() override;
};

class frmProthalamos : public PanoramaScreen
{
    Q_OBJECT
public:
    frmProthalamos();

protected:
    platform::Form &backTarget() override;
};

// A room: a panorama with the Corinth showcase at its left end and the Athens showcase at its right.
class MuseumRoom : public PanoramaScreen
{
    Q_OBJECT
protected:
    explicit MuseumRoom(
        museumlayout::Room room, const QString &leftToolTip = QStringLiteral("Δεξιά μετακίνηση"));
    platform::Form &backTarget() override;
};

class frmAgia : public MuseumRoom
{
    Q_OBJECT
public:
    frmAgia();
};

class frmNomismata : public MuseumRoom
{
    Q_OBJECT
public:
    frmNomismata();
};

class frmGlipta : public MuseumRoom
{
    Q_OBJECT
public:
    frmGlipta();
};

// The single instance of a room's window.
MuseumScreen &roomScreen(museumlayout::Room room);
