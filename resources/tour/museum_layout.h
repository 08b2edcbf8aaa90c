#pragma once

// The window layouts of the virtual museum: where each hot region lies within a screen's picture,
// which exhibit bitmaps each showcase has and how large they are, and which author each library
// shelf holds. The screens place their regions from these tables and the picture generator draws
// the doors, showcases, exhibits and shelves in the same places, so the two cannot drift apart.
// Places and sizes of regions are in twips (15 to a pixel on the pictures); bitmap sizes in pixels.

#include <array>
#include <cstddef>

namespace museumlayout {

struct Area
{
    int left;
    int top;
    int width;
    int height;
};

struct PixelSize
{
    int width;
    int height;
};

struct NamedArea
{
    const char *name; // the control's name
    Area area;
};

// The exterior: the entrance leads to the doorway. Its picture lies 45 twips left of the window's
// edge, as laid out.
inline constexpr int kExteriorPictureLeft = -45;
inline constexpr Area kExteriorEntrance { 4950, 3735, 2175, 2625 };
// The doorway: the open door leads to the entrance hall.
inline constexpr Area kDoorwayOpening { 3630, 1140, 4920, 6090 };

// The entrance hall's regions, from left to right across its panorama.
enum HallRegion { HallSculptures, HallCoins, HallVideo, HallLibrary, HallVases, kHallRegionCount };
inline constexpr std::array<NamedArea, kHallRegionCount> kHallRegions { {
    { "imgEpigrafes", { 2505, 3540, 2010, 3030 } },
    { "imgNomismata", { 7935, 3540, 2025, 2760 } },
    { "imgVideo", { 11190, 4680, 1365, 1620 } },
    { "imgBibliothiki", { 13725, 3540, 2010, 2595 } },
    { "imgAgeia", { 19290, 3405, 1995, 3000 } },
} };

// The three rooms: each panorama has the Corinth showcase at its left end and the Athens showcase
// at its right end; all three name the two regions alike.
enum Room { Vases, Coins, Sculptures, kRoomCount };
struct RoomLayout
{
    const char *window;
    Area corinth; // imgKorNomismata
    Area athens; // imgAthNomismata
};
inline constexpr std::array<RoomLayout, kRoomCount> kRooms { {
    { "frmAgia", { 2220, 4320, 4560, 1200 }, { 17250, 3960, 4455, 1410 } },
    { "frmNomismata", { 2160, 5280, 4500, 1080 }, { 17310, 5310, 4545, 1140 } },
    { "frmGlipta", { 540, 4380, 7680, 3060 }, { 15780, 3420, 6825, 4050 } },
} };

// The six showcases. Region i of a showcase shows the bitmap named by its prefix and i.
enum Showcase { KorAgia, AthAgia, KorNomismata, AthNomismata, KorGlipta, AthGlipta, kShowcaseCount };
inline constexpr std::size_t kMostExhibits = 15;
struct ShowcaseLayout
{
    const char *window;
    const char *prefix;
    Room room; // where btnBack leads
    bool athens;
    int count;
    std::array<Area, kMostExhibits> regions;
    std::array<PixelSize, kMostExhibits> bitmaps;
};

namespace detail {
inline constexpr PixelSize kWide { 500, 400 };
inline constexpr PixelSize kTall { 325, 500 };
inline constexpr PixelSize kCoin { 539, 350 };
inline constexpr int kCoinWidth = 885;
inline constexpr int kCoinHeight = 555;
} // namespace detail

inline constexpr std::array<ShowcaseLayout, kShowcaseCount> kShowcases { {
    { "frmKorAgia", "KOR_AGIA_", Vases, false, 7,
        { { { 690, 4530, 2685, 1095 }, { 3390, 4530, 855, 1155 }, { 4170, 3720, 1155, 1665 },
            { 5610, 3930, 1125, 1635 }, { 6990, 4590, 1095, 1155 }, { 7980, 3780, 1935, 1635 },
            { 9900, 4200, 1065, 1485 } } },
        { { detail::kWide, detail::kTall, detail::kTall, detail::kTall, detail::kTall, detail::kTall,
            detail::kTall } } },
    { "frmAthAgia", "ATH_AGIA_", Vases, true, 8,
        { { { 690, 4890, 2085, 855 }, { 2670, 3330, 1245, 2145 }, { 3810, 3990, 1695, 1725 },
            { 5490, 3000, 1095, 2535 }, { 6570, 3750, 1215, 1995 }, { 7770, 3900, 1305, 1545 },
            { 8790, 4920, 1155, 795 }, { 9780, 3750, 1215, 1965 } } },
        { { detail::kWide, detail::kTall, detail::kTall, detail::kTall, detail::kTall, detail::kTall,
            detail::kWide, detail::kTall } } },
    { "frmKorNomismata", "KOR_NOM_", Coins, false, 6,
        { { { 1740, 4500, 885, 615 }, { 3120, 4530, 855, 615 }, { 4380, 4530, 825, 615 },
            { 5760, 4530, 855, 645 }, { 7020, 4530, 795, 615 }, { 9060, 4470, 915, 675 } } },
        { { detail::kCoin, detail::kCoin, detail::kCoin, detail::kCoin, detail::kCoin, detail::kCoin } } },
    { "frmAthNomismata", "ATH_NOM_", Coins, true, 15,
        { { { 1650, 4140, detail::kCoinWidth, detail::kCoinHeight },
            { 2820, 4140, detail::kCoinWidth, detail::kCoinHeight },
            { 4080, 4140, detail::kCoinWidth, detail::kCoinHeight },
            { 5070, 4140, detail::kCoinWidth, detail::kCoinHeight },
            { 6090, 4140, detail::kCoinWidth, detail::kCoinHeight },
            { 7140, 4170, detail::kCoinWidth, detail::kCoinHeight },
            { 8220, 4170, detail::kCoinWidth, detail::kCoinHeight },
            { 9180, 4140, detail::kCoinWidth, detail::kCoinHeight },
            { 1590, 5070, detail::kCoinWidth, detail::kCoinHeight },
            { 2790, 5070, detail::kCoinWidth, detail::kCoinHeight },
            { 4080, 5070, detail::kCoinWidth, detail::kCoinHeight },
            { 5400, 5070, detail::kCoinWidth, detail::kCoinHeight },
            { 6720, 5070, detail::kCoinWidth, detail::kCoinHeight },
            { 8130, 5070, detail::kCoinWidth, detail::kCoinHeight },
            { 9360, 5070, detail::kCoinWidth, detail::kCoinHeight } } },
        { { detail::kCoin, detail::kCoin, detail::kCoin, detail::kCoin, detail::kCoin, detail::kCoin,
            detail::kCoin, detail::kCoin, detail::kCoin, detail::kCoin, detail::kCoin, detail::kCoin,
            detail::kCoin, detail::kCoin, detail::kCoin } } },
    { "frmKorGlipta", "KOR_GLIP_", Sculptures, false, 3,
        { { { 360, 3780, 3015, 4545 }, { 4140, 4380, 3795, 4005 }, { 8550, 3450, 3315, 4905 } } },
        { { detail::kTall, detail::kTall, detail::kTall } } },
    { "frmAthGlipta", "ATH_GLIP_", Sculptures, true, 3,
        { { { 450, 3540, 1785, 4905 }, { 4650, 2460, 1755, 5595 }, { 9060, 3480, 1515, 4995 } } },
        { { detail::kTall, detail::kTall, detail::kTall } } },
} };

// The library's shelves: region i holds the books of the author whose display name is its tag,
// which the content database's Author fields contain. Region 14 names two co-authors; region 21
// holds the inscriptions, listed by their caption.
inline constexpr int kShelfCount = 23;
inline constexpr int kInscriptionsShelf = 21;
inline constexpr const char *kInscriptions = "Inscriptiones Graecae";
struct Shelf
{
    Area area;
    const char *tag;
};
inline constexpr std::array<Shelf, kShelfCount> kShelves { {
    { { 360, 1080, 1275, 1125 }, "Όμηρος" },
    { { 1800, 1080, 1305, 1155 }, "Ησίοδος" },
    { { 3240, 1080, 1305, 1185 }, "Πίνδαρος" },
    { { 4680, 1080, 1335, 1215 }, "Ηρόδοτος" },
    { { 6120, 1080, 1275, 1215 }, "Θουκυδίδης" },
    { { 7560, 1080, 1275, 1185 }, "Στράβων" },
    { { 8970, 1080, 1335, 1215 }, "Παυσανίας" },
    { { 10380, 1080, 1365, 1215 }, "Αριστοτέλης" },
    { { 360, 2520, 1275, 1215 }, "Πλούταρχος" },
    { { 1800, 2520, 1275, 1215 }, "Ξενοφών" },
    { { 3240, 2520, 1275, 1215 }, "Διόδωρος Σικελιώτης" },
    { { 4680, 2520, 1275, 1245 }, "Νικόλαος Δαμασκηνός" },
    { { 6120, 2520, 1275, 1275 }, "Πλίνιος ο Πρεσβύτερος" },
    { { 7560, 2520, 1275, 1275 }, "Πλάτων" },
    { { 360, 4920, 1395, 1095 }, "Ε. Ανδρέου - Κ. Νικολάου" },
    { { 1920, 4950, 1395, 1095 }, "Σόλων" },
    { { 3480, 4920, 1515, 1095 }, "Θέογνις" },
    { { 5130, 4920, 1425, 1125 }, "Ισοκράτης" },
    { { 6720, 4920, 1515, 1125 }, "Αρχίλοχος" },
    { { 8400, 4920, 1515, 1125 }, "Βιτρούβιος" },
    { { 10080, 4920, 1635, 1125 }, "Σοφοκλής" },
    { { 9000, 2520, 2715, 2175 }, kInscriptions },
    { { 360, 4080, 2715, 585 }, "Απολλόδωρος" },
} };

} // namespace museumlayout
