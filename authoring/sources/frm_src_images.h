#pragma once

#include "authoring/sources/source_editor_window.h"
#include "platform/ui/dialog_service.h"

#include <QImage>
#include <QPrinter>

class QLabel;
class QTextEdit;

// The editors of picture sources (pictorial and mixed, ResTypeID 1 and 6) and of map sources
// (ResTypeID 5): place, period, heading, for pictures also the kind and the legend, the picture and
// the keywords. A source's picture is the file "P" + id + its own extension in the folder Pictures
// that PicturePath names; a chosen picture is copied there by the save, whole or not at all.
//
// A save that fails says why and stays in its edit mode. A picture chosen to replace the stored one
// keeps the stored name when it has the same extension; with another extension it gets its own
// numbered name, and the old file goes once the row names the new one.
class PictureSourceEditor : public SourceEditorWindow
{
    Q_OBJECT
public:
    ~PictureSourceEditor() override;

    platform::Recordset *rsImages() { return records(); }
    QTextEdit *Text1() const { return m_heading; }
    // The legend (pictures only; null for maps).
    QTextEdit *Text2() const { return m_legend; }
    // The picture kinds (pictures only; null for maps).
    QComboBox *Combo3() const { return m_kinds; }
    QWidget *Picture1() const { return m_frame; }
    QLabel *Image1() const { return m_image; }
    // The full path of the picture chosen in this edit, empty when none.
    const QString &PendingPictureFile() const { return m_pendingFile; }
    platform::CommonDialog CMDlg;

protected:
    struct Layout
    {
        QRect places;
        QRect periods;
        QRect kinds; // empty: no kind list
        QRect heading;
        QRect legend; // empty: no legend
        QRect keywords;
        QPoint keywordButtons;
        QRect frame;
        QPoint frameLabel;
        QString frameCaption;
        QStringList labels; // with the label's place, in the order of the label array
        QList<QPoint> labelPlaces;
        QString delimageTooltip;
    };
    PictureSourceEditor(Design design, const Layout &layout);

    QString recordsetSql() const override = 0;
    void loadOtherLookups() override;
    void clearOtherFields() override;
    void lockOtherFields(bool locked) override;
    bool showOtherFields() override;
    void setOtherButtons(bool browse) override;
    QString ValidateRecord() override;
    bool SaveRecord(platform::Transaction &transaction) override;
    void afterSave(bool wasNew) override;
    void runOwnCommand(const QString &key) override;
    void discardEdit() override;

    // The new source's type (1 pictures, 5 maps).
    virtual int newSourceType() const = 0;
    // A picture that exists but cannot be read: the map editor reports it and stops its display.
    virtual bool reportsUnreadablePicture() const = 0;

private:
    void changePicture();
    void showPicture(const QImage &picture);
    void FitPicture(const QImage &picture);

    QComboBox *m_kinds = nullptr;
    QHash<int, int> m_kindIndexById;
    QTextEdit *m_heading = nullptr;
    QTextEdit *m_legend = nullptr;
    QWidget *m_frame = nullptr;
    QLabel *m_image = nullptr;
    QImage m_shown;
    QString m_pendingFile;
};

class frmSrcImages : public PictureSourceEditor
{
    Q_OBJECT
public:
    frmSrcImages();

protected:
    QString recordsetSql() const override;
    int newSourceType() const override { return 1; }
    bool reportsUnreadablePicture() const override { return false; }
    std::unique_ptr<FindNextDialog> makeFindDialog() const override;
};

class frmSrcXartes : public PictureSourceEditor
{
    Q_OBJECT
public:
    frmSrcXartes();

protected:
    QString recordsetSql() const override;
    int newSourceType() const override { return 5; }
    bool reportsUnreadablePicture() const override { return true; }
    std::unique_ptr<FindNextDialog> makeFindDialog() const override;
};
