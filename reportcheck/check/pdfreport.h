#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace reportcheck {

// One line of a page's text: the words whose middles stand at one height,
// left to right.
struct TextLine {
    int page = 0;       // 1-based
    QString text;       // the words joined by single spaces
    QString squeezed;   // the same without any space
};

// What a report file holds for the check: its text line by line and the
// lab's data attached to it.
struct PdfReport {
    enum class State {
        Read,          // a PDF with pages
        Unreadable,    // the file cannot be read (a folder, no rights, …)
        Empty,         // 0 bytes
        NotPdf,        // no PDF header
        Truncated,     // the PDF ends before its end mark
        Damaged,       // the PDF library cannot read it
        Locked,        // protected by a password
    };
    State state = State::Unreadable;
    QString cause;                 // why, for Unreadable
    QList<QByteArray> attachments; // the files attached whose names are known to the check
    QStringList attachmentNames;
    QString creator;               // the PDF's Creator and Title
    QString title;
    QList<TextLine> lines;         // every page's lines, page after page
    QString squeezed;              // the whole text without spaces
};

PdfReport ReadPdfReport(const QString &path);
// The same from the bytes of a file.
PdfReport ReadPdfBytes(const QByteArray &bytes);

// Whitespace of every kind (no-break spaces too) removed, and the minus
// sign "−" read as the hyphen a typed number has ("−2" as "-2").
QString Squeezed(const QString &text);

} // namespace reportcheck
