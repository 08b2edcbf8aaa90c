#pragma once

#include "platform/ui/form.h"

#include <QFont>
#include <QString>
#include <QStringList>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;

// The drawing board's text dialog `frmDrawingText` ("Εισαγωγή Κειμένου"): a text of at most 15
// characters in a Greek font, a size, bold and italic, previewed in the text box. Apply hands the
// text box's font and text over by `WriteString` and closes; cancel and the close box close without
// it. Each use is a new dialog, shown modal.
class frmDrawingText : public platform::Form
{
    Q_OBJECT
public:
    explicit frmDrawingText(QWidget *parent = nullptr);

    // The sizes offered, in order.
    static const QStringList &fontSizes();
    // The screen's font families that can show Greek, sorted.
    static QStringList greekFontFamilies();
    // The first of the names that begins with the prefix, letter case aside (a list box's prefix
    // search from the top); -1 when none does.
    static int findPrefix(const QStringList &names, const QString &prefix);

    // The text box's font: the dialog's working state, and what `WriteString` hands over.
    QFont textFont() const;

    QComboBox *cmbFontName() const { return m_fontName; }
    QComboBox *cmbFontSize() const { return m_fontSize; }
    QToolButton *chcBold() const { return m_bold; }
    QToolButton *chcItalics() const { return m_italics; }
    QLineEdit *txtText() const { return m_text; }
    QPushButton *cmdApply() const { return m_apply; }
    QPushButton *cmdCancel() const { return m_cancel; }

signals:
    void WriteString(const QFont &NewFonts, const QString &Text);

protected:
    void onLoad() override;

private:
    void applyFontName(int index);
    void applyFontSize(int index);
    void applyBold(bool on);
    void applyItalics(bool on);
    void selectWholeText();
    void apply();

    QFrame *m_frame = nullptr;
    QComboBox *m_fontName = nullptr;
    QComboBox *m_fontSize = nullptr;
    QToolButton *m_bold = nullptr;
    QToolButton *m_italics = nullptr;
    QLineEdit *m_text = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_cancel = nullptr;
};
