/*
 * Builds the window of the report check and fills it from a CheckRun. Files come in through
 * check(), called directly or from the chooser that choose() opens; it stores the run in m_run and
 * rewrites the table, the summary and the title from it. Checking is synchronous on the window's
 * thread, so the results can be read as soon as check() returns. Each new check replaces the
 * previous results.
 */
#include "window/checkwindow.h"

#include "common/gui/windowsize.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace reportcheck {

QString CheckWindow::title()
{
    return QStringLiteral("Проверка отчётов");
}

CheckWindow::CheckWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(title());
    auto *layout = new QVBoxLayout(this);
    auto *hint = new QLabel(QStringLiteral("Каждый отчёт пересчитан по его собственным данным: испытания "
                                           "повторены с записанного состояния генератора, и каждое число "
                                           "отчёта сравнено с пересчётом."),
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    // The column order is shared with check(), which fills the cells by position, colours column 2
    // and limits the width of columns 0 to 2.
    m_table = new QTableWidget(0, 4, this);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Файл"), QStringLiteral("Студент"), QStringLiteral("Вердикт"),
                                        QStringLiteral("Что не так")});
    m_table->setAccessibleName(QStringLiteral("Результаты проверки"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setWordWrap(true);
    m_table->verticalHeader()->setVisible(false);
    // The last column takes the width left over by the others, which the user can drag.
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    layout->addWidget(m_table, 1);
    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    m_summary->setAccessibleName(QStringLiteral("Итог проверки"));
    layout->addWidget(m_summary);
    auto *buttons = new QHBoxLayout;
    m_more = new QPushButton(QStringLiteral("Проверить другие отчёты…"), this);
    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    buttons->addStretch(1);
    buttons->addWidget(m_more);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_more, &QPushButton::clicked, this, [this] { choose(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    SetOuterSize(this, 900, 560);
    CentreOnScreen(this, 900, 560);
}

void CheckWindow::check(const QStringList &paths)
{
    // Override cursors form a stack, so this call needs exactly one restore; the wait cursor stays
    // for the whole blocking check.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_run = CheckFiles(paths);
    QApplication::restoreOverrideCursor();
    // On a repeated check this drops surplus rows, and setItem() below deletes the item it
    // replaces, so nothing of the earlier run remains.
    m_table->setRowCount(int(m_run.files.size()));
    for (int r = 0; r < m_run.files.size(); ++r) {
        const FileVerdict &f = m_run.files[r];
        const QStringList cells{QFileInfo(f.path).fileName(), f.student.isEmpty() ? QStringLiteral("—") : f.student,
                                f.verdict, DetailsOf(f)};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // The cell shows the bare file name; the full path in the tooltip tells apart files of
            // the same name from different folders.
            item->setToolTip(c == 0 ? f.path : cells[c]);
            // Green needs both a Good kind and an empty copyOf. A report that is Good but has
            // copyOf set fails the second test and turns red in the third, like one that is not
            // Good.
            if (c == 2 && f.kind != FileVerdict::Kind::Good)
                item->setForeground(QColor(170, 0, 0));
            if (c == 2 && f.kind == FileVerdict::Kind::Good && f.copyOf.isEmpty())
                item->setForeground(QColor(0, 110, 0));
            if (c == 2 && !f.copyOf.isEmpty())
                item->setForeground(QColor(170, 0, 0));
            m_table->setItem(r, c, item);
        }
    }
    m_table->resizeColumnsToContents();
    // A column 340 pixels wide is cut to 220, one of 90 stays. The row heights must be computed
    // after this, because the narrower columns wrap their text onto more lines.
    for (int c = 0; c < 3; ++c)
        m_table->setColumnWidth(c, std::min(m_table->columnWidth(c), 220));
    m_table->resizeRowsToContents();
    m_summary->setText(SummaryOf(m_run).join(QLatin1Char('\n')));
    // Copies are left out of the count, by the same condition as the green colour.
    int good = 0;
    for (const FileVerdict &f : m_run.files)
        good += f.kind == FileVerdict::Kind::Good && f.copyOf.isEmpty() ? 1 : 0;
    // Built from the fixed title() and not from the current window title, so the counts of
    // successive checks do not pile up.
    setWindowTitle(QStringLiteral("%1: верны %2 из %3").arg(title()).arg(good).arg(m_run.files.size()));
}

void CheckWindow::choose()
{
    auto *dialog = new QFileDialog(this, QStringLiteral("Выберите отчёты для проверки"));
    // The dialog outlives this method, because open() does not wait for it; it deletes itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilters({QStringLiteral("Отчёты PDF (*.pdf *.PDF)"), QStringLiteral("Все файлы (*)")});
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("Файлы:"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("Тип файлов:"));
    dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Проверить"));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
    // The documents location can be empty or name a folder that does not exist, hence the test and
    // the fall-back to the home folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    dialog->setDirectory(folder);
    // With this as the context object the connection ends with the window, so the lambda cannot
    // run on a destroyed one.
    connect(dialog, &QFileDialog::filesSelected, this, [this](const QStringList &files) {
        if (!files.isEmpty())
            check(files);
    });
    dialog->open();
}

} // namespace reportcheck
