#include "common/report/reportfile.h"

#include "common/core/messages.h"
#include "common/report/reportcanvas.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QScreen>
#include <QTimer>
#include <cerrno>
#include <climits>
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

ConclusionsAsker &conclusionsAskerSlot()
{
    static ConclusionsAsker asker;
    return asker;
}

// What was typed in the conclusions window in this run, and what the
// report in the making prints.
QString &typedConclusions()
{
    static QString text;
    return text;
}

QString &currentConclusions()
{
    static QString text;
    return text;
}

// The conclusions' text field: Enter starts a new line, Ctrl+Enter goes on.
class ConclusionsEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    std::function<void()> onCtrlEnter;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && (event->modifiers() & Qt::ControlModifier) && onCtrlEnter) {
            onCtrlEnter();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

// The conclusions window first; then `go` with the road's own steps.
void askConclusions(QWidget *parent, const std::function<void()> &go)
{
    auto done = [go](bool ok, const QString &text) {
        if (!ok)
            return;
        currentConclusions() = text;
        go();
    };
    if (conclusionsAskerSlot())
        conclusionsAskerSlot()(parent, typedConclusions(), done);
    else
        openConclusionsDialog(parent, typedConclusions(), done);
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// What a failure adds to its cause: the report is not saved, or not printed.
enum class Purpose { Save, Print };

void fail(const QString &text, Purpose purpose)
{
    Messages::info(text + (purpose == Purpose::Save ? QStringLiteral(" Отчёт не сохранён.")
                                                    : QStringLiteral(" Отчёт не напечатан.")));
}

// The file a path leads to, links followed as QSaveFile follows them.
QFileInfo targetOf(const QFileInfo &info)
{
    QFileInfo target = info;
    for (int depth = 0; depth < 128 && target.isSymLink(); ++depth)
        target.setFile(target.symLinkTarget());
    return target.isSymLink() ? info : target;
}

bool checkPath(const QFileInfo &info, Purpose purpose)
{
    if (info.fileName().isEmpty()) {
        fail(QStringLiteral("Не задано имя файла отчёта."), purpose);
        return false;
    }
    if (info.isDir()) {
        fail(QStringLiteral("«%1» — это папка, а не файл. Введите имя файла.").arg(nativePath(info.filePath())), purpose);
        return false;
    }
    if (info.exists() && !info.isFile()) {
        fail(QStringLiteral("«%1» — не обычный файл, а устройство или канал; его нельзя заменить отчётом. "
                            "Выберите другое имя.")
                 .arg(nativePath(info.filePath())),
             purpose);
        return false;
    }
    // the system's limits count bytes, not letters: NAME_MAX a name,
    // PATH_MAX the whole path with its end
    const QFileInfo target = targetOf(info);
    for (const QFileInfo &name : {info, target}) {
        if (QFile::encodeName(name.fileName()).size() > NAME_MAX) {
            fail(QStringLiteral("Имя файла «%1» слишком длинное. Выберите имя короче.").arg(name.fileName()), purpose);
            return false;
        }
        if (QFile::encodeName(name.absoluteFilePath()).size() >= PATH_MAX) {
            fail(QStringLiteral("Путь «%1» длиннее, чем допускает система. Выберите папку ближе к началу диска "
                                "или имя короче.")
                     .arg(nativePath(name.absoluteFilePath())),
                 purpose);
            return false;
        }
    }
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists() || !folder.isDir()) {
        fail(QStringLiteral("Папка «%1» не существует. Выберите другую папку.").arg(nativePath(target.absolutePath())),
             purpose);
        return false;
    }
    return true;
}

void noRoom(const QFileInfo &info, Purpose purpose)
{
    fail(QStringLiteral("На диске не хватает места для файла «%1». Освободите место или выберите другой диск.")
             .arg(nativePath(info.filePath())),
         purpose);
}

// err: errno of the failed open.
void openFailed(const QSaveFile &file, const QFileInfo &info, int err, Purpose purpose)
{
    // a link is written through to its target, whose folder is the one that counts
    const QFileInfo target = targetOf(info);
    const QFileInfo folder(target.absolutePath());
    if (err == EACCES || err == EPERM || err == EROFS || !folder.isWritable()
        || file.error() == QFileDevice::PermissionsError || (target.exists() && !target.isWritable())) {
        fail(QStringLiteral("Нет прав на запись в папку «%1» или в файл «%2». Выберите другую папку.")
                 .arg(nativePath(target.absolutePath()), target.fileName()),
             purpose);
        return;
    }
    if (err == ENOSPC || err == EDQUOT || file.error() == QFileDevice::ResourceError) {
        noRoom(info, purpose);
        return;
    }
    fail(QStringLiteral("Не удаётся создать файл «%1»: имя или путь недопустимы (%2).")
             .arg(nativePath(info.filePath()), file.errorString()),
         purpose);
}

enum class Written { Yes, Refused, NotDrawn };

Written writeFile(const QString &path, const Draw &draw, const QString &documentTitle, Purpose purpose,
                  const Attach &attach)
{
    const QFileInfo info(path);
    if (!checkPath(info, purpose))
        return Written::Refused;
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        openFailed(file, info, errno, purpose);
        return Written::Refused;
    }
    bool drawn = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(kResolution);
        writer.setTitle(documentTitle);
        writer.setCreator(QStringLiteral("Лабораторная работа"));
        // before the first page: the writer lists its files at the start
        if (attach) {
            const Attachment file = attach();
            if (!file.fileName.isEmpty())
                writer.addFileAttachment(file.fileName, file.data, file.mimeType);
        }
        prepareDevice(writer);
        Canvas canvas(writer);
        if (canvas.active()) {
            draw(canvas);
            drawn = canvas.finish();
        }
    }
    if (!drawn) {
        file.cancelWriting();
        fail(QStringLiteral("Не удаётся построить страницы отчёта."), purpose);
        return Written::NotDrawn;
    }
    if (!file.commit()) {
        if (file.error() == QFileDevice::ResourceError)
            noRoom(info, purpose);
        else
            fail(QStringLiteral("Не удаётся записать файл «%1» (%2).").arg(nativePath(info.filePath()), file.errorString()),
                 purpose);
        return Written::Refused;
    }
    return Written::Yes;
}

