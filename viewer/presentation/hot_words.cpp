#include "viewer/presentation/hot_words.h"

#include "platform/rtf/rich_text_runs.h"

#include <QColor>
#include <QHash>
#include <QTextDocument>

#include <algorithm>
#include <vector>

colHotWords::colHotWords(const colHotWords &other)
{
    *this = other;
}

colHotWords &colHotWords::operator=(const colHotWords &other)
{
    if (this == &other)
        return *this;
    std::vector<Entry> items;
    items.reserve(other.m_items.size());
    for (const Entry &entry : other.m_items)
        items.push_back(Entry { std::make_unique<CHotWord>(*entry.word), entry.key });
    m_items = std::move(items);
    return *this;
}

CHotWord *colHotWords::Add(qint32 Last, qint32 First, const QString &ExactPhrase, const QString &Comment,
    const QString &Photo, qint32 hotType, qint32 TypeofIndex, const QString &phrase, const QString &sKey)
{
    if (!sKey.isEmpty() && indexOfKey(sKey) >= 0)
        return nullptr;
    auto word = std::make_unique<CHotWord>();
    word->HotwordType = hotType;
    word->phrase = phrase;
    word->IndexType = TypeofIndex;
    word->Photo = Photo;
    word->Comment = Comment;
    word->ExactPhrase = ExactPhrase;
    word->First = First;
    word->Last = Last;
    m_items.push_back(Entry { std::move(word), sKey });
    return m_items.back().word.get();
}

CHotWord *colHotWords::Item(int position)
{
    if (position < 1 || position > int(m_items.size()))
        return nullptr;
    return m_items[std::size_t(position - 1)].word.get();
}

const CHotWord *colHotWords::Item(int position) const
{
    return const_cast<colHotWords *>(this)->Item(position);
}

CHotWord *colHotWords::Item(const QString &key)
{
    const int index = indexOfKey(key);
    return index < 0 ? nullptr : m_items[std::size_t(index)].word.get();
}

const CHotWord *colHotWords::Item(const QString &key) const
{
    return const_cast<colHotWords *>(this)->Item(key);
}

bool colHotWords::Remove(int position)
{
    if (position < 1 || position > int(m_items.size()))
        return false;
    m_items.erase(m_items.begin() + (position - 1));
    return true;
}

bool colHotWords::Remove(const QString &key)
{
    const int index = indexOfKey(key);
    if (index < 0)
        return false;
    m_items.erase(m_items.begin() + index);
    return true;
}

int colHotWords::indexOfKey(const QString &key) const
{
    if (key.isEmpty())
        return -1;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i].key.isEmpty() && m_items[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

namespace hotwords {

namespace {

bool isBlack(const QColor &colour)
{
    return colour.rgb() == QColor(Qt::black).rgb();
}

// The key under which a character is looked for: its case-folded unit; every surrogate shares
// one key, as a case-insensitive comparison folds them in pairs.
char16_t searchKey(QChar character)
{
    return character.isSurrogate() ? char16_t(0xD800) : character.toCaseFolded().unicode();
}

// What marking needs of a text, worked out once for all its phrases: the stretches of one colour,
// and where the characters that are not black stand, by their search key. An occurrence is taken
// only when its first character is not black, so the phrases are looked for only there.
class ColouredText
{
public:
    ColouredText(const QTextDocument &document, const QString &plainText)
        : m_text(plainText)
    {
        for (const platform::RichTextRun &run : platform::richTextRuns(document)) {
            // Boldness does not matter here: stretches of one colour are joined.
            if (!m_runs.empty() && m_runs.back().colour == run.colour && m_runs.back().end == run.start) {
                m_runs.back().end = run.start + run.length;
                continue;
            }
            m_runs.push_back({ run.start, run.start + run.length, run.colour });
        }
        for (const Run &run : m_runs) {
            if (isBlack(run.colour))
                continue;
            for (int at = run.start; at < run.end && at < m_text.size(); ++at)
                m_starts[searchKey(m_text.at(at))].push_back(at);
        }
    }

    // The first occurrence of the phrase, letter case ignored, whose first character is not black.
    std::optional<int> find(const QString &phrase) const
    {
        if (phrase.isEmpty())
            return std::nullopt;
        const auto starts = m_starts.constFind(searchKey(phrase.at(0)));
        if (starts == m_starts.constEnd())
            return std::nullopt;
        const QStringView text(m_text);
        for (int at : *starts) {
            if (text.sliced(at).startsWith(phrase, Qt::CaseInsensitive))
                return at;
        }
        return std::nullopt;
    }

    // The one colour of [start, start + length); nothing when it changes there.
    std::optional<QColor> colourOf(int start, int length) const
    {
        const auto run = std::upper_bound(
            m_runs.begin(), m_runs.end(), start, [](int at, const Run &run) { return at < run.start; });
        if (length <= 0 || run == m_runs.begin() || std::prev(run)->end < start + length)
            return std::nullopt;
        return std::prev(run)->colour;
    }

private:
    struct Run
    {
        int start;
        int end;
        QColor colour;
    };
    QString m_text;
    std::vector<Run> m_runs;
    QHash<char16_t, std::vector<int>> m_starts; // ascending positions of each search key
};

} // namespace

int FillHotWords(const QTextDocument &document, colHotWords &words)
{
    const ColouredText text(document, document.toPlainText());
    int marked = 0;
    for (CHotWord &word : words) {
        word.First = 0;
        word.Last = 0;
        const std::optional<int> at = text.find(word.ExactPhrase);
        if (!at)
            continue;
        const int length = int(word.ExactPhrase.size());
        // An occurrence of mixed colours counts as not marked.
        const std::optional<QColor> colour = text.colourOf(*at, length);
        if (!colour || isBlack(*colour))
            continue;
        word.First = *at;
        word.Last = *at + length;
        ++marked;
    }
    return marked;
}

const CHotWord *HotWordForHover(const colHotWords &words, int character)
{
    for (const CHotWord &word : words) {
        if (word.First < character && character <= word.Last)
            return &word;
    }
    return nullptr;
}

const CHotWord *HotWordForClick(const colHotWords &words, int caret, int selectionLength)
{
    if (selectionLength > 0)
        return nullptr;
    for (const CHotWord &word : words) {
        if (word.isMarked() && word.First <= caret && caret <= word.Last)
            return &word;
    }
    return nullptr;
}

const CHotWord *HotWordForHover(const colHotWords &words, int character, const HotWordRules &rules)
{
    if (!rules.hoverIncludesFirst)
        return HotWordForHover(words, character);
    for (const CHotWord &word : words) {
        if (word.isMarked() && word.First <= character && character <= word.Last)
            return &word;
    }
    return nullptr;
}

const CHotWord *HotWordForClick(
    const colHotWords &words, int selectionStart, int selectionLength, const HotWordRules &rules)
{
    return HotWordForClick(words, selectionStart, rules.clickWithSelection ? 0 : selectionLength);
}

} // namespace hotwords
