/*
 * Turns the bytes of a PDF into lines of text, attachments and a state that tells why reading
 * stopped. The header and the end mark are looked for in the raw bytes before Poppler gets them,
 * and each failure returns at once with its own state. Lines and attachments are therefore filled
 * only on the way to Read. The path version adds reading from disk under a size limit and then
 * hands over to the version for bytes.
 */
#include "check/pdfreport.h"

#include "common/core/datafile.h"

#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>

namespace reportcheck {

namespace {

// A report of four experiments is a few hundred kilobytes.
const qint64 kPdfLimit = 256 * 1024 * 1024;

struct Word {
    QRectF box;
    QString text;
};

// The end mark "%%EOF" within the last kilobyte, as a PDF writer leaves it.
bool endsWhole(const QByteArray &bytes)
{
    // The lower bound of 0 lets a file shorter than 1024 bytes be searched whole.
    const qsizetype from = std::max<qsizetype>(0, bytes.size() - 1024);
    return bytes.indexOf("%%EOF", from) >= 0;
}

// Groups words by the height of their middles, then orders each group from left to right.
QList<TextLine> linesOf(const Poppler::Page &page, int number)
{
    QList<Word> words;
    for (const auto &box : page.textList())
        words << Word{box->boundingBox(), box->text()};
    std::sort(words.begin(), words.end(), [](const Word &a, const Word &b) {
        return a.box.center().y() < b.box.center().y();
    });
    QList<TextLine> lines;
    QList<Word> line;
    auto flush = [&] {
        if (line.isEmpty())
            return;
        std::stable_sort(line.begin(), line.end(), [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
        TextLine l;
        l.page = number;
        QStringList texts;
        for (const Word &w : line)
            texts << w.text;
        l.text = texts.join(QLatin1Char(' '));
        l.squeezed = Squeezed(l.text);
        lines << l;
        line.clear();
    };
    for (const Word &w : words) {
        if (!line.isEmpty()) {
            const Word &first = line.first();
            // The distance is measured from the topmost word of the line, not the previous one, so
            // small steps cannot add up and merge two lines. With heights 10 and 8 the tolerance
            // is 4: a middle at 103 joins a line begun at 100, one at 105 starts the next.
            const double tolerance = std::min(first.box.height(), w.box.height()) / 2;
            if (std::abs(w.box.center().y() - first.box.center().y()) > tolerance)
                flush();
        }
        line << w;
    }
    // The loop flushes only when a new line begins, so the last one is still waiting here.
    flush();
    return lines;
}

} // namespace

QString Squeezed(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            out += c == QChar(0x2212) ? QLatin1Char('-') : c;
    return out;
}

PdfReport ReadPdfBytes(const QByteArray &bytes)
{
    PdfReport r;
    if (bytes.isEmpty()) {
        r.state = PdfReport::State::Empty;
        return r;
    }
    const qsizetype header = bytes.left(1024).indexOf("%PDF-");
    if (header < 0) {
        r.state = PdfReport::State::NotPdf;
        return r;
    }
    // Tested before loading, so that a file cut short is told as such and not as damaged or as
    // read in part.
    if (!endsWhole(bytes)) {
        r.state = PdfReport::State::Truncated;
        return r;
    }
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(bytes);
    if (!doc) {
        r.state = PdfReport::State::Damaged;
        return r;
    }
    if (doc->isLocked()) {
        r.state = PdfReport::State::Locked;
        return r;
    }
    if (doc->numPages() < 1) {
        r.state = PdfReport::State::Damaged;
        return r;
    }
    r.creator = doc->info(QStringLiteral("Creator"));
    r.title = doc->info(QStringLiteral("Title"));
    for (Poppler::EmbeddedFile *file : doc->embeddedFiles()) {
        if (!file || !file->isValid())
            continue;
        // Names and contents are added in pairs: one index serves both lists, and CheckRead relies
        // on it. Valid attachments are kept whatever their names.
        r.attachmentNames << file->name();
        r.attachments << file->data();
    }
    for (int i = 0; i < doc->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page = doc->page(i);
        if (page)
            r.lines << linesOf(*page, i + 1);
    }
    QString all;
    for (const TextLine &l : r.lines)
        all += l.squeezed;
    // Joined without a break, so a phrase that runs over a line or page end can still be found.
    r.squeezed = all;
    r.state = PdfReport::State::Read;
    return r;
}

PdfReport ReadPdfReport(const QString &path)
{
    QByteArray bytes;
    const QString cause = DataFile::read(path, &bytes, kPdfLimit);
    if (!cause.isEmpty()) {
        // an empty file is told as such, whatever the reader makes of it
        if (DataFile::check(path, kPdfLimit).isEmpty() && bytes.isEmpty()) {
            PdfReport r;
            r.state = PdfReport::State::Empty;
            return r;
        }
        PdfReport r;
        r.state = PdfReport::State::Unreadable;
        r.cause = cause;
        return r;
    }
    return ReadPdfBytes(bytes);
}

} // namespace reportcheck