// The nearest folder of path that exists.
QString existingFolder(const QString &path)
{
    QString folder = QFileInfo(path).absolutePath();
    while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot())
        folder = QFileInfo(folder).absolutePath();
    return folder;
}

// Qt's save dialog, but the name typed is taken as it stands: Qt's own
// reading takes "…" for a list of several files (`rep "1".pdf` would be
// "1.pdf"), and refuses a name too long for the folder without a word. Here
// the dialog closes with the typed path and the save tells what is wrong.
class SaveDialog : public QFileDialog {
public:
    SaveDialog(QWidget *parent, const QString &title) : QFileDialog(parent, title) {}

    QString picked;

    // Keeps "Сохранить" enabled while a name is typed.
    void keepSaveEnabled()
    {
        m_edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *box = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        m_save = box ? box->button(QDialogButtonBox::Save) : nullptr;
        if (m_save)
            m_save->installEventFilter(this);
        // after Qt's own handler, which may have left it disabled
        if (m_edit)
            connect(m_edit, &QLineEdit::textChanged, this, [this] { enableSave(); });
    }

    void enableSave()
    {
        if (m_save && m_edit && !m_save->isEnabled() && !m_edit->text().trimmed().isEmpty())
            m_save->setEnabled(true);
    }

    void accept() override
    {
        const QString typed = m_edit ? m_edit->text() : QString();
        if (typed.trimmed().isEmpty()) {
            QFileDialog::accept();
            return;
        }
        QString path = typed;
        if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
            path = QDir::homePath() + path.mid(1);
        if (QDir::isRelativePath(path))
            path = directory().absoluteFilePath(path);
        const QFileInfo info(path);
        if (info.isDir()) {
            setDirectory(info.absoluteFilePath());
            m_edit->clear();
            return;
        }
        picked = path;
        QDialog::accept();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_save && event->type() == QEvent::EnabledChange)
            enableSave();
        return QFileDialog::eventFilter(watched, event);
    }

private:
    QPointer<QLineEdit> m_edit;
    QPointer<QPushButton> m_save;
};

// Qt's print dialog with the output file's whole name in sight, and a
// target that is no regular file refused before Qt opens it (opening a named
// pipe to try it would wait for a reader for ever).
class PrintDialog : public QPrintDialog {
public:
    PrintDialog(QPrinter *printer, QWidget *parent) : QPrintDialog(printer, parent) {}

