/*
 * Builds the library screen from a table of shelves: each entry becomes a hot region whose array
 * index is the shelf's index and whose Tag property holds the entry's tag. A click brings that
 * index to shelfClick, which either asks the shared books window for the inscriptions or hands it
 * the shelf's Tag.
 */
#include "viewer/tour/frm_bibliothiki.h"

#include "viewer/presentation/frm_books.h"
#include "viewer/shell/hot_region.h"
#include "viewer/tour/museum_walk.h"

frmBibliothiki::frmBibliothiki()
    : MuseumScreen([] {
        Layout layout;
        layout.name = QStringLiteral("frmBibliothiki");
        layout.pictureSize = QSize(800, 600);
        layout.barColor = platform::rgb(176, 96, 31);
        return layout;
    }())
{
    for (int i = 0; i < museumlayout::kShelfCount; ++i) {
        const museumlayout::Shelf &shelf = museumlayout::kShelves[std::size_t(i)];
        HotRegion *hot = addArrayRegion(i, shelf.area);
        hot->setProperty("Tag", QString::fromUtf8(shelf.tag));
        connect(hot, &HotRegion::clicked, this, &frmBibliothiki::shelfClick);
    }
}

QString frmBibliothiki::Tag(int index) const
{
    const HotRegion *shelf = Image1(index);
    return shelf ? shelf->property("Tag").toString() : QString();
}

platform::Form &frmBibliothiki::backTarget()
{
    return platform::Form::shared<frmProthalamos>();
}

void frmBibliothiki::shelfClick(int index)
{
    frmAuthorSources &books = frmAuthorSources::instance();
    // The inscriptions shelf lists by caption, not by author.
    if (index == museumlayout::kInscriptionsShelf)
        books.ShowEpigrafi(QString::fromLatin1(museumlayout::kInscriptions));
    else
        books.FillBooksOFAuthor(Tag(index));
    // show() alone would leave a minimised window minimised; clearing the state brings it back.
    books.show();
    books.setWindowState(Qt::WindowNoState);
}
