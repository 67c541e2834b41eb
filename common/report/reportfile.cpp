#include "common/report/reportfile.h"

#include "common/core/messages.h"
#include "common/report/reportcanvas.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <memory>

namespace LabReport {

namespace {

// One device unit a point: fonts given in points (as the programs' own
// drawings give them) then come out at their size. The pages stay vector
// drawings with coordinates in fractions of a point.
const int kResolution = 72;

FileChooser &fileChooserSlot()
{
    static FileChooser chooser;
    return chooser;
}

PrinterChooser &printerChooserSlot()
{
    static PrinterChooser chooser;
    return chooser;
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void fail(const QString &text)
{
    Messages::info(text + QStringLiteral(" Отчёт не сохранён."));
}

bool checkPath(const QFileInfo &info)
{
    if (info.fileName().isEmpty()) {
        fail(QStringLiteral("Не задано имя файла отчёта."));
        return false;
    }
    if (info.isDir()) {
        fail(QStringLiteral("«%1» — это папка, а не файл. Введите имя файла.").arg(nativePath(info.filePath())));
        return false;
    }
    if (info.fileName().toUtf8().size() > 255) {
        fail(QStringLiteral("Имя файла «%1» слишком длинное. Выберите имя короче.").arg(info.fileName()));
        return false;
    }
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists() || !folder.isDir()) {
        fail(QStringLiteral("Папка «%1» не существует. Выберите другую папку.").arg(nativePath(info.absolutePath())));
        return false;
    }
    return true;
}

// err: errno of the failed open.
void openFailed(const QSaveFile &file, const QFileInfo &info, int err)
{
    const QFileInfo folder(info.absolutePath());
    if (err == EACCES || err == EPERM || err == EROFS || !folder.isWritable()
        || file.error() == QFileDevice::PermissionsError || (info.exists() && !info.isWritable())) {
        fail(QStringLiteral("Нет прав на запись в папку «%1» или в файл «%2». Выберите другую папку.")
                 .arg(nativePath(info.absolutePath()), info.fileName()));
        return;
    }
    if (err == ENOSPC || err == EDQUOT || file.error() == QFileDevice::ResourceError) {
        fail(QStringLiteral("На диске не хватает места для файла «%1». Освободите место или выберите другой диск.")
                 .arg(nativePath(info.filePath())));
        return;
    }
    fail(QStringLiteral("Не удаётся создать файл «%1»: имя или путь недопустимы (%2).")
             .arg(nativePath(info.filePath()), file.errorString()));
}

} // namespace

QString saveDialogTitle()
{
    return QStringLiteral("Сохранить отчёт в PDF…");
}

QString printDialogTitle()
{
    return QStringLiteral("Печать отчёта…");
}

QString suggestedFileName(const QString &surname, const QDate &date)
{
    QString name = surname.trimmed();
    static const QString bad = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : name)
        if (bad.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    QString file = QStringLiteral("Отчёт_");
    if (!name.isEmpty())
        file += name + QLatin1Char('_');
    return file + date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf");
}

QString suggestedPath(const QString &surname, const QDate &date)
{
    // the documents folder, or the home folder when there is none
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(suggestedFileName(surname, date));
}

void prepareDevice(QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

bool writePdf(const QString &path, const Draw &draw, const QString &documentTitle)
{
    const QFileInfo info(path);
    if (!checkPath(info))
        return false;
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        openFailed(file, info, errno);
        return false;
    }
    bool drawn = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(kResolution);
        writer.setTitle(documentTitle);
        writer.setCreator(QStringLiteral("Лабораторная работа"));
        prepareDevice(writer);
        Canvas canvas(writer, documentTitle);
        if (canvas.active()) {
            draw(canvas);
            drawn = canvas.finish();
        }
    }
    if (!drawn) {
        file.cancelWriting();
        fail(QStringLiteral("Не удаётся построить страницы отчёта."));
        return false;
    }
    if (!file.commit()) {
        if (file.error() == QFileDevice::ResourceError)
            fail(QStringLiteral("На диске не хватает места для файла «%1». Освободите место или выберите другой диск.")
                     .arg(nativePath(info.filePath())));
        else
            fail(QStringLiteral("Не удаётся записать файл «%1» (%2).").arg(nativePath(info.filePath()), file.errorString()));
        return false;
    }
    return true;
}