    void accept() override
    {
        if (QLineEdit *edit = fileField(); edit && edit->isEnabled()) {
            const QFileInfo info(edit->text());
            if (info.exists() && !info.isFile() && !info.isDir()) {
                fail(QStringLiteral("«%1» — не обычный файл, а устройство или канал; его нельзя заменить отчётом. "
                                    "Выберите другое имя.")
                         .arg(nativePath(info.filePath())),
                     Purpose::Print);
                return;
            }
        }
        QPrintDialog::accept();
    }

    QLineEdit *fileField() const { return findChild<QLineEdit *>(QStringLiteral("filename")); }

protected:
    void showEvent(QShowEvent *event) override
    {
        QPrintDialog::showEvent(event);
        QLineEdit *edit = fileField();
        if (!edit || m_widened)
            return;
        m_widened = true;
        fitFileField();
        connect(edit, &QLineEdit::textChanged, this, [this] { fitFileField(); });
    }

private:
    void fitFileField()
    {
        QLineEdit *edit = fileField();
        const QScreen *shown = screen();
        const int most = shown ? shown->availableGeometry().width() * 3 / 4 : 900;
        const int wanted = edit->fontMetrics().horizontalAdvance(edit->text()) + 4 * edit->fontMetrics().averageCharWidth();
        if (wanted > edit->width()) {
            edit->setMinimumWidth(qMin(wanted, most));
            adjustSize();
        }
    }

    bool m_widened = false;
};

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

