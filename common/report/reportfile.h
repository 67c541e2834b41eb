#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>

class QDialog;
class QFileDialog;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace LabReport {

class Canvas;

// Draws the whole report on a canvas; the same code serves the PDF file and
// the printer.
using Draw = std::function<void(Canvas &canvas)>;

// A file the PDF carries beside its pages (the report's own data), made
// when the file is written; an empty function attaches nothing.
struct Attachment {
    QString fileName;
    QByteArray data;
    QString mimeType;
};
using Attach = std::function<Attachment()>;

// Texts of the dialogs.
QString saveDialogTitle();   // "Сохранить отчёт в PDF…"
QString printDialogTitle();  // "Печать отчёта…"

// "Отчёт_<surname>_<yyyy-MM-dd>.pdf"; characters a file name cannot hold
// become "_", and an empty surname is left out.
QString suggestedFileName(const QString &surname, const QDate &date);
// The suggested name in the user's documents folder (the home folder if
// there is no documents folder).
QString suggestedPath(const QString &surname, const QDate &date = QDate::currentDate());

// A4 portrait with 15 mm margins.
void prepareDevice(QPagedPaintDevice &device);

// Writes the report to path as QSaveFile would (the file appears only when
// complete, and a file already there is replaced only then), but relative
// to the folder opened once: a regular file found there is replaced only if
// it is still that file at the end. Every failure is told through the
// message seam in Russian; returns true on success.
bool writePdf(const QString &path, const Draw &draw, const QString &documentTitle, const Attach &attach = {});

// Seams of the two dialogs. The file chooser gets the suggested path and
// calls `chosen` with the path picked (not at all when cancelled). The
// printer chooser sets up `printer` and calls `accepted` with true to print.
using FileChooser = std::function<void(QWidget *parent, const QString &suggested,
                                       std::function<void(const QString &path)> chosen)>;
using PrinterChooser = std::function<void(QWidget *parent, QPrinter &printer,
                                          std::function<void(bool accepted)> accepted)>;
// The conclusions window's seam: it gets the text typed before and calls
// `done` with false to stop the road, or true and the text to print (empty:
// lines to write on).
using ConclusionsAsker = std::function<void(QWidget *parent, const QString &before,
                                            std::function<void(bool go, const QString &text)> done)>;
// An empty function puts the real dialog back; all three return the previous one.
FileChooser setFileChooser(FileChooser chooser);
PrinterChooser setPrinterChooser(PrinterChooser chooser);
ConclusionsAsker setConclusionsAsker(ConclusionsAsker asker);

// The student's own conclusions: before the save and the print dialogs a
// window "Выводы по работе" (a plain text field, filled with what was typed
// before in this run) lets the student type them; "Далее" (Ctrl+Enter)
// takes the text, "Пропустить" goes on with lines to write on, "Отмена"
// (Esc) stops. What the report in the making prints, for its Draw.
QString reportConclusions();
QString conclusionsTitle(); // "Выводы по работе"
// The real window, opened window-modal over parent.
QDialog *openConclusionsDialog(QWidget *parent, const QString &before,
                               std::function<void(bool go, const QString &text)> done);

// The real save dialog, opened window-modal over parent with the file name
// field focused; `chosen` runs when the student accepts it, with the name
// as typed (quotes and all) in the dialog's folder.
QFileDialog *openSaveDialog(QWidget *parent, const QString &suggested,
                            std::function<void(const QString &path)> chosen);

// Ctrl+S: the save dialog, then the file. An existing regular file is
// replaced only when the student says "Да" to the question, and only if it
// is still the file asked about when the pages are written; anything else
// there (a device, a pipe, links in a circle) is refused. After a refusal,
// or "Нет", the dialog opens again on the same name.
void saveReport(QWidget *parent, const QString &surname, const Draw &draw, const QString &documentTitle,
                const Attach &attach = {});
// Said before the print dialog when no printer is installed.
QString noPrinterText();
// Ctrl+P: the print dialog, then the pages. Printed to a file, the name is
// checked and asked about as the save does it (in the dialog, which stays
// open after a refusal), the pages are written as the save writes them
// (with the attachment), and
// the message names the file; sent to a printer, the message names the
// printer. With no printer installed the dialog offers the file the save
// would suggest.
void printReport(QWidget *parent, const Draw &draw, const QString &documentTitle,
                 const QString &surname = QString(), const Attach &attach = {});

} // namespace LabReport
