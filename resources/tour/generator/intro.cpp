/*
 * Draws the bitmaps of the introduction: eight 800 x 600 pages, the pictures that pages 1 to 5
 * show over their left column, and three page buttons in two states. drawIntroduction() makes them
 * one after another and gives them to the sink by name. A text page and its pictures are separate
 * images that must fit together: picturePlace() holds the position and size for both,
 * captionBand() leaves room for the page's frame, and onPage() paints that frame's share onto a
 * picture. Images are painted from back to front, so the order of calls decides what covers what.
 */
#include "pictures.h"
#include "sink.h"
#include "tour_art.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <vector>

namespace {

using tourart::at;
using tourart::mix;

const QColor kPage = art::colour::parchment;

// Entry n - 1 belongs to page n. An empty line in body parts two paragraphs.
struct PageText
{
    QString title;
    QString body;
};

// Pages 1 to 5: a title across the top, the text on the right; the left column is where the page
// shows its pictures in turn.
const PageText kPages[] = {
    { QStringLiteral("Ένα ταξίδι στην αρχαϊκή εποχή"),
        QStringLiteral("Από τον 8ο ώς τις αρχές του 5ου αιώνα π.Χ. οι Έλληνες ζουν σε εκατοντάδες μικρές "
                       "πόλεις-κράτη, από τη Μικρά Ασία ώς την Ιταλία.\n\n"
                       "Χτίζουν τους πρώτους πέτρινους ναούς, ιδρύουν αποικίες σε όλη τη Μεσόγειο, γράφουν "
                       "με το νέο αλφάβητο και δοκιμάζουν νέους τρόπους για να κυβερνήσουν τις πόλεις "
                       "τους.") },
    { QStringLiteral("Η Κόρινθος"),
        QStringLiteral("Η Κόρινθος βρίσκεται στον Ισθμό, ανάμεσα σε δύο θάλασσες. Από τα λιμάνια της, το "
                       "Λέχαιο και τις Κεγχρεές, τα πλοία ταξιδεύουν προς τη Δύση και την Ανατολή.\n\n"
                       "Την κυβερνούν οι Βακχιάδες και ύστερα οι τύραννοι Κύψελος και Περίανδρος. Τα "
                       "κορινθιακά αγγεία φτάνουν σε κάθε γωνιά του ελληνικού κόσμου.") },
    { QStringLiteral("Η Αθήνα"),
        QStringLiteral("Στην Αττική η γη ανήκει σε λίγους και πολλοί αγρότες χρεώνονται. Ο Δράκων γράφει "
                       "τους πρώτους νόμους.\n\n"
                       "Ο Σόλων καταργεί τα χρέη με τη σεισάχθεια και χωρίζει τους πολίτες σε τάξεις. Μετά "
                       "την τυραννίδα του Πεισίστρατου και των γιων του, ο Κλεισθένης ανοίγει τον δρόμο "
                       "προς τη δημοκρατία.") },
    { QStringLiteral("Η τέχνη"),
        QStringLiteral("Οι αγγειογράφοι της Κορίνθου γεμίζουν τα αγγεία με ζωφόρους ζώων. Οι Αθηναίοι "
                       "ζωγραφίζουν μύθους, πρώτα με μαύρες και ύστερα με κόκκινες μορφές.\n\n"
                       "Οι γλύπτες στήνουν κούρους και κόρες, και οι αρχιτέκτονες υψώνουν ναούς με "
                       "δωρικούς και ιωνικούς κίονες.") },
    { QStringLiteral("Οι πηγές"),
        QStringLiteral("Πώς τα ξέρουμε όλα αυτά; Από τα κείμενα των αρχαίων συγγραφέων, τις επιγραφές, τα "
                       "νομίσματα και τα ευρήματα των ανασκαφών.\n\n"
                       "Σε κάθε δραστηριότητα θα διαβάσετε και θα εξετάσετε πηγές, όπως κάνει ένας "
                       "ιστορικός, και θα γράψετε τα συμπεράσματά σας στο φύλλο εργασίας.") },
};

// Pages 1 to 6 carry a number; the title page and the farewell page do not, though the total of 7
// counts the latter. That total is written into the text and must follow if a page is added.
void pageNumber(QPainter &p, int page)
{
    p.save();
    p.setFont(art::serif(14, false, true));
    p.setPen(mix(art::colour::ink, kPage, 0.3));
    p.drawText(
        QRectF(650, 24, 120, 24), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 / 7").arg(page));
    p.restore();
}

// The bold font is made twice: once to measure the title against the width of r in
// art::fittingSize, and again at the size that comes back.
void pageTitle(QPainter &p, const QRectF &r, const QString &text, int size)
{
    p.save();
    p.setFont(art::serif(art::fittingSize(art::serif(size, true), text, r.width(), size, 14), true));
    art::drawShadowedText(
        p, r, Qt::AlignLeft | Qt::AlignVCenter, text, art::colour::ink, QColor(255, 250, 235, 180), 1.5);
    p.restore();
}

void bodyText(QPainter &p, const QRectF &r, const QString &text)
{
    tourart::drawFittedText(
        p, r, text, art::serif(21), 21, 12, art::colour::ink, Qt::AlignLeft | Qt::AlignTop);
}

// Where each page's pictures stand once shown (the page moves its picture there at the first tick):
// against the page's left and bottom edges. Before that the same place shows the page's opening
// scene, which the first picture then covers.
QRectF picturePlace(int page)
{
    // Each height reaches the page's bottom, as in 133 + 467 = 600, and each size equals the
    // canvas of that page's pictures: 309 x 467 is what corinthTemple() draws. Change one and the
    // other must follow, or the opening scene would show at the edges. Page 5 is the default case.
    switch (page) {
    case 1:
        return { 0, 75, 376, 525 };
    case 2:
        return { 0, 133, 309, 467 };
    case 3:
        return { 0, 114, 309, 486 };
    case 4:
        return { 0, 119, 342, 481 };
    default:
        return { 0, 64, 348, 536 };
    }
}

// The left of the page is a dark wall inside the meander frame; the pictures, which reach the page's
// left and bottom edges, hang on it and carry the frame's bands where they cover them, so that the
// frame goes round the whole page whichever picture is shown.
constexpr qreal kBand = 16;
// Runs from x = 16 to 392 and from y = 62 to 584, where the lower band of the frame begins. The
// widest picture ends at 376, so a strip of wall stays visible beside it.
const QRectF kGallery(kBand, 62, 392 - kBand, 600 - kBand - 62);

// Takes the whole page's rectangle, whatever image the painter is on, so that the pattern runs on
// unbroken from page to picture; onPage() shifts the painter instead.
void frameBands(QPainter &p)
{
    art::drawMeanderFrame(p, QRectF(0, 0, 800, 600), kBand, art::colour::terracotta, kPage);
}

void galleryWall(QPainter &p)
{
    QLinearGradient wall(kGallery.topLeft(), kGallery.bottomLeft());
    wall.setColorAt(0.0, QColor(0x4A, 0x36, 0x2A));
    wall.setColorAt(1.0, QColor(0x1C, 0x14, 0x10));
    p.fillRect(kGallery, wall);
    // A gilded moulding along the wall's two inner edges.
    p.fillRect(QRectF(kGallery.left(), kGallery.top(), kGallery.width(), 3), art::colour::gold);
    p.fillRect(QRectF(kGallery.right() - 3, kGallery.top(), 3, kGallery.height()), art::colour::gold);
}

void captionBand(QPainter &p, const QRectF &all, const QString &text);

// The opening scenes, one per page, drawn in the place of the page's pictures.
void openingScene(QPainter &p, int page)
{
    // page must be 1 to 5; other values would get the excavation. Distances in the scenes count in
    // pixels from the top left corner of r.
    const QRectF r = picturePlace(page);
    p.save();
    // Hills are drawn wider than the place: on page 3 one runs from 120 to 380 in a place 309
    // wide. The clip stops them from spilling over the wall and the text column, and restore()
    // lifts it again.
    p.setClipRect(r);
    QString caption;
    switch (page) {
    case 1:
        // Ships link the cities round the sea.
        art::drawSky(
            p, QRectF(r.left(), r.top(), r.width(), 260), QColor(0x4E, 0x7E, 0xB8), QColor(0xF4, 0xD8, 0xA8));
        art::drawSun(p, at(r, 0.75, 0.3), 28);
        art::drawHill(p, QRectF(r.left() - 30, r.top() + 190, 200, 80), QColor(0x7A, 0x74, 0x5C),
            QColor(0xA8, 0x9E, 0x80));
        art::drawHill(p, QRectF(r.left() + 220, r.top() + 210, 190, 60), QColor(0x86, 0x7E, 0x62),
            QColor(0xB4, 0xAA, 0x8A));
        // The sea starts 5 pixels above the sky's lower edge at 260 and covers the feet of the
        // hills, so no gap shows at the horizon.
        art::drawSea(p, QRectF(r.left(), r.top() + 255, r.width(), r.height() - 255), 0.2);
        art::drawShip(p, QRectF(r.left() + 60, r.top() + 250, 250, 170), QColor(0x4A, 0x30, 0x1E),
            QColor(0xF4, 0xE9, 0xD0));
        caption = QStringLiteral("Τα πλοία ενώνουν τις πόλεις γύρω από τη θάλασσα");
        break;
    case 2:
        // Acrocorinth over the city.
        art::drawSky(p, r, QColor(0x6F, 0xA8, 0xD6), QColor(0xF3, 0xE3, 0xC2));
        art::drawHill(p, QRectF(r.left() - 20, r.top() + 60, r.width() + 40, 240), QColor(0x8A, 0x78, 0x56),
            QColor(0xB6, 0xA2, 0x7C));
        p.fillRect(QRectF(r.left(), r.top() + 290, r.width(), r.height() - 290), QColor(0xB8, 0x9E, 0x6C));
        art::drawTemple(p, QRectF(r.left() + 110, r.top() + 70, 90, 40), 5, QColor(0xF2, 0xE6, 0xCC),
            QColor(0xB0, 0x98, 0x70));
        for (int i = 0; i < 6; ++i) {
            // Houses 38 wide stand every 48 pixels, every second one 18 lower, which breaks the
            // line into two rows. The last ends at 14 + 5 * 48 + 38 = 292, within the 309 of the
            // place.
            const QRectF house(r.left() + 14 + i * 48, r.top() + 300 + (i % 2) * 18, 38, 26);
            p.fillRect(house, QColor(0xE8, 0xDA, 0xBC));
            p.fillRect(
                QRectF(house.left() - 3, house.top() - 8, house.width() + 6, 8), QColor(0xA8, 0x4E, 0x2C));
        }
        art::drawOliveTree(p, QRectF(r.left() + 200, r.top() + 320, 100, 100));
        caption = QStringLiteral("Ο Ακροκόρινθος πάνω από την πόλη");
        break;
    case 3:
        // The Attic countryside: olive groves and small fields.
        art::drawSky(p, r, QColor(0x5F, 0x9C, 0xD0), QColor(0xF6, 0xE6, 0xC6));
        art::drawHill(p, QRectF(r.left() - 60, r.top() + 120, 260, 140), QColor(0x9A, 0x8A, 0x66),
            QColor(0xC2, 0xB2, 0x8A));
        art::drawHill(p, QRectF(r.left() + 120, r.top() + 140, 260, 120), QColor(0x8E, 0x82, 0x5E),
            QColor(0xB8, 0xAA, 0x82));
        // The ground begins 20 pixels above the hills' lower edges and hides them; the furrows
        // follow at 262, 302, 342 and 382.
        p.fillRect(QRectF(r.left(), r.top() + 240, r.width(), r.height() - 240), QColor(0xB4, 0xA8, 0x64));
        for (int i = 0; i < 4; ++i)
            p.fillRect(QRectF(r.left(), r.top() + 262 + i * 40, r.width(), 3), QColor(0x8C, 0x80, 0x48));
        art::drawOliveTree(p, QRectF(r.left() + 10, r.top() + 220, 110, 120));
        art::drawOliveTree(p, QRectF(r.left() + 180, r.top() + 250, 110, 110));
        art::drawWalker(p, at(r, 0.5, 0.82), 70, 0.3, QColor(0x5A, 0x3A, 0x24));
        caption = QStringLiteral("Η αττική ύπαιθρος: ελιές και χωράφια");
        break;
    case 4: {
        // A kouros in a sanctuary.
        art::drawSky(p, r, QColor(0x7A, 0xAE, 0xDA), QColor(0xF4, 0xE6, 0xCA));
        art::drawTemple(p, QRectF(r.left() + 150, r.top() + 150, 190, 110), 6, QColor(0xF0, 0xE4, 0xCC),
            QColor(0xB4, 0x9C, 0x74));
        p.fillRect(QRectF(r.left(), r.top() + 258, r.width(), r.height() - 258), QColor(0xCC, 0xB6, 0x88));
        // The same stone and shading as the Athenian kouros among the museum's exhibits. The
        // figure's box ends at 60 + 300 = 360, exactly the top of the base, and both are centred
        // on x = 99.
        const QColor marble(0xEE, 0xE8, 0xDC);
        p.fillRect(QRectF(r.left() + 44, r.top() + 360, 110, 26), QColor(0xC8, 0xBC, 0xA4));
        art::drawKouros(
            p, QRectF(r.left() + 52, r.top() + 60, 94, 300), marble, tourart::mix(marble, Qt::black, 0.25));
        caption = QStringLiteral("Ένας κούρος στέκεται στο ιερό");
        break;
    }
    default:
        // An excavation: the layers of the ground and what they hold.
        art::drawSky(
            p, QRectF(r.left(), r.top(), r.width(), 150), QColor(0x86, 0xB6, 0xDE), QColor(0xF2, 0xE4, 0xC8));
        for (int i = 0; i < 5; ++i) {
            // The share runs 0, 0.25, 0.5, 0.75, 1, from light soil at the top to dark at the
            // bottom. The layers start 10 pixels above the sky's lower edge, and the last ends at
            // 490, below the top of the caption band at 466.
            const QColor soil = tourart::mix(QColor(0xB8, 0x94, 0x64), QColor(0x6A, 0x4A, 0x30), i / 4.0);
            p.fillRect(QRectF(r.left(), r.top() + 140 + i * 70, r.width(), 70), soil);
        }
        art::drawDoricColumn(p, QRectF(r.left() + 200, r.top() + 170, 60, 110), QColor(0xD8, 0xCC, 0xB0),
            QColor(0x9A, 0x86, 0x60));
        art::drawOstrakon(p, QRectF(r.left() + 30, r.top() + 230, 120, 80), QStringLiteral("ΚΑΛΟΣ"), -10);
        tourart::drawCoinFace(p, QRectF(r.left() + 160, r.top() + 330, 60, 60), tourart::CoinMotif::Owl,
            QColor(0xB8, 0xB4, 0xA6), 3);
        tourart::drawVase(p, QRectF(r.left() + 40, r.top() + 320, 90, 110), tourart::VaseShape::Aryballos,
            tourart::VaseManner::Corinthian, 5);
        caption = QStringLiteral("Η ανασκαφή φέρνει στο φως τα ευρήματα");
        break;
    }
    // Comes last within the scene but before the frame, whose left and bottom bands the caption
    // leaves free.
    captionBand(p, r, caption);
    p.restore();
}

// page must be 1 to 5, as it picks the text. The frame has to follow the scene, which reaches
// under its left and bottom bands; title, number and text then go on top.
QImage textPage(int page)
{
    QImage image = art::canvas(800, 600);
    QPainter p;
    art::begin(p, &image);
    art::fillParchment(p, image.rect(), kPage, 100 + page);
    galleryWall(p);
    openingScene(p, page);
    frameBands(p);
    const PageText &text = kPages[page - 1];
    pageTitle(p, QRectF(40, 20, 600, 40), text.title, 30);
    pageNumber(p, page);
    // Rule and text share x = 412 to 764, which leaves 20 pixels to the wall on the left and to
    // the frame on the right.
    p.fillRect(QRectF(412, 72, 352, 2), art::colour::terracotta);
    bodyText(p, QRectF(412, 92, 352, 470), text.body);
    p.end();
    return image;
}

// --- the title page and the last two pages

QImage titlePage()
{
    QImage image = art::canvas(800, 600);
    QPainter p;
    art::begin(p, &image);
    // A sea at dusk behind a temple on its hill.
    art::drawSky(p, QRectF(0, 0, 800, 380), QColor(0x3C, 0x5C, 0x8C), QColor(0xF2, 0xC4, 0x8A));
    art::drawSun(p, QPointF(600, 330), 36);
    // The sea covers the lowest 10 pixels of the sky. The hill follows, so that it rises out of
    // the water, and it runs past the right edge, where the canvas cuts it off.
    art::drawSea(p, QRectF(0, 370, 800, 230), 0.3);
    art::drawHill(p, QRectF(430, 230, 420, 170), QColor(0x6A, 0x5A, 0x3E), QColor(0x9A, 0x84, 0x5E));
    art::drawTemple(p, QRectF(520, 170, 220, 90), 6, QColor(0xF4, 0xE6, 0xCC), QColor(0xB8, 0x98, 0x6E));
    art::drawShip(p, QRectF(140, 410, 160, 110), QColor(0x4A, 0x30, 0x1E), QColor(0xF4, 0xE9, 0xD0));
    // The title plate.
    const QRectF plate(40, 60, 400, 250);
    p.setPen(QPen(art::colour::gold, 3));
    // Alpha 225 lets a little of the scene through. The meander's ground is fully transparent, as
    // an opaque one would lay a strip of another colour across the plate.
    p.setBrush(QColor(0xF4, 0xE9, 0xD0, 225));
    p.drawRoundedRect(plate, 12, 12);
    art::drawMeanderBand(p, QRectF(plate.left() + 20, plate.top() + 18, plate.width() - 40, 16),
        art::colour::terracotta, QColor(0, 0, 0, 0));
    p.setFont(art::serif(64, true));
    // The plate's rows stack without overlapping: meander 18 to 34, name 40 to 130, subtitle 130
    // to 174 and description 180 to 236, in a height of 250.
    art::drawShadowedText(p, QRectF(plate.left(), plate.top() + 40, plate.width(), 90), Qt::AlignCenter,
        QStringLiteral("Ορμελίνα"), art::colour::ink, QColor(255, 255, 255, 160), 2);
    p.setFont(art::serif(30, false, true));
    p.setPen(art::colour::terracotta);
    p.drawText(QRectF(plate.left(), plate.top() + 130, plate.width(), 44), Qt::AlignCenter,
        QStringLiteral("Εισαγωγή"));
    tourart::drawFittedText(p, QRectF(plate.left() + 24, plate.top() + 180, plate.width() - 48, 56),
        QStringLiteral("Ο αρχαίος ελληνικός κόσμος: η Κόρινθος και η Αθήνα στα αρχαϊκά χρόνια"),
        art::serif(18), 18, 11, art::colour::ink);
    p.end();
    return image;
}

QImage toolsPage()
{
    QImage image = art::canvas(800, 600);
    QPainter p;
    art::begin(p, &image);
    art::fillParchment(p, image.rect(), kPage, 106);
    art::drawMeanderFrame(p, image.rect(), 16, art::colour::terracotta, kPage);
    pageTitle(p, QRectF(40, 22, 600, 40), QStringLiteral("Τα εργαλεία σας"), 30);
    pageNumber(p, 6);
    p.fillRect(QRectF(40, 70, 720, 2), art::colour::terracotta);
    bodyText(p, QRectF(40, 90, 720, 110),
        QStringLiteral("Κάθε δραστηριότητα ανοίγει τις πηγές της σε κουμπιά. Στις λέξεις με χρώμα θα βρείτε "
                       "εξηγήσεις και σχόλια. Στη γραμμή εργαλείων σάς περιμένουν:"));
    struct Tool
    {
        QString name;
        QString what;
    };
    // The loop below counts to 5, the length of this list, and both must change together. The rows
    // end at 210 + 4 * 56 + 48 = 482; a sixth would reach 538.
    const Tool tools[] = {
        { QStringLiteral("Ευρετήριο"), QStringLiteral("πρόσωπα, τόποι και έννοιες") },
        { QStringLiteral("Αναζήτηση"), QStringLiteral("πηγές ανά εποχή, τόπο και λέξη-κλειδί") },
        { QStringLiteral("Σημειωματάριο"), QStringLiteral("οι σημειώσεις σας") },
        { QStringLiteral("Χώρος σχεδίασης"), QStringLiteral("χάρτες και σχέδια") },
        { QStringLiteral("Φύλλο εργασίας"), QStringLiteral("οι απαντήσεις σας") },
    };
    for (int i = 0; i < 5; ++i) {
        const QRectF row(70, 210 + i * 56, 420, 48);
        art::drawRosette(
            p, QPointF(row.left() - 14, row.center().y()), 9, art::colour::terracotta, art::colour::gold);
        p.setFont(art::serif(22, true));
        p.setPen(art::colour::ink);
        // A row of 48 is split at 28: the name rests on that line and the explanation hangs from
        // it, so the two stay together in their different type sizes.
        p.drawText(row.adjusted(6, 0, 0, -20), Qt::AlignLeft | Qt::AlignBottom, tools[i].name);
        p.setFont(art::serif(16, false, true));
        p.setPen(art::colour::terracotta);
        p.drawText(row.adjusted(6, 28, 0, 0), Qt::AlignLeft | Qt::AlignTop, tools[i].what);
    }
    art::drawWaxTablet(p, QRectF(520, 220, 230, 130));
    art::drawScroll(p, QRectF(520, 380, 200, 90), false);
    // Drawn after the scroll because their boxes overlap from x = 680 to 720; the owl stands in
    // front.
    art::drawOwl(p, QRectF(680, 360, 70, 100), QColor(0x8C, 0x6A, 0x44), QColor(0xF0, 0xCB, 0x6E));
    p.end();
    return image;
}

QImage farewellPage()
{
    QImage image = art::canvas(800, 600);
    QPainter p;
    art::begin(p, &image);
    art::drawSky(p, QRectF(0, 0, 800, 330), QColor(0x4A, 0x8C, 0xC8), QColor(0xF6, 0xE8, 0xC8));
    art::drawSun(p, QPointF(160, 120), 34);
    art::drawHill(p, QRectF(520, 200, 320, 140), QColor(0x8A, 0x8C, 0x5A), QColor(0xB4, 0xAE, 0x86));
    // Starts 10 pixels above the sky's lower edge and 20 above the hill's, so both vanish behind
    // the water. The ship comes afterwards and floats on it.
    art::drawSea(p, QRectF(0, 320, 800, 280), 0.6);
    art::drawShip(p, QRectF(300, 250, 240, 170), QColor(0x4A, 0x30, 0x1E), QColor(0xF4, 0xE9, 0xD0));
    p.setFont(art::serif(56, true));
    art::drawShadowedText(p, QRectF(0, 40, 800, 80), Qt::AlignCenter, QStringLiteral("Καλή περιήγηση!"),
        art::colour::ink, QColor(255, 255, 255, 180), 2);
    tourart::drawHint(p, QRectF(110, 470, 580, 34),
        QStringLiteral(
            "Διαλέξτε ένα θέμα: την Κόρινθο, την Αθήνα ή την τέχνη, ή μπείτε στο εικονικό μουσείο"));
    p.end();
    return image;
}

// --- the pictures the pages show in turn

// The caption stands at the foot of a picture, inside the frame's bands that the picture carries.
void captionBand(QPainter &p, const QRectF &all, const QString &text)
{
    // The left and bottom insets are the frame's width, because a picture touches the page's edge
    // on those sides; the right side meets no band and needs no inset. On the 525-pixel map the
    // strip runs from 455 to 509.
    const QRectF band(all.left() + kBand, all.bottom() - kBand - 54, all.width() - kBand, 54);
    p.fillRect(band, QColor(0x2A, 0x1C, 0x14, 190));
    tourart::drawFittedText(
        p, band.adjusted(8, 4, -8, -4), text, art::serif(17, false, true), 17, 10, art::colour::parchment);
}

// Maps degrees to pixels in a straight line, north upwards. Corinth at 22.88, 37.9 on a 376 x 525
// picture comes to x = 2.28 / 5 * 376 = 171 and y = 3.3 / 5.6 * 525 = 309. At that size a degree
// is 75.2 pixels across and 93.75 down, close to the true ratio near 37 N. Points beyond the range
// are allowed and fall outside r.
QPointF onMap(const QRectF &r, qreal lon, qreal lat)
{
    // Longitudes 20.6 to 25.6 E, latitudes 35.6 to 41.2 N.
    return { r.left() + (lon - 20.6) / 5.0 * r.width(), r.top() + (41.2 - lat) / 5.6 * r.height() };
}

// The points have to go round the shape in order, since drawPolygon joins neighbours and closes
// the ring from last to first.
QPolygonF land(const QRectF &r, const std::vector<std::pair<qreal, qreal>> &points)
{
    QPolygonF polygon;
    for (const auto &[lon, lat] : points)
        polygon << onMap(r, lon, lat);
    return polygon;
}

QImage mapPicture()
{
    QImage image = art::canvas(376, 525);
    QPainter p;
    art::begin(p, &image);
    const QRectF all = image.rect();
    QLinearGradient sea(all.topLeft(), all.bottomLeft());
    sea.setColorAt(0.0, QColor(0x8F, 0xC0, 0xDC));
    sea.setColorAt(1.0, QColor(0x4F, 0x8C, 0xBA));
    p.fillRect(all, sea);
    const QColor earth(0xE6, 0xD2, 0xA0);
    p.setPen(QPen(QColor(0x7A, 0x5A, 0x30), 1.2));
    p.setBrush(earth);
    // Rings of longitude and latitude. Points past the map's range, such as 19.4 or 26.4 E, carry
    // the mainland beyond the edges so that it is cut off there. The mainland and the Peloponnese
    // share the corner 22.95, 37.95, which joins them at the Isthmus.
    const std::vector<std::vector<std::pair<qreal, qreal>>> shapes = {
        // The mainland north of the Isthmus.
        { { 19.9, 41.6 }, { 21.0, 41.9 }, { 22.5, 41.4 }, { 24.0, 41.2 }, { 25.5, 41.0 }, { 26.4, 40.9 },
            { 25.0, 40.9 }, { 23.9, 40.8 }, { 23.7, 40.3 }, { 23.3, 40.2 }, { 22.9, 40.6 }, { 22.6, 40.3 },
            { 22.7, 39.7 }, { 23.2, 39.2 }, { 22.9, 38.9 }, { 23.4, 38.5 }, { 23.7, 38.35 }, { 24.05, 38.0 },
            { 24.05, 37.65 }, { 23.7, 37.9 }, { 23.4, 38.0 }, { 22.95, 37.95 }, { 22.5, 38.15 },
            { 21.8, 38.35 }, { 21.3, 38.4 }, { 21.0, 38.8 }, { 20.7, 39.1 }, { 20.2, 39.6 }, { 19.95, 40.1 },
            { 19.4, 40.6 } },
        // The Peloponnese.
        { { 22.95, 37.95 }, { 23.15, 37.75 }, { 23.35, 37.45 }, { 23.05, 37.45 }, { 22.75, 37.55 },
            { 22.95, 37.0 }, { 23.2, 36.45 }, { 22.85, 36.65 }, { 22.5, 36.4 }, { 22.35, 36.75 },
            { 21.95, 36.8 }, { 21.7, 36.8 }, { 21.6, 37.3 }, { 21.3, 37.6 }, { 21.1, 37.85 }, { 21.4, 38.2 },
            { 21.8, 38.3 }, { 22.3, 38.15 }, { 22.7, 38.05 } },
        // Euboea.
        { { 22.9, 38.95 }, { 23.5, 38.75 }, { 24.2, 38.4 }, { 24.6, 38.0 }, { 24.4, 38.0 }, { 23.8, 38.35 },
            { 23.2, 38.7 }, { 22.8, 38.85 } },
        // Crete.
        { { 23.5, 35.3 }, { 24.3, 35.35 }, { 25.0, 35.35 }, { 25.8, 35.2 }, { 26.3, 35.2 }, { 26.2, 35.0 },
            { 25.5, 35.0 }, { 24.7, 35.0 }, { 24.0, 35.2 }, { 23.5, 35.2 } },
        // The coast of Asia Minor.
        { { 26.6, 41.5 }, { 27.5, 41.5 }, { 27.5, 36.5 }, { 27.3, 37.0 }, { 27.2, 37.6 }, { 26.8, 38.2 },
            { 26.3, 38.3 }, { 26.9, 38.6 }, { 26.7, 39.3 }, { 26.1, 39.6 }, { 26.3, 40.1 }, { 26.7, 40.4 },
            { 26.5, 40.8 } },
    };
    for (const auto &shape : shapes)
        p.drawPolygon(land(all, shape));
    const std::pair<qreal, qreal> islands[] = { { 25.45, 37.05 }, { 25.15, 37.05 }, { 25.27, 37.4 },
        { 24.85, 37.85 }, { 25.1, 37.6 }, { 24.4, 36.7 }, { 25.4, 36.4 }, { 23.5, 37.73 }, { 23.45, 37.93 },
        { 26.2, 39.2 }, { 26.0, 38.4 }, { 25.2, 39.9 }, { 24.6, 38.9 }, { 24.0, 37.5 }, { 24.9, 37.2 } };
    for (const auto &[lon, lat] : islands)
        p.drawEllipse(onMap(all, lon, lat), 6, 4);

    struct City
    {
        const char *name;
        qreal lon;
        qreal lat;
        bool main;
    };
    const City cities[] = { { "Κόρινθος", 22.88, 37.9, true }, { "Αθήνα", 23.73, 37.97, true },
        { "Σπάρτη", 22.43, 37.07, false }, { "Δελφοί", 22.5, 38.48, false },
        { "Ολυμπία", 21.63, 37.64, false }, { "Θήβα", 23.32, 38.32, false } };
    for (const City &city : cities) {
        const QPointF c = onMap(all, city.lon, city.lat);
        p.setPen(QPen(art::colour::ink, 1));
        p.setBrush(city.main ? art::colour::terracotta : art::colour::ink);
        p.drawEllipse(c, city.main ? 5 : 3, city.main ? 5 : 3);
        p.setFont(art::serif(city.main ? 16 : 12, city.main));
        const QString name = QString::fromUtf8(city.name);
        // West of 23 E the name stands left of its dot, otherwise right, with 6 pixels to the
        // dot's centre either way: -96 + 90 = -6, or +6. So Corinth and Athens, 64 pixels apart,
        // have names that point away from each other.
        const QRectF label(c.x() - (city.lon < 23 ? 96 : -6), c.y() - (city.main ? 22 : 16), 90, 18);
        art::drawShadowedText(p, label, (city.lon < 23 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
            name, art::colour::ink, QColor(255, 255, 255, 170), 1);
    }
    p.setFont(art::serif(15, false, true));
    p.setPen(QColor(0x1E, 0x4A, 0x78));
    p.drawText(
        QRectF(onMap(all, 23.8, 39.7), QSizeF(120, 20)), Qt::AlignLeft, QStringLiteral("Αιγαίο πέλαγος"));
    // A compass rose.
    const QPointF rose = onMap(all, 21.0, 36.5);
    p.setPen(QPen(art::colour::ink, 1));
    p.setBrush(art::colour::gold);
    // A diamond 52 tall and 12 wide about the rose's centre. The letter for north fits above it:
    // its box ends at -28, 2 pixels short of the tip at -26.
    QPainterPath needle;
    needle.moveTo(rose + QPointF(0, -26));
    needle.lineTo(rose + QPointF(6, 0));
    needle.lineTo(rose + QPointF(0, 26));
    needle.lineTo(rose + QPointF(-6, 0));
    needle.closeSubpath();
    p.drawPath(needle);
    p.setFont(art::serif(12, true));
    p.drawText(QRectF(rose.x() - 10, rose.y() - 44, 20, 16), Qt::AlignCenter, QStringLiteral("Β"));
    captionBand(p, all, QStringLiteral("Ο ελληνικός κόσμος στα αρχαϊκά χρόνια"));
    p.end();
    return image;
}

QImage corinthTemple()
{
    QImage image = art::canvas(309, 467);
    QPainter p;
    art::begin(p, &image);
    const QRectF all = image.rect();
    art::drawSky(p, all, QColor(0x6F, 0xA8, 0xD6), QColor(0xF3, 0xE3, 0xC2));
    art::drawHill(p, QRectF(-40, 90, 390, 230), QColor(0x8C, 0x84, 0x5C), QColor(0xB8, 0xAC, 0x84));
    p.fillRect(QRectF(0, 320, all.width(), all.height() - 320), QColor(0xC8, 0xB0, 0x80));
    // Seven columns still standing, the architrave over three of them.
    const QColor stone(0xD6, 0xC2, 0x98);
    const QColor shade(0x9A, 0x84, 0x5C);
    // The front columns stand 2 pixels into this step, 182 + 172 = 354 against its top at 352, so
    // no gap shows under them.
    p.fillRect(QRectF(10, 352, 290, 14), mix(stone, shade, 0.3));
    for (int i = 0; i < 5; ++i)
        art::drawDoricColumn(p, QRectF(18 + i * 56, 182, 42, 172), stone, shade);
    art::drawDoricColumn(p, QRectF(70, 200, 36, 150), mix(stone, shade, 0.2), shade);
    art::drawDoricColumn(p, QRectF(180, 200, 36, 150), mix(stone, shade, 0.2), shade);
    // Spans 14 to 180, over the front columns at 18, 74 and 130, the last of which ends at 172;
    // the two front columns further right stay bare. Painted after the columns, it covers their
    // top 4 pixels.
    p.fillRect(QRectF(14, 166, 166, 20), stone);
    p.setPen(QPen(shade, 1));
    p.drawRect(QRectF(14, 166, 166, 20));
    art::drawOliveTree(p, QRectF(200, 300, 110, 120));
    captionBand(p, all, QStringLiteral("Ο ναός του Απόλλωνα στην Κόρινθο"));
    p.end();
    return image;
}

QImage acropolis()
{
    QImage image = art::canvas(309, 486);
    QPainter p;
    art::begin(p, &image);
    const QRectF all = image.rect();
    art::drawSky(p, all, QColor(0x5F, 0x9C, 0xD0), QColor(0xF6, 0xE6, 0xC6));
    art::drawHill(p, QRectF(-60, 200, 430, 200), QColor(0x9A, 0x86, 0x60), QColor(0xBE, 0xA8, 0x7C));
    p.fillRect(QRectF(40, 196, 230, 14), QColor(0xB0, 0x9A, 0x70));
    art::drawTemple(p, QRectF(70, 118, 170, 80), 8, QColor(0xF2, 0xEA, 0xD8), QColor(0xB8, 0xA8, 0x88));
    p.fillRect(QRectF(0, 380, all.width(), all.height() - 380), QColor(0x9C, 0x9A, 0x62));
    art::drawOliveTree(p, QRectF(-10, 320, 120, 120));
    art::drawOliveTree(p, QRectF(200, 330, 110, 110));
    captionBand(p, all, QStringLiteral("Η Ακρόπολη της Αθήνας"));
    p.end();
    return image;
}

QImage laws()
{
    QImage image = art::canvas(309, 486);
    QPainter p;
    art::begin(p, &image);
    const QRectF all = image.rect();
    art::fillPlaster(p, all, QColor(0xE8, 0xDA, 0xBC), QColor(0xB8, 0xA0, 0x78), 31);
    // A law of Solon's: debts are cancelled, and no one may lend on a person's body.
    art::drawStele(p, QRectF(60, 20, 190, 340), QColor(0xD8, 0xD0, 0xC0), 9,
        QStringLiteral("ΘΕΣΜΟΙ ΣΟΛΟΝΟΣ ΤΑ ΧΡΕΑ ΑΦΙΕΝΑΙ ΜΕΔΕΝΑ ΕΠΙ ΤΟΙ ΣΟΜΑΤΙ ΔΑΝΕΙΖΕΝ"));
    // Lies over the foot of the stele, whose box ends at 360 while the scroll's starts at 350, so
    // it must come second.
    art::drawScroll(p, QRectF(40, 350, 230, 70), false);
    captionBand(p, all, QStringLiteral("Οι νόμοι του Σόλωνα: γραμμένοι για όλους"));
    p.end();
    return image;
}

QImage ostraka()
{
    QImage image = art::canvas(309, 486);
    QPainter p;
    art::begin(p, &image);
    const QRectF all = image.rect();
    art::fillParchment(p, all, QColor(0xE6, 0xD6, 0xB6), 41);
    // The boxes overlap from one sherd to the next, so the later one lies on top. The lowest box
    // ends at 400, above the caption band's top at 416.
    art::drawOstrakon(p, QRectF(30, 40, 170, 110), QStringLiteral("ΜΕΓΑΚΛΕΣ"), -12);
    art::drawOstrakon(p, QRectF(130, 130, 160, 100), QStringLiteral("ΑΡΙΣΤΕΙΔΕΣ"), 10);
    art::drawOstrakon(p, QRectF(20, 220, 170, 110), QStringLiteral("ΘΕΜΙΣΘΟΚΛΕΣ"), 6);
    art::drawOstrakon(p, QRectF(140, 300, 150, 100), QStringLiteral("ΧΣΑΝΘΙΠΠΟΣ"), -8);
    captionBand(p, all, QStringLiteral("Όστρακα: οι πολίτες ψηφίζουν"));
    p.end();
    return image;
}

QImage amphora()
{
    QImage image = art::canvas(342, 481);
    QPainter p;
    art::begin(p, &image);
    const QRectF all = image.rect();
    QLinearGradient wall(all.topLeft(), all.bottomLeft());
    wall.setColorAt(0.0, QColor(0x4A, 0x36, 0x2A));
    wall.setColorAt(1.0, QColor(0x1C, 0x14, 0x10));
    p.fillRect(all, wall);
    QRadialGradient light(at(all, 0.5, 0.25), all.width() * 0.7);
    light.setColorAt(0.0, QColor(255, 230, 190, 80));
    light.setColorAt(1.0, QColor(255, 230, 190, 0));
    p.fillRect(all, light);
    p.fillRect(QRectF(0, 400, all.width(), 8), QColor(0x6A, 0x4E, 0x38));
    // The rectangle to stand in ends at 24 + 376 = 400, where the shelf begins, so the two must
    // move together.
    tourart::drawVase(p, tourart::fitStanding(QRectF(40, 24, 262, 376), 0.62), tourart::VaseShape::Amphora,
        tourart::VaseManner::BlackFigure, 1);
    captionBand(p, all, QStringLiteral("Αττικός μελανόμορφος αμφορέας"));
    p.end();
    return image;
}

QImage sources()
{
    QImage image = art::canvas(348, 536);
    QPainter p;
    art::begin(p, &image);
    const QRectF all = image.rect();
    art::fillParchment(p, all, QColor(0xEA, 0xDA, 0xBA), 51);
    art::drawScroll(p, QRectF(24, 20, 300, 120), false);
    art::drawStele(p, QRectF(20, 150, 150, 260), QColor(0xD0, 0xC8, 0xB8), 8);
    tourart::drawCoinFace(
        p, QRectF(190, 170, 130, 130), tourart::CoinMotif::Owl, QColor(0xC9, 0xC6, 0xBE), 9);
    tourart::drawCoinFace(
        p, QRectF(200, 310, 110, 110), tourart::CoinMotif::Pegasus, QColor(0xC4, 0xBE, 0xB0), 4);
    // Painted after the stele and the coin with Pegasus, since its box overlaps both of theirs.
    tourart::drawVase(
        p, QRectF(150, 380, 60, 90), tourart::VaseShape::Aryballos, tourart::VaseManner::Corinthian, 2);
    captionBand(p, all, QStringLiteral("Κείμενα, επιγραφές, νομίσματα, ευρήματα"));
    p.end();
    return image;
}

// --- the buttons

void chevron(QPainter &p, const QRectF &r, const QColor &c, bool pointsLeft)
{
    p.save();
    // The shape below points left. For a right arrow the painter is mirrored about the centre of
    // r, so x becomes 2 * centre - x and the tip moves from 0.22 to 0.78 of the width. Shifting
    // there and back keeps the arrow inside r.
    if (!pointsLeft) {
        p.translate(r.center());
        p.scale(-1, 1);
        p.translate(-r.center());
    }
    QPainterPath arrow;
    arrow.moveTo(at(r, 0.22, 0.5));
    arrow.lineTo(at(r, 0.68, 0.0));
    arrow.lineTo(at(r, 0.84, 0.0));
    arrow.lineTo(at(r, 0.42, 0.5));
    arrow.lineTo(at(r, 0.84, 1.0));
    arrow.lineTo(at(r, 0.68, 1.0));
    arrow.closeSubpath();
    p.setPen(QPen(QColor(0x3A, 0x22, 0x15, 160), 1));
    p.setBrush(c);
    p.drawPath(arrow);
    p.restore();
}

// Makes six images: previous, exit and next, in UP and DN form. plateButton() takes a drawing
// function of painter, rectangle and colour, so the lambdas add the direction that chevron()
// needs; crossMark is passed as it is.
void buttons(PictureSink &sink)
{
    const QSize size(35, 29);
    const QColor ground = kPage;
    const QColor light(0xE0, 0x8A, 0x58);
    const QColor dark(0x93, 0x3E, 0x1E);
    for (bool pressed : { false, true }) {
        const QString suffix = pressed ? QStringLiteral("DN") : QStringLiteral("UP");
        sink.save(QStringLiteral("EISAGPREV") + suffix,
            tourart::plateButton(size, ground, light, dark, art::colour::parchment, pressed,
                [](QPainter &p, const QRectF &r, const QColor &c) { chevron(p, r, c, true); }));
        sink.save(QStringLiteral("EISAGEXIT") + suffix,
            tourart::plateButton(
                size, ground, light, dark, art::colour::parchment, pressed, tourart::crossMark));
        sink.save(QStringLiteral("EISAGNEXT") + suffix,
            tourart::plateButton(size, ground, light, dark, art::colour::parchment, pressed,
                [](QPainter &p, const QRectF &r, const QColor &c) { chevron(p, r, c, false); }));
    }
}

} // namespace

namespace {

// A picture with the frame's bands drawn over it where it stands on its page.
QImage onPage(int page, QImage picture)
{
    // picture is this function's own copy, so it can be painted on and returned.
    QPainter p;
    art::begin(p, &picture);
    // Moves the page's origin to where it would lie on the picture. On page 3 the place starts at
    // y = 114, so the frame's lower band, 584 to 600 on the page, falls on 470 to 486, the
    // picture's last 16 rows.
    p.translate(-picturePlace(page).topLeft());
    frameBands(p);
    p.end();
    return picture;
}

} // namespace

void drawIntroduction(PictureSink &sink)
{
    sink.save(QStringLiteral("frmEisag0"), titlePage());
    for (int page = 1; page <= 5; ++page)
        sink.save(QStringLiteral("frmEisag%1").arg(page), textPage(page));
    sink.save(QStringLiteral("frmEisag6"), toolsPage());
    sink.save(QStringLiteral("frmEisag7"), farewellPage());
    // The digit in a SEL name is the page and the letter tells its pictures apart, so page 3 has
    // A, B and C. onPage() must get the same page number, or the frame's bands would not line up.
    sink.save(QStringLiteral("SEL1A"), onPage(1, mapPicture()));
    sink.save(QStringLiteral("SEL2A"), onPage(2, corinthTemple()));
    sink.save(QStringLiteral("SEL3A"), onPage(3, acropolis()));
    sink.save(QStringLiteral("SEL3B"), onPage(3, laws()));
    sink.save(QStringLiteral("SEL3C"), onPage(3, ostraka()));
    sink.save(QStringLiteral("SEL4A"), onPage(4, amphora()));
    sink.save(QStringLiteral("SEL5A"), onPage(5, sources()));
    buttons(sink);
}
