#pragma once

#include "platform/ui/form.h"

class QCheckBox;
class QLabel;
class QPushButton;

// The removal dialog of the start window: the author ticks one of two boxes (take the database off
// the list only, or delete it with all its files), confirms, and the dialog raises DeleteDatabase.
// OK is enabled exactly while one box is ticked; ticking one unticks the other.
class frmDeleteDB : public platform::Form
{
    Q_OBJECT
public:
    frmDeleteDB();

    QCheckBox *chkRemoveFromList() const { return m_removeFromList; }
    QCheckBox *chkDeleteAllFiles() const { return m_deleteAllFiles; }
    QPushButton *cmdYes() const { return m_yes; }
    QPushButton *cmdNo() const { return m_no; }

signals:
    // Raised after a Yes to the confirmation: IncludeFiles when the files are to go as well.
    void DeleteDatabase(bool IncludeFiles);

protected:
    void onLoad() override;

private:
    void boxClicked(QCheckBox *clicked, QCheckBox *other);
    void confirm();

    QCheckBox *m_removeFromList = nullptr;
    QCheckBox *m_deleteAllFiles = nullptr;
    QPushButton *m_yes = nullptr;
    QPushButton *m_no = nullptr;
};
