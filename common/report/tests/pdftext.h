#pragma once
// Reading a written report back, as a teacher's PDF viewer would show it:
// its text through pdftotext and a page as a picture through pdftoppm
// (poppler-utils).
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QXmlStreamReader>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace PdfText {

// The text of a PDF as pdftotext lays it out, one string a line with runs of
// spaces made single; one line naming the failure when pdftotext fails.
inline QStringList lines(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {QStringLiteral("pdftotext (poppler-utils) failed: ") + QString::fromLocal8Bit(p.readAllStandardError())};
    QStringList lines;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines;
}

// The names of the files attached to a PDF (pdfdetach -list).
inline QStringList attachments(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfdetach"), {QStringLiteral("-list"), pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QStringList names;
    static const QRegularExpression entry(QStringLiteral("^\\d+: (.*)$"));
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = entry.match(line.trimmed());
        if (m.hasMatch())
            names << m.captured(1);
    }
    return names;
}

// The text of each page, one string a line as lines() gives them, without
// the empty lines and the footer's page number (the last line of every page
// after the title page, a number).
inline QList<QStringList> pages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QList<QStringList> pages;
    const QStringList texts = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    for (const QString &text : texts) {
        QStringList lines;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QString l = line.simplified();
            if (!l.isEmpty())
                lines << l;
        }
        if (!pages.isEmpty() && !lines.isEmpty() && QRegularExpression(QStringLiteral("^\\d+$")).match(lines.last()).hasMatch())
            lines.removeLast();
        pages << lines;
    }
    while (!pages.isEmpty() && pages.last().isEmpty())
        pages.removeLast(); // pdftotext ends the last page with a form feed too
    return pages;
}

// The cells of a row, space-separated, appear in this order on one line.
inline bool hasRow(const QStringList &lines, const QStringList &cells)
{
    const QString wanted = QLatin1Char(' ') + cells.join(QLatin1Char(' ')).simplified() + QLatin1Char(' ');
    for (const QString &line : lines)
        if ((QLatin1Char(' ') + line + QLatin1Char(' ')).contains(wanted))
            return true;
    return false;
}

// A word of a page as pdftotext -bbox gives it: its page (from 1), its box
// in points from the page's top-left corner, and its text.
struct Word {
    int page = 0;
    QRectF box;
    QString text;
};

// Every word of the PDF in reading order, and each page's size.
inline QList<Word> words(const QString &pdf, QList<QSizeF> *pageSizes = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QXmlStreamReader xml(p.readAllStandardOutput());
    QList<Word> words;
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            ++page;
            if (pageSizes)
                pageSizes->append(QSizeF(a.value(QLatin1String("width")).toDouble(),
                                         a.value(QLatin1String("height")).toDouble()));
        } else if (xml.name() == QLatin1String("word")) {
            Word w;
            w.page = page;
            const double x0 = a.value(QLatin1String("xMin")).toDouble(), y0 = a.value(QLatin1String("yMin")).toDouble();
            w.box = QRectF(x0, y0, a.value(QLatin1String("xMax")).toDouble() - x0,
                           a.value(QLatin1String("yMax")).toDouble() - y0);
            w.text = xml.readElementText();
            words << w;
        }
    }
    return words;
}

// The size in points of the font of a word of DejaVu Sans, from its box's
// height (the font's ascent and descent, 1,164 of its size).
inline double fontSize(const Word &w)
{
    return w.box.height() / 1.164;
}

// Page `page` of a PDF rendered at `dpi`, through a file in `folder`; a null
// image when pdftoppm fails.
inline QImage page(const QString &pdf, int page, int dpi, const QString &folder)
{
    const QString base = folder + QStringLiteral("/page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-singlefile"), pdf, base});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QImage();
    return QImage(base + QStringLiteral(".png"));
}

} // namespace PdfText
