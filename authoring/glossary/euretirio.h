#pragma once

#include "platform/database/database.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

// The authoring program's record class over the glossary table `Euretirio` of one content database.
// It opens a connection of its own to the database file, browses the glossary rows in the order of
// their terms (the Greek collation: case, tonos and dialytika aside) and keeps the current row in a
// buffer of plain values: key, category, term, explanation and the full paths of the row's picture,
// video and sound. The caller changes the buffer through the setters and commits it with Update():
// a new term becomes a new row, an edited term is written back to its row.
//
// Media: Update() copies each newly chosen file into the database's folder ("Photos", "Videos",
// "Sounds") under the name made from the row's key ("P", "V" or "S", the key in seven digits, the
// chosen file's extension: P0000012.jpg) and stores that bare name in the row. Media that an edit
// clears, and the media of a deleted term, are deleted from disk only for a user database (not the
// built-in one) and only when the row named them by a bare file name. A medium replaced by a file of
// another name (P0000012.jpg by P0000012.png) leaves its old file to the same rule, once the row
// names the new one, and only when no other row (another term, a comment's picture) names it.
//
// Update is all or nothing: the chosen files are copied into place (each whole or not at all, a file
// they replace kept aside) before the row is written, in one transaction with what the save keeps
// aside and the files it drops (contentfiles::PlacedFiles); when a copy or the write fails, the
// files are put back as they were, the row is untouched and the pending term stays pending, so that
// trying again writes it once. Killed at any step, the save is finished or undone, as the database
// says, when the database is next opened for authoring. A chosen file that is the destination
// itself is stored by its name and never copied over itself.
//
// The rows are those of the moment the record set was opened: a row added by Update() joins the end
// of the set (it becomes the current and last row) until OpenRecordset() runs again; an edited term
// keeps its place.
class Euretirio
{
public:
    // DatabasePath() with a file that does not exist: this number, source and description.
    static constexpr int kDatabaseMissing = -2147220504;
    static const QString kErrorSource; // "Ευρετήριο"
    static const QString kDatabaseMissingText; // "Η βάση δεν υπάρχει"

    // The three media in the order they are stored: their letters and folders.
    enum class Medium { Picture, Video, Sound };

    Euretirio();
    ~Euretirio();
    Euretirio(const Euretirio &) = delete;
    Euretirio &operator=(const Euretirio &) = delete;

    // Opens the connection (shared, read-write) to the database file and takes its folder as the
    // place of the media. A file that does not exist, or that cannot be opened, is refused and
    // nothing changes.
    std::optional<platform::DbError> setDatabasePath(const QString &path);
    QString DatabasePath() const { return m_databasePath; }
    // Media files are deleted only for a user database.
    bool isUserDatabase() const { return m_userDatabase; }
    // The folder of a medium: the database's folder and "Photos", "Videos" or "Sounds".
    QString mediaFolder(Medium medium) const;

    // The buffer. The setters change only the buffer: nothing reaches the database before Update().
    qint32 EuretirioID() const { return m_id; }
    // The term's category, a key of EuretirioTypes; 0 for none (the row holds Null).
    qint32 EuretirioTypeID() const { return m_typeId; }
    void setEuretirioTypeID(qint32 id) { m_typeId = id; }
    QString Oros() const { return m_term; }
    void setOros(const QString &term) { m_term = term; }
    QString Epexigisi() const { return m_explanation; }
    void setEpexigisi(const QString &explanation) { m_explanation = explanation; }
    // Full paths; empty when the term has no such medium.
    QString Picture() const { return media(Medium::Picture); }
    void setPicture(const QString &path) { setMedia(Medium::Picture, path); }
    QString Video() const { return media(Medium::Video); }
    void setVideo(const QString &path) { setMedia(Medium::Video, path); }
    QString Sound() const { return media(Medium::Sound); }
    void setSound(const QString &path) { setMedia(Medium::Sound, path); }
    QString media(Medium medium) const { return m_media[index(medium)]; }
    void setMedia(Medium medium, const QString &path) { m_media[index(medium)] = path; }

    // A new record set of every category, ordered by name ("EuretirioTypeID", "EuretirioType").
    std::optional<platform::Recordset> EuretirioTypes(platform::DbError *error = nullptr);

    bool IsNew() const { return m_isNew; } // a new term is being added
    bool IsDirty() const { return m_isDirty; } // the current term is being edited
    bool IsEmpty() const { return m_isEmpty; }
    bool IsFirst() const { return m_isFirst; }
    bool IsLast() const { return m_isLast; }

    // Opens the record set over every glossary row in term order and loads the first row.
    std::optional<platform::DbError> OpenRecordset();
    // Starts a new term in a cleared buffer; the current row is kept for CancelUpdate().
    void AddNew();
    // Starts editing the current term. Refused while a new term is being added (its buffer would be
    // written into the current row) and when there is no current term.
    std::optional<platform::DbError> Edit();
    // Drops the pending new term (back to the row that was current) or edit (the row as stored).
    void CancelUpdate();
    // Writes the pending new term or edit with its media and reloads it; see the class comment.
    // Without a pending term it writes nothing.
    std::optional<platform::DbError> Update();
    // Deletes the current row (its hot-phrase links go with it), then, for a user database, its
    // media files; the next row (or the new last one) becomes current. A media file that cannot be
    // deleted stays on disk. When the row cannot be deleted nothing changes.
    std::optional<platform::DbError> Delete();

    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();
    // Moves to the row with that key; without one the current term stays.
    void MoveToPK(qint32 id);

    // The name under which a chosen file is stored for the term: P0000012.jpg. The extension is
    // the chosen file's, its case kept; a file without one gives the name without a dot.
    static QString storedName(Medium medium, qint32 id, const QString &chosenPath);

private:
    static constexpr size_t index(Medium medium) { return size_t(medium); }

    void ClearBuffer();
    void LoadBuffer();
    void UpdateFlags();
    // A move of the rows unless the table is empty or `blocked`, then the flags and the buffer.
    void step(bool blocked, std::optional<platform::DbError> (platform::Recordset::*move)());
    bool hasRows() const;
    // Whether a row other than the term `id` names the file `name` of the medium's folder.
    bool namedElsewhere(Medium medium, const QString &name, qint32 id) const;

    QString m_databasePath;
    QString m_databaseFolder;
    bool m_userDatabase = false;
    std::unique_ptr<platform::Database> m_database;
    std::optional<platform::Recordset> m_records;
    int m_savedPosition = -1;

    qint32 m_id = 0;
    qint32 m_typeId = 0;
    QString m_term;
    QString m_explanation;
    std::array<QString, 3> m_media;
    // The media paths as the last load left them: comparing tells which media the caller changed.
    std::array<QString, 3> m_loadedMedia;

    bool m_isNew = false;
    bool m_isDirty = false;
    bool m_isEmpty = true;
    bool m_isFirst = true;
    bool m_isLast = true;
};
