#include "authoring/glossary/source_windows.h"

#include "authoring/glossary/frm_euretirio.h"
#include "authoring/glossary/lookup_editors.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/shell/source_editor_registry.h"
#include "authoring/sources/admin_res_keys.h"
#include "authoring/sources/frm_hotword.h"
#include "authoring/sources/frm_src_images.h"
#include "authoring/sources/frm_src_keywords.h"
#include "authoring/sources/frm_src_text.h"
#include "authoring/sources/hot_phrases.h"
#include "authoring/sources/source_search.h"
#include "platform/ui/mdi_windows.h"

#include <QLineEdit>

namespace {

template <typename T> void registerWindow(const char *name)
{
    OrmeliMain::setChildWindow(QString::fromLatin1(name), [] { return &platform::Form::shared<T>(); });
}

// The structure tree reaches an editor as the main window's child, so that it opens inside it.
void registerEditor(authoring::SourceKind kind, const char *name)
{
    const QString windowName = QString::fromLatin1(name);
    authoring::setSourceEditor(kind, [windowName]() -> authoring::SourceEditor * {
        return dynamic_cast<authoring::SourceEditor *>(
            platform::Form::shared<OrmeliMain>().childWindow(windowName));
    });
}

} // namespace

void registerSourceWindows()
{
    registerWindow<frmSrcChronologicals>("frmSrcChronologicals");
    registerWindow<frmSrcPlaces>("frmSrcPlaces");
    registerWindow<frmSrcImageKind>("frmSrcImageKind");
    registerWindow<frmEuretirioTypes>("frmEuretirioTypes");
    registerWindow<frmSrcKeywords>("frmSrcKeywords");
    registerWindow<frmSrcText>("frmSrcText");
    registerWindow<frmSrcImages>("frmSrcImages");
    registerWindow<frmSrcXartes>("frmSrcXartes");
    registerWindow<AdminResKeys>("AdminResKeys");
    registerWindow<frmEuretirio>("frmEuretirio");
    registerWindow<frmHotword>("frmHotword");
    // A glossary hot phrase goes on in the glossary editor, centred in the main window.
    hotphrases::setGlossaryHandOver([](const QString &phrase) {
        auto *editor = dynamic_cast<frmEuretirio *>(
            platform::Form::shared<OrmeliMain>().childWindow(QStringLiteral("frmEuretirio")));
        if (!editor)
            return;
        editor->ExactPhrase = phrase;
        Module1::CenterForm(*editor);
        editor->DefineHotword();
        // In front of the text editor, with the focus: also when it was open behind it, and once
        // the main window, back from the kind chooser, gives the focus back to where it was.
        platform::bringToFront(*editor, editor->Text1());
    });
    frmSearchResources::setHost(&authoringResourceSearch());
    registerWindow<frmSearchResources>("frmSearchResources");
    registerEditor(authoring::SourceKind::Text, "frmSrcText");
    registerEditor(authoring::SourceKind::Picture, "frmSrcImages");
    registerEditor(authoring::SourceKind::Map, "frmSrcXartes");
}
