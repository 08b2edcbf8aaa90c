#pragma once

#include "platform/database/db_error.h"
#include "platform/ui/form.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What sets the four find dialogs apart: the rows searched, the fields offered, the order and where
// they read the database.
struct FindDialogDesign
{
    QString windowName;
    QString table;
    QString keyField;
    QString condition; // which rows of the table are searched; empty for all
    QStringList fieldCaptions; // the entries of Combo1, in order
    QStringList fields; // the field searched for each entry
    QString sortField;
    bool ownConnection = true; // a connection of its own per query, else Module1's shared one
};

// A modal dialog that finds rows by a word or phrase and steps through them one press at a time,
// raising GotoID with the key of each hit it shows; its opener moves its own records there. The text
// matches anywhere in the chosen field, letter case and accents aside; "*" stands for any run of
// characters and "?" for one, every other character (quotes, "%" and "_" among them) for itself.
class FindNextDialog : public platform::Form
{
    Q_OBJECT
public:
    explicit FindNextDialog(FindDialogDesign design);
    ~FindNextDialog() override;

    const FindDialogDesign &design() const { return m_design; }
    QComboBox *Combo1() const { return m_fields; }
    QLineEdit *Text1() const { return m_text; }
    QPushButton *CmdOk() const { return m_ok; }
    QPushButton *CmdCancel() const { return m_cancel; }
    QLabel *Label1() const { return m_phraseLabel; }
    QLabel *Label2() const { return m_fieldLabel; }

    // The LIKE pattern of a typed text, with "\" as its escape character.
    static QString likePattern(const QString &typed);

signals:
    void GotoID(qint32 ID);

protected:
    void onLoad() override;

private:
    void find();
    // Runs the query into the hit list; false (and the reason shown) when it cannot run.
    bool runQuery(int fieldIndex, const QString &typed);
    void showHit();

    FindDialogDesign m_design;
    QComboBox *m_fields = nullptr;
    QLineEdit *m_text = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QLabel *m_phraseLabel = nullptr;
    QLabel *m_fieldLabel = nullptr;
    // The last query run, as the field's index and the text typed; none at load.
    std::optional<std::pair<int, QString>> m_lastQuery;
    QList<qint32> m_hits;
    int m_position = 0;
};

// The four dialogs.
class frmSearchXartisResource : public FindNextDialog
{
    Q_OBJECT
public:
    frmSearchXartisResource();
};

class frmSearchTextResource : public FindNextDialog
{
    Q_OBJECT
public:
    frmSearchTextResource();
};

class frmSearchImageResource : public FindNextDialog
{
    Q_OBJECT
public:
    frmSearchImageResource();
};

class frmSearchEuretirio : public FindNextDialog
{
    Q_OBJECT
public:
    frmSearchEuretirio();
};
