#pragma once

#include "platform/database/file_stamp.h"
#include "viewer/search/resource_search.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
class Database;
}

// The resource search over a content database held in memory. The search window rebuilds the
// whole result at every change of a filter; on a large database the statement costs far more than
// the student's patience allows, so the window reads the resources once, when it loads, and
// answers every search from this index. The content database of the viewer does not change while
// it is open; the index is built again when the window loads and when the connection changes.
//
// The rows stand in the order of the result (type, Book, Caption, ResourceID; texts in Greek order
// with a missing text first), so a search is a filter over row positions and its positions come
// out ascending, already in order. The results and their order are those of the statement of
// resourceSearchStatement() ordered that way.

// The rows of Resources and RelKeywordResource as read from a connection, before indexing. The
// texts stay in the engine's UTF-8, in one buffer: reading is then little more than copying.
struct ResourceSearchSource
{
    // A text in `utf8`; a length of -1 for Null.
    struct Text
    {
        qint32 offset = 0;
        qint32 length = -1;
    };
    struct Resource
    {
        int id = 0;
        int type = 0;
        int place = 0;
        int time = 0;
        Text book;
        Text caption;
        Text author;
        Text museum;
    };
    std::vector<Resource> resources;
    std::vector<std::pair<int, int>> keywordLinks; // (KeywordID, ResourceID)
    QByteArray utf8;

    QByteArrayView bytes(const Text &text) const
    {
        return text.length > 0 ? QByteArrayView(utf8.constData() + text.offset, text.length)
                               : QByteArrayView();
    }

    // Reads every resource and keyword link. nullopt when the connection cannot be read.
    static std::optional<ResourceSearchSource> read(
        platform::Database &database, platform::DbError *error = nullptr);
};

class ResourceSearchIndex
{
public:
    // Indexes the rows; uses no connection, so it may run on any thread.
    static std::shared_ptr<const ResourceSearchIndex> build(ResourceSearchSource source);

    // The positions of the rows that meet every filter that is set, ascending: the result in order.
    std::vector<int> find(const ResourceSearchFilters &filters, SearchTypeRule rule) const;

    int size() const { return int(m_ids.size()); }
    int resourceId(int position) const { return m_ids[size_t(position)]; }
    int type(int position) const { return m_rows[size_t(position)].type; }
    // Null texts read as empty.
    const QString &book(int position) const { return m_books[size_t(position)]; }
    const QString &caption(int position) const { return m_captions[size_t(position)]; }
    // The position of a resource; -1 when the index does not hold it.
    int positionOf(int resourceId) const;

    // The entries of the author and museum lists: each value that is set once (Greek letters
    // compared without regard to case and accents), in Greek order, without the empty entry.
    const QList<SearchFilterEntry> &authors() const { return m_authorEntries; }
    const QList<SearchFilterEntry> &museums() const { return m_museumEntries; }

private:
    struct Row
    {
        int type;
        int place;
        int time;
        int author; // key of the folded author, -1 when there is none
        int museum;
    };
    std::vector<Row> m_rows;
    std::vector<int> m_ids;
    std::vector<QString> m_books;
    std::vector<QString> m_captions;
    std::vector<int> m_idsAscending;
    std::vector<int> m_positionInIdOrder; // of each id of m_idsAscending
    // The positions of each keyword's resources: those of m_keywordIds[k] are, ascending,
    // m_keywordPositions[m_keywordStarts[k] .. m_keywordStarts[k + 1]).
    std::vector<int> m_keywordIds;
    std::vector<int> m_keywordStarts;
    std::vector<int> m_keywordPositions;
    QHash<QString, int> m_keys; // folded author or museum -> key
    QList<SearchFilterEntry> m_authorEntries;
    QList<SearchFilterEntry> m_museumEntries;
};

// The index of one connection, read on the calling thread (the engine is used by that thread only)
// and indexed on a worker thread, so that the reading thread can go on meanwhile; index() waits
// for the worker when it has not finished.
//
// The last index built from a plain database file is kept with the file's stamp (file_stamp.h):
// a later start on a connection to the same file, not written since, takes that index again
// instead of reading the whole file once more (a program that opens its database again for each
// search window). Any change of the file reads it again.
class ResourceSearchIndexBuild
{
public:
    ResourceSearchIndexBuild() = default;
    ~ResourceSearchIndexBuild();
    ResourceSearchIndexBuild(const ResourceSearchIndexBuild &) = delete;
    ResourceSearchIndexBuild &operator=(const ResourceSearchIndexBuild &) = delete;

    // Starts building the index of the connection (none when it is null or cannot be read).
    void start(platform::Database *database);
    // The index of the connection last started; null when there is none.
    std::shared_ptr<const ResourceSearchIndex> index();
    // The serial of the connection last started, 0 when none was.
    quint64 connectionSerial() const { return m_serial; }
    void clear();

private:
    std::future<std::shared_ptr<const ResourceSearchIndex>> m_pending;
    std::shared_ptr<const ResourceSearchIndex> m_index;
    quint64 m_serial = 0;
    // The stamp of the file that the pending index is read from, when it held still throughout.
    std::optional<platform::DatabaseFileStamp> m_pendingStamp;
    // The last index built from a file that held still, and that file's stamp.
    std::shared_ptr<const ResourceSearchIndex> m_kept;
    platform::DatabaseFileStamp m_keptStamp;
};