bool writePdf(const QString &path, const Draw &draw, const QString &documentTitle, const Attach &attach)
{
    return writeFile(path, draw, documentTitle, Purpose::Save, attach) == Written::Yes;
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

ConclusionsAsker setConclusionsAsker(ConclusionsAsker asker)
{
    ConclusionsAsker previous = conclusionsAskerSlot();
    conclusionsAskerSlot() = std::move(asker);
    return previous;
}

QString reportConclusions()
{
    return currentConclusions();
}

QString conclusionsTitle()
{
    return QStringLiteral("Выводы по работе");
}

QDialog *openConclusionsDialog(QWidget *parent, const QString &before,
                               std::function<void(bool go, const QString &text)> done)
{
    auto *dialog = new QDialog(parent);
    dialog->setWindowTitle(conclusionsTitle());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(dialog);
    auto *note = new QLabel(QStringLiteral("Напишите выводы по работе: они войдут в отчёт вместо строк для записи "
                                           "от руки. «Пропустить» — оставить строки. Отчёт: Ctrl+S — сохранить в "
                                           "PDF, Ctrl+P — напечатать."),
                            dialog);
    note->setWordWrap(true);
    auto *edit = new ConclusionsEdit(dialog);
    edit->onCtrlEnter = [dialog] { dialog->accept(); };
    edit->setObjectName(QStringLiteral("conclusions"));
    edit->setAccessibleName(QStringLiteral("Выводы"));
    edit->setPlainText(before);
    edit->setTabChangesFocus(true);
    note->setBuddy(edit);
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *next = buttons->addButton(QStringLiteral("Далее"), QDialogButtonBox::AcceptRole);
    QPushButton *skip = buttons->addButton(QStringLiteral("Пропустить"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    next->setDefault(true);
    layout->addWidget(note);
    layout->addWidget(edit, 1);
    layout->addWidget(buttons);
    dialog->resize(520, 340);
    auto finish = std::make_shared<std::function<void(bool, const QString &)>>(std::move(done));
    QObject::connect(skip, &QPushButton::clicked, dialog, [dialog] { dialog->done(2); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(dialog, &QDialog::finished, dialog, [edit, finish](int result) {
        const QString text = edit->toPlainText();
        if (result != QDialog::Rejected)
            typedConclusions() = text; // kept for the next report of the run
        if (result == QDialog::Rejected)
            return;
        // the road goes on once the window has closed
        const bool typed = result == QDialog::Accepted;
        QTimer::singleShot(0, qApp, [finish, typed, text] { (*finish)(true, typed ? text : QString()); });
    });
    dialog->open();
    edit->setFocus(Qt::OtherFocusReason);
    return dialog;
}

QFileDialog *openSaveDialog(QWidget *parent, const QString &suggested, std::function<void(const QString &path)> chosen)
{
    auto *dialog = new SaveDialog(parent, saveDialogTitle());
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
    dialog->keepSaveEnabled();
    // a folder that is gone gives way to the nearest one still there
    dialog->setDirectory(existingFolder(suggested));
    dialog->selectFile(QFileInfo(suggested).fileName());
    dialog->enableSave();
    // The file is written once the dialog has closed, so that its messages
    // stand alone on the screen.
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [dialog](const QString &path) {
        if (dialog->picked.isEmpty())
            dialog->picked = path;
    });
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
        const QString picked = dialog->picked;
        if (result != QDialog::Accepted || picked.isEmpty())
            return;
        QTimer::singleShot(0, qApp, [picked, chosen] { chosen(picked); });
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

namespace {

// The save dialog (or its seam) opened on `suggested`; after a refusal it
// opens again on the name refused, so that another folder or name is one
// step away.
void chooseAndSave(QPointer<QWidget> parent, const QString &suggested, const Draw &draw, const QString &documentTitle,
                   const Attach &attach)
{
    auto chosen = [parent, draw, documentTitle, attach](const QString &picked) {
        QString path = picked.trimmed();
        if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && !QFileInfo(path).isDir())
            path += QStringLiteral(".pdf");
        const QFileInfo info(path);
        if (info.exists() && info.isFile()
            && !Messages::confirm(QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(nativePath(path)),
                                  QPoint(-1, -1), Messages::Answers::YesNo)) {
            chooseAndSave(parent, path, draw, documentTitle, attach);
            return;
        }
        switch (writeFile(path, draw, documentTitle, Purpose::Save, attach)) {
        case Written::Yes:
            Messages::info(QStringLiteral("Отчёт сохранён в файл «%1».").arg(nativePath(path)));
            break;
        case Written::Refused:
            chooseAndSave(parent, path, draw, documentTitle, attach);
            break;
        case Written::NotDrawn:
            break;
        }
    };
    if (fileChooserSlot())
        fileChooserSlot()(parent, suggested, chosen);
    else
        openSaveDialog(parent, suggested, chosen);
}

} // namespace

void saveReport(QWidget *parent, const QString &surname, const Draw &draw, const QString &documentTitle,
                const Attach &attach)
{
    QPointer<QWidget> guard(parent);
    askConclusions(parent, [guard, surname, draw, documentTitle, attach] {
        chooseAndSave(guard, suggestedPath(surname), draw, documentTitle, attach);
    });
}

QString noPrinterText()
{
    return QStringLiteral("Принтер не установлен. Отчёт можно сохранить в PDF клавишами Ctrl+S "
                          "или напечатать в файл PDF в окне печати.");
}

namespace {

void printAfterConclusions(QWidget *parent, const Draw &draw, const QString &documentTitle, const QString &surname,
                           const Attach &attach)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setResolution(kResolution);
    printer->setDocName(documentTitle);
    prepareDevice(*printer);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        Messages::info(noPrinterText());
        // the file the save would suggest, rather than Qt's bare home folder
        printer->setOutputFileName(suggestedPath(surname));
    }
    auto accepted = [printer, draw, documentTitle, attach](bool ok) {
        if (!ok)
            return;
        // Printed to a file, the pages go through the save's own writing:
        // the file appears only when complete, and a failure is told.
        if (printer->outputFormat() == QPrinter::PdfFormat || !printer->outputFileName().isEmpty()) {
            const QString path = printer->outputFileName();
            if (writeFile(path, draw, documentTitle, Purpose::Print, attach) == Written::Yes)
                Messages::info(QStringLiteral("Отчёт напечатан в файл «%1».").arg(nativePath(path)));
            return;
        }
        Canvas canvas(*printer);
        if (!canvas.active()) {
            Messages::info(QStringLiteral("Не удаётся начать печать: принтер недоступен. Отчёт не напечатан."));
            return;
        }
        draw(canvas);
        if (!canvas.finish())
            Messages::info(QStringLiteral("Печать прервана: принтер сообщил об ошибке."));
        else
            Messages::info(QStringLiteral("Отчёт отправлен на принтер «%1».").arg(printer->printerName()));
    };
    if (printerChooserSlot()) {
        printerChooserSlot()(parent, *printer, accepted);
        return;
    }
    auto *dialog = new PrintDialog(printer.get(), parent);
    dialog->setWindowTitle(printDialogTitle());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [printer, accepted](int result) { accepted(result == QDialog::Accepted); });
    dialog->open();
}

} // namespace

void printReport(QWidget *parent, const Draw &draw, const QString &documentTitle, const QString &surname,
                 const Attach &attach)
{
    QPointer<QWidget> guard(parent);
    askConclusions(parent, [guard, draw, documentTitle, surname, attach] {
        printAfterConclusions(guard, draw, documentTitle, surname, attach);
    });
}

} // namespace LabReport
