#include "tests/support/long_notebook.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

namespace longnotes {

QString mark(int number)
{
    return QStringLiteral("par%1end").arg(number, 4, 10, QLatin1Char('0'));
}

QString paragraph(int number)
{
    static const QStringList sentences {
        QStringLiteral("Ο δίολκος ένωνε τον Σαρωνικό με τον Κορινθιακό κόλπο."),
        QStringLiteral("Τα πλοία σύρονταν πάνω σε λίθινο δρόμο με αυλάκια."),
        QStringLiteral("Ο ναός του Απόλλωνα στέκει ακόμη στην αρχαία αγορά."),
        QStringLiteral("Η Ακροκόρινθος φύλαγε την πόλη και τα δύο λιμάνια της."),
        QStringLiteral("Σημειώνω τις απορίες μου για την επόμενη επίσκεψη."),
    };
    QStringList words { mark(number) };
    // One, two or three lines on paper, in turn.
    for (int i = 0; i < 1 + (number % 3) * 2; ++i)
        words << sentences[(number + i) % sentences.size()];
    return words.join(QLatin1Char(' '));
}

QImage photo(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(0.5, QColor(220, 200, 150));
    sky.setColorAt(1, QColor(60, 120, 50));
    painter.fillRect(picture.rect(), sky);
    QLinearGradient hill(0, size.height() / 2.0, 0, size.height());
    hill.setColorAt(0, QColor(120, 100, 70, 160));
    hill.setColorAt(1, QColor(30, 60, 20, 220));
    painter.fillRect(QRect(0, size.height() / 2, size.width(), size.height() - size.height() / 2), hill);
    return picture;
}

::testing::AssertionResult holdsEveryParagraphOnceInOrder(const QString &text, int count)
{
    qsizetype previous = -1;
    for (int number = 1; number <= count; ++number) {
        const QString wanted = mark(number);
        const qsizetype times = text.count(wanted);
        if (times != 1) {
            return ::testing::AssertionFailure()
                << "paragraph " << number << " printed " << times << " times";
        }
        const qsizetype at = text.indexOf(wanted);
        if (at < previous)
            return ::testing::AssertionFailure()
                << "paragraph " << number << " printed before the one above it";
        previous = at;
    }
    return ::testing::AssertionSuccess();
}

} // namespace longnotes
