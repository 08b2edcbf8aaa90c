#pragma once

#include "viewer/search/frm_search_resources.h"

// The authoring program's side of the resource search window: it searches the open database
// (Module1's) afresh at every change of a filter, takes a type as it stands (the mixed type is listed
// and searched on its own), shows the sources with the authoring pictures ("foto" a camera, "keimeno"
// a book, "xartis" a map), stands in the middle of the main window, and opens a double-clicked
// source in its editor: pictorial and mixed in the picture source editor, written in the text source
// editor, maps in the map source editor.
class AuthoringResourceSearch : public ResourceSearchHost
{
public:
    platform::Database *database() const override;
    SearchTypeRule typeRule() const override { return SearchTypeRule::Exact; }
    bool searchesAnIndex() const override { return false; }
    QString iconKey(int type, const QString &book) const override;
    QIcon icon(const QString &key) const override;
    void centre(frmSearchResources &window) override;
    // A source deleted since the search, or of no editor's type, opens nothing.
    void openRow(frmSearchResources &window, int row) override;
};

// The authoring program's search host (one for the program).
AuthoringResourceSearch &authoringResourceSearch();
