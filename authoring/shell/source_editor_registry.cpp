/*
 * Keeps one provider per kind of source in a table built on first use, and asks it for the editor
 * at each lookup.
 */
#include "authoring/shell/source_editor_registry.h"

#include <map>

namespace authoring {

namespace {
std::map<SourceKind, SourceEditorProvider> &providers()
{
    static std::map<SourceKind, SourceEditorProvider> registered;
    return registered;
}
} // namespace

void setSourceEditor(SourceKind kind, SourceEditorProvider provider)
{
    if (provider)
        providers()[kind] = std::move(provider);
    else
        providers().erase(kind);
}

SourceEditor *sourceEditor(SourceKind kind)
{
    auto found = providers().find(kind);
    // The stored provider can be called untested, since setSourceEditor never stores an empty one.
    return found == providers().end() ? nullptr : found->second();
}

} // namespace authoring
