#pragma once

#include <QMetaType>
#include <QString>

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

class QTextDocument;

// Hot words: phrases of a resource's rich text that answer the mouse. The authoring program links
// a phrase to a resource only by its text and marks it in the rich text by colour (glossary phrases
// red and bold, comment phrases blue, everything else black); the viewers find each phrase again by
// that colour. Nothing here needs a window, so the authoring program and the presentation viewer
// use the same classes.

// One hot word.
struct CHotWord
{
    static constexpr qint32 kGlossary = 0;
    static constexpr qint32 kComment = 1;
    // `IndexType` of every comment hot word.
    static constexpr qint32 kCommentIndexType = 3;

    // 1 comment, 0 glossary term.
    qint32 HotwordType = 0;
    // The glossary term (`Euretirio.Oros`); empty for a comment.
    QString phrase;
    // Glossary section: 0 people, 1 places, 2 notions; 3 for every comment.
    qint32 IndexType = 0;
    // Comment: full path of its picture. Glossary: the term's picture file name as stored. Empty
    // when there is none.
    QString Photo;
    // Comment: its plain text. Glossary: the term's explanation as rich text.
    QString Comment;
    // The phrase as it stands in the text: what is searched for.
    QString ExactPhrase;
    // The marked occurrence: [First, Last) in the plain text of the box; both 0 while it has not
    // been found.
    qint32 First = 0;
    qint32 Last = 0;

    bool isMarked() const { return Last > First; }
    bool operator==(const CHotWord &) const = default;
};
Q_DECLARE_METATYPE(CHotWord)

// The hot words of one text in insertion order, optionally under keys. Keys are unique and compared
// without regard to letter case; the loader passes none, so two link rows with the same phrase give
// two hot words.
class colHotWords
{
public:
    colHotWords() = default;
    colHotWords(colHotWords &&) noexcept = default;
    colHotWords &operator=(colHotWords &&) noexcept = default;
    colHotWords(const colHotWords &other);
    colHotWords &operator=(const colHotWords &other);

    // Appends a new hot word (under `sKey` when it is not empty) and returns it; null, with nothing
    // added, when the key is already in use. The argument order is the one every caller uses.
    CHotWord *Add(qint32 Last, qint32 First, const QString &ExactPhrase, const QString &Comment,
        const QString &Photo, qint32 hotType, qint32 TypeofIndex, const QString &phrase,
        const QString &sKey = QString());
    // By 1-based position or by key; null when there is none.
    CHotWord *Item(int position);
    const CHotWord *Item(int position) const;
    CHotWord *Item(const QString &key);
    const CHotWord *Item(const QString &key) const;
    qint32 Count() const { return qint32(m_items.size()); }
    // False when there is no such hot word.
    bool Remove(int position);
    bool Remove(const QString &key);

    // Iteration in insertion order.
    template <typename Word, typename Base> class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CHotWord;
        using difference_type = std::ptrdiff_t;
        using pointer = Word *;
        using reference = Word &;

        explicit Iterator(Base base)
            : m_base(base)
        {
        }
        Word &operator*() const { return *m_base->word; }
        Word *operator->() const { return m_base->word.get(); }
        Iterator &operator++()
        {
            ++m_base;
            return *this;
        }
        bool operator==(const Iterator &other) const { return m_base == other.m_base; }

    private:
        Base m_base;
    };

private:
    struct Entry
    {
        std::unique_ptr<CHotWord> word; // held by pointer so that a returned word stays valid
        QString key;
    };
    std::vector<Entry> m_items;
    int indexOfKey(const QString &key) const;

public:
    using iterator = Iterator<CHotWord, std::vector<Entry>::iterator>;
    using const_iterator = Iterator<const CHotWord, std::vector<Entry>::const_iterator>;
    iterator begin() { return iterator(m_items.begin()); }
    iterator end() { return iterator(m_items.end()); }
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }
};

// Marking and the two mouse tests over the plain text of a rich-text document. Positions are those
// of QTextDocument::toPlainText(), which are also the document's cursor positions.
namespace hotwords {

// Finds every hot word of the collection in the document (`FillHotWords`). A word's chosen
// occurrence is the first one of its phrase, letter case ignored, whose first character is not
// black (black occurrences before it are passed over). A word whose chosen occurrence carries one
// single colour other than black gets First = its start and Last = First + the length of its
// phrase; every other word keeps (or gets back) the empty span 0, 0, and never answers the mouse.
// Returns the number of words marked.
int FillHotWords(const QTextDocument &document, colHotWords &words);

// The hover test: the first hot word, in collection order, with First < character <= Last, where
// character is the index that hit-testing gives for the pointer. Null when none.
const CHotWord *HotWordForHover(const colHotWords &words, int character);

// The click test: with a selection (length above 0) nothing; otherwise the first hot word, in
// collection order, whose span is not empty and holds the caret: First <= caret <= Last. Null when
// none. Comments stand before glossary terms in a loaded collection, so a comment wins over a term
// at the same place.
const CHotWord *HotWordForClick(const colHotWords &words, int caret, int selectionLength);

// How a text box answers the mouse over its hot words. The main viewer's rules are the defaults.
struct HotWordRules
{
    // The hand shows over First itself too (First <= character <= Last), not only after it.
    bool hoverIncludesFirst = false;
    // A click answers also when it leaves a selection: the selection's start is what is tested.
    bool clickWithSelection = false;
};

// The two tests by a set of rules. A word whose phrase was not found (an empty span) answers
// neither.
const CHotWord *HotWordForHover(const colHotWords &words, int character, const HotWordRules &rules);
const CHotWord *HotWordForClick(
    const colHotWords &words, int selectionStart, int selectionLength, const HotWordRules &rules);

} // namespace hotwords