FileChooser setFileChooser(FileChooser chooser)
{
    FileChooser previous = fileChooserSlot();
    fileChooserSlot() = std::move(chooser);
    return previous;
}

PrinterChooser setPrinterChooser(PrinterChooser chooser)
{
    PrinterChooser previous = printerChooserSlot();
    printerChooserSlot() = std::move(chooser);
    return previous;
}

QFileDialog *openSaveDialog(QWidget *parent, const QString &suggested, std::function<void(const QString &path)> chosen)
{
    auto *dialog = new QFileDialog(parent, saveDialogTitle());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The question before replacing a file is asked in Russian after the
    // dialog closes.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(QStringLiteral("Документ PDF (*.pdf)"));
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("Имя файла:"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("Тип файла:"));
    dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Сохранить"));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
    const QFileInfo info(suggested);
    dialog->setDirectory(info.absolutePath());
    dialog->selectFile(info.fileName());
    // The file is written once the dialog has closed, so that its messages
    // stand alone on the screen.
    auto picked = std::make_shared<QString>();
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [picked](const QString &path) { *picked = path; });
    QObject::connect(dialog, &QDialog::finished, dialog, [picked, chosen = std::move(chosen)](int result) {
        if (result != QDialog::Accepted || picked->isEmpty())
            return;
        QTimer::singleShot(0, qApp, [picked, chosen] { chosen(*picked); });
    });
    dialog->open();
    // The file name field takes the keys as soon as the dialog is up.
    if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
        edit->setFocus(Qt::OtherFocusReason);
        QPointer<QLineEdit> guard(edit);
        QTimer::singleShot(0, edit, [guard] {
            if (guard) {
                guard->setFocus(Qt::OtherFocusReason);
                guard->selectAll();
            }
        });
    }
    return dialog;
}

void saveReport(QWidget *parent, const QString &surname, const Draw &draw, const QString &documentTitle)
{
    auto chosen = [draw, documentTitle](const QString &picked) {
        QString path = picked.trimmed();
        if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && !QFileInfo(path).isDir())
            path += QStringLiteral(".pdf");
        const QFileInfo info(path);
        if (info.exists() && info.isFile()
            && !Messages::confirm(QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(nativePath(path))))
            return;
        if (writePdf(path, draw, documentTitle))
            Messages::info(QStringLiteral("Отчёт сохранён в файл «%1».").arg(nativePath(path)));
    };
    const QString suggested = suggestedPath(surname);
    if (fileChooserSlot())
        fileChooserSlot()(parent, suggested, chosen);
    else
        openSaveDialog(parent, suggested, chosen);
}

void printReport(QWidget *parent, const Draw &draw, const QString &documentTitle)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setResolution(kResolution);
    printer->setDocName(documentTitle);
    prepareDevice(*printer);
    auto accepted = [printer, draw, documentTitle](bool ok) {
        if (!ok)
            return;
        Canvas canvas(*printer, documentTitle);
        if (!canvas.active()) {
            Messages::info(QStringLiteral("Не удаётся начать печать: принтер недоступен. Отчёт не напечатан."));
            return;
        }
        draw(canvas);
        if (!canvas.finish())
            Messages::info(QStringLiteral("Печать прервана: принтер сообщил об ошибке."));
    };
    if (printerChooserSlot()) {
        printerChooserSlot()(parent, *printer, accepted);
        return;
    }
    auto *dialog = new QPrintDialog(printer.get(), parent);
    dialog->setWindowTitle(printDialogTitle());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [printer, accepted](int result) { accepted(result == QDialog::Accepted); });
    dialog->open();
}

} // namespace LabReport
