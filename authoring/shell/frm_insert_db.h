#pragma once

#include "platform/ui/form.h"

#include <QString>

class QLineEdit;
class QPushButton;

// The dialog that registers an existing content database under a description. Only a file named
// "ormelina*.sqlite" (letter case aside) outside the built-in database's folder, alone in its folder
// among database files, can be chosen and registered; a description or a file listed already is
// refused. On success the entry is written
// into the catalogue, appended to the start window's list and selected, and the dialog closes; when
// the catalogue cannot be written the dialog says so and stays open with what was typed.
class frmInsertDB : public platform::Form
{
    Q_OBJECT
public:
    frmInsertDB();

    QLineEdit *Text1() const { return m_description; }
    QLineEdit *Text2() const { return m_path; }
    QPushButton *cmdBrowse() const { return m_browse; }
    QPushButton *cmdOk() const { return m_ok; }
    QPushButton *cmdCancel() const { return m_cancel; }

    // Whether a file name follows the content databases' naming pattern "ormelina*.sqlite".
    static bool matchesDatabaseName(const QString &fileName);

protected:
    void onLoad() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateOk();
    void browse();
    void registerDatabase();

    QLineEdit *m_description = nullptr;
    QLineEdit *m_path = nullptr;
    QPushButton *m_browse = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QString m_builtInDatabasePath;
};
