/*
 * Wires the museum's screens into a walk: the constructors hand a layout or a name to the base
 * class and connect hot regions to moveTo(). Targets are looked up inside the click handlers and
 * backTarget(), not during construction; neighbouring screens name each other, so looking them up
 * in the constructors would make one screen's construction call for the other's. MuseumRoom holds
 * what the three rooms share, and roomScreen() turns a room's number into its window.
 */
#include "viewer/tour/museum_walk.h"

#include "viewer/shell/form1.h"
#include "viewer/shell/frm_video.h"
#include "viewer/shell/hot_region.h"
#include "viewer/tour/frm_bibliothiki.h"
#include "viewer/tour/showcases.h"

using platform::Form;

frmMuseum1::frmMuseum1()
    : MuseumScreen([] {
        // The layout is built in a lambda because the base constructor needs it complete before
        // this constructor's body runs.
        Layout layout;
        layout.name = QStringLiteral("frmMuseum1");
        layout.pictureSize = QSize(800, 600);
        layout.centred = false;
        layout.laidOut = QPoint(museumlayout::kExteriorPictureLeft, 0);
        layout.barHeight = 550;
        layout.backLeft = 5610;
        layout.exitLeft = -1; // the exterior's way out is its Back
        return layout;
    }())
{
    HotRegion *entrance = addRegion(QStringLiteral("Image1"), museumlayout::kExteriorEntrance);
    connect(entrance, &HotRegion::clicked, this, [this] { moveTo(Form::shared<frmMouseum2>()); });
}

Form &frmMuseum1::backTarget()
{
    return Form::shared<Form1>();
}

frmMouseum2::frmMouseum2()
    : MuseumScreen([] {
        Layout layout;
        layout.name = QStringLiteral("frmMouseum2");
        layout.pictureSize = QSize(800, 600);
        layout.centred = false;
        layout.laidOut = QPoint(0, 0);
        layout.barColor = platform::rgb(208, 206, 182);
        layout.backLeft = 5048;
        layout.exitLeft = 6173;
        return layout;
    }())
{
    HotRegion *door = addRegion(QStringLiteral("Image1"), museumlayout::kDoorwayOpening);
    connect(door, &HotRegion::clicked, this, [this] { moveTo(Form::shared<frmProthalamos>()); });
}

Form &frmMouseum2::backTarget()
{
    return Form::shared<frmMuseum1>();
}

frmProthalamos::frmProthalamos()
    : PanoramaScreen(QStringLiteral("frmProthalamos"))
{
    using namespace museumlayout;
    // The cases match positions in kHallRegions, so the table's order and the enumerators must
    // agree; a position without a case leads to the vases room. The return type is spelled out
    // because the branches name different window types.
    const auto target = [](int region) -> Form & {
        switch (region) {
        case HallSculptures:
            return Form::shared<frmGlipta>();
        case HallCoins:
            return Form::shared<frmNomismata>();
        case HallVideo:
            return Form::shared<frmVideo>();
        case HallLibrary:
            return Form::shared<frmBibliothiki>();
        default:
            return Form::shared<frmAgia>();
        }
    };
    for (int i = 0; i < kHallRegionCount; ++i) {
        const NamedArea &named = kHallRegions[std::size_t(i)];
        HotRegion *hot = addRegion(QString::fromLatin1(named.name), named.area);
        // i is captured by value, so each region keeps its own number after the loop has moved on.
        connect(hot, &HotRegion::clicked, this, [this, i, target] { moveTo(target(i)); });
    }
}

Form &frmProthalamos::backTarget()
{
    return Form::shared<frmMouseum2>();
}

MuseumRoom::MuseumRoom(museumlayout::Room room, const QString &leftToolTip)
    : PanoramaScreen(QString::fromLatin1(museumlayout::kRooms[std::size_t(room)].window), leftToolTip)
{
    using namespace museumlayout;
    const RoomLayout &layout = kRooms[std::size_t(room)];
    // Vases and Coins are tested by name; any other room gets the sculpture showcases.
    const Showcase corinth = room == Vases ? KorAgia : room == Coins ? KorNomismata : KorGlipta;
    const Showcase athens = room == Vases ? AthAgia : room == Coins ? AthNomismata : AthGlipta;
    // All three rooms use these two region names, whatever they exhibit: in the sculptures room
    // imgKorNomismata opens KorGlipta.
    HotRegion *left = addRegion(QStringLiteral("imgKorNomismata"), layout.corinth);
    HotRegion *right = addRegion(QStringLiteral("imgAthNomismata"), layout.athens);
    connect(left, &HotRegion::clicked, this, [this, corinth] { moveTo(showcaseScreen(corinth)); });
    connect(right, &HotRegion::clicked, this, [this, athens] { moveTo(showcaseScreen(athens)); });
}

Form &MuseumRoom::backTarget()
{
    return Form::shared<frmProthalamos>();
}

// The vases room spells its arrow's tooltip with two blanks.
frmAgia::frmAgia()
    : MuseumRoom(museumlayout::Vases, QStringLiteral("Δεξιά  μετακίνηση"))
{
}

frmNomismata::frmNomismata()
    : MuseumRoom(museumlayout::Coins)
{
}

frmGlipta::frmGlipta()
    : MuseumRoom(museumlayout::Sculptures)
{
}

MuseumScreen &roomScreen(museumlayout::Room room)
{
    switch (room) {
    case museumlayout::Vases:
        return Form::shared<frmAgia>();
    case museumlayout::Coins:
        return Form::shared<frmNomismata>();
    // Sculptures has no case of its own, so it shares this branch with any unlisted value.
    default:
        return Form::shared<frmGlipta>();
    }
}
