/*
 * Builds a fixed-size legend, one row for each caption, with the picture on the left and the bold
 * caption beside it. The constructor creates every row once, laid out in twips and converted to
 * pixels; loading only fixes the window's frame.
 */
#include "authoring/shell/frm_memo.h"

#include "authoring/shell/structure_widgets.h"
#include "platform/ui/geometry.h"
#include "resources/admin/structure_pictures.h"

#include <QLabel>

frmMemo::frmMemo()
{
    setObjectName(QStringLiteral("frmMemo"));
    setWindowTitle(QStringLiteral("Υπόμνημα"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    const QStringList captions { QStringLiteral("Αποθήκη Εκπαιδευτικού Υλικού"), QStringLiteral("Θέματα"),
        QStringLiteral("Σενάρια"), QStringLiteral("Δραστηριότητες"), QStringLiteral("Πηγές Κειμένου"),
        QStringLiteral("Πηγές Εικόνας"), QStringLiteral("Πηγές Χάρτη"), QStringLiteral("Χώρος"),
        QStringLiteral("Χρόνος"), QStringLiteral("Λέξεις κλειδιά") };
    // Pictures and captions are paired by row number alone, so these keys must keep the order of
    // the captions above. A row past the last key gets an empty key from value().
    const QStringList keys = StructurePictures::nodePictureKeys();
    QFont bold = font();
    bold.setBold(true);
    for (int row = 0; row < captions.size(); ++row) {
        const int top = 120 + row * 720;
        auto *picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("Image1_%1").arg(row));
        picture->setPixmap(StructurePictures::nodePicture(keys.value(row)));
        picture->setGeometry(platform::Geometry::twipsToPixels(QRect(120, top, 480, 480)));
        auto *caption = new QLabel(captions.at(row), this);
        caption->setObjectName(QStringLiteral("Label1_%1").arg(row));
        caption->setFont(bold);
        caption->move(platform::Geometry::twipsToPixels(QPoint(840, top + 120)));
        caption->adjustSize();
    }
    // The height follows the number of captions: ten rows give 120 + 7200 = 7320 twips, which
    // leaves 240 below the last picture.
    setFixedSize(platform::Geometry::twipsToPixels(QSize(4200, 120 + captions.size() * 720)));
}

void frmMemo::onLoad()
{
    structure::fixChildFrame(*this);
}
