#pragma once
// Reading a written report back, as a teacher's PDF viewer would show it:
// its text through pdftotext and a page as a picture through pdftoppm
// (poppler-utils).
#include <QImage>
#include <QProcess>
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
// the empty lines and the footer's page number line.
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
            if (!l.isEmpty() && !QRegularExpression(QStringLiteral("^(.* )?Стр\\. \\d+$")).match(l).hasMatch())
                lines << l;
        }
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
