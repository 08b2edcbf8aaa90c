// How a resource button shows its resource: the bitmap set, the tooltip and the viewer's title by
// the resource's type, kind, caption and book.

#include "viewer/shell/frm_small_button.h"

#include <gtest/gtest.h>

namespace {

// Works through a table of resource rows and compares the look that ResourceButtonLook::forRow
// makes of each: bitmap set, tooltip and viewer title. No button, window or database is needed.
// The type decides first, and the kind counts just for pictorial and mixed resources.
TEST(ResourceButtonLook, SetTooltipAndTitleFollowTypeKindAndCaption)
{
    const QString book = QStringLiteral("Παυσανίας, Κορινθιακά");
    const QString caption = QStringLiteral("Κορινθιακός αμφορέας");
    const struct
    {
        const char *what;
        ResourceButtonRow row;
        const char *set;
        QString toolTip;
        // The tooltip and the title are separate columns because they can differ: a written
        // resource with a caption shows the caption as its tooltip but keeps the book as its
        // title.
        QString title;
    } cases[] = {
        { "vase", { 1, kPictorialResource, book, caption, {}, 1 }, "AGEIA", caption, caption },
        { "coin", { 1, kPictorialResource, {}, caption, {}, 2 }, "NOMISMA", caption, caption },
        { "inscribed stone", { 1, kPictorialResource, {}, caption, {}, 3 }, "EPIGRAFI", caption, caption },
        { "temple", { 1, kPictorialResource, {}, caption, {}, 4 }, "NAOS", caption, caption },
        { "statue", { 1, kPictorialResource, {}, caption, {}, 5 }, "AGALMA", caption, caption },
        { "mixed takes the kind's set", { 1, kMixedResource, book, caption, {}, 2 }, "NOMISMA", caption,
            caption },
        { "text without caption", { 1, kWrittenResource, book, {}, {}, {} }, "KEIMENO", book, book },
        // An inscription: its tooltip is the caption, its window is still titled by the book.
        { "text with caption", { 1, kWrittenResource, book, caption, {}, {} }, "EPIGRAFI", caption, book },
        { "text without book", { 1, kWrittenResource, {}, {}, {}, {} }, "KEIMENO", QString(), QString() },
        { "map", { 1, kMapResource, book, caption, {}, 3 }, "XARTIS", caption, caption },
        { "picture without a kind", { 1, kPictorialResource, {}, caption, {}, std::nullopt }, "", caption,
            caption },
        { "picture of an unknown kind", { 1, kPictorialResource, {}, caption, {}, 6 }, "", caption, caption },
        { "unknown type", { 1, 3, book, caption, {}, 1 }, "", QString(), QString() },
    };
    // The map has kind 3 and still gets XARTIS, not EPIGRAFI. Kind 6, or none, leaves the set
    // empty but keeps the caption, while the unknown type 3 leaves all three empty.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ResourceButtonLook look = ResourceButtonLook::forRow(c.row);
        EXPECT_EQ(look.bitmapSet, QString::fromLatin1(c.set));
        // QString's == holds a null and an empty string equal, so either passes where nothing is
        // expected.
        EXPECT_EQ(look.toolTip, c.toolTip);
        EXPECT_EQ(look.viewerTitle, c.title);
    }
}

} // namespace
