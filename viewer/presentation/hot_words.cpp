#include "viewer/presentation/hot_words.h"

#include "platform/rtf/rich_text_runs.h"

#include <QColor>
#include <QTextDocument>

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

} // namespace

std::optional<int> FindHotPhrase(
    const QTextDocument &document, const QString &plainText, const QString &phrase)
{
    if (phrase.isEmpty())
        return std::nullopt;
    int from = 0;
    for (;;) {
        const int at = plainText.indexOf(phrase, from, Qt::CaseInsensitive);
        if (at < 0)
            return std::nullopt;
        // Only the first character decides which occurrence is taken.
        if (!isBlack(platform::characterColour(document, at)))
            return at;
        from = at + 1;
    }
}

int FillHotWords(const QTextDocument &document, colHotWords &words)
{
    const QString plainText = document.toPlainText();
    int marked = 0;
    for (CHotWord &word : words) {
        word.First = 0;
        word.Last = 0;
        const std::optional<int> at = FindHotPhrase(document, plainText, word.ExactPhrase);
        if (!at)
            continue;
        const int length = int(word.ExactPhrase.size());
        // An occurrence of mixed colours counts as not marked.
        const std::optional<QColor> colour = platform::spanColour(document, *at, length);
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

} // namespace hotwords
