#pragma once
#include "check/reportcheck.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace reportcheck {

// The check for a teacher without a terminal: the reports chosen in a file
// chooser (several at once), one row a report: file, student, verdict and
// what differs; the summary under the table.
class CheckWindow : public QWidget {
public:
    explicit CheckWindow(QWidget *parent = nullptr);

    // Checks the files and shows the result.
    void check(const QStringList &paths);
    // Opens the file chooser; the files chosen are checked. Returns at once.
    void choose();

    QTableWidget *table() const { return m_table; }
    QLabel *summary() const { return m_summary; }
    const CheckRun &run() const { return m_run; }

    static QString title(); // "Проверка отчётов"

private:
    QTableWidget *m_table = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_more = nullptr;
    CheckRun m_run;
};

} // namespace reportcheck
