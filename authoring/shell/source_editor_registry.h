#pragma once

#include <QString>

#include <functional>

namespace platform {
class Form;
}

namespace authoring {

// The source editors (texts, pictures and maps) are reached from the structure tree, which opens an
// editor on one source and, in link mode, lets the author link the shown source to an activity.
// The tree knows them only through this contract; each editor registers itself at start-up.
class SourceEditor
{
public:
    virtual ~SourceEditor() = default;

    // The editor's window (its single instance), created on first use.
    virtual platform::Form *form() = 0;
    // Loads the window if needed, positions its records on the source and shows that row. Returns
    // false when the editor does not hold the source (deleted meanwhile); the window then shows what
    // its records hold.
    virtual bool showSource(qint32 resourceId) = 0;
    // Link mode: the editor's "relate" command links the shown source to `Module1`'s link target.
    virtual void setRelateEnabled(bool enabled) = 0;
};

// Kinds as the structure tree's keys name them.
enum class SourceKind { Text, Picture, Map };

using SourceEditorProvider = std::function<SourceEditor *()>;

// Registers (or, with an empty provider, removes) the editor of one kind of source.
void setSourceEditor(SourceKind kind, SourceEditorProvider provider);
// The registered editor of a kind, or nullptr when none is registered.
SourceEditor *sourceEditor(SourceKind kind);

} // namespace authoring
