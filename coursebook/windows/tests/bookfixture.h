#pragma once
// The textbook's window as the student meets it, and helpers that find its
// controls by name and click them. A helper reports a failed check at its own
// line and returns false; tests call helpers as QVERIFY(book.click("Image2")),
// so the first failure stops the test.
#include "windows/tform1.h"

#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#define BOOK_VERIFY(statement, what)                                                          \
    do {                                                                                      \
        if (!QTest::qVerify(static_cast<bool>(statement), #statement, what, __FILE__, __LINE__)) \
            return false;                                                                     \
    } while (false)

namespace coursebook {

// The run folder: the program's data files (the chapter pages) as installed.
inline QString runDir()
{
    return qEnvironmentVariable("LAB_RUN_DIR");
}

inline QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                               QDir::Name);
}

// Runs a test with the system temporary folder and the current directory
// set to folders of its own, and puts them back afterwards.
class Surroundings {
public:
    Surroundings()
    {
        m_oldTmp = qgetenv("TMPDIR");
        m_oldCwd = QDir::currentPath();
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
    }
    ~Surroundings()
    {
        qputenv("TMPDIR", m_oldTmp);
        QDir::setCurrent(m_oldCwd);
    }
    QString tmp() const { return m_tmp.path(); }

private:
    QTemporaryDir m_tmp;
    QByteArray m_oldTmp;
    QString m_oldCwd;
};

// The window, made and shown in the current directory.
class Book {
public:
    Book() : m_form(std::make_unique<TForm1>())
    {
        m_form->show();
        if (!QTest::qWaitForWindowExposed(m_form.get()))
            qWarning("window not exposed");
        if (!QTest::qWaitFor([this] { return m_form->complete(); }))
            qWarning("window not complete after its first paint");
    }

    TForm1 *operator->() const { return m_form.get(); }
    // Closes the window; its scratch folder goes with it.
    void close() { m_form.reset(); }

    template<class T = QWidget> T *w(const char *name) const
    {
        T *found = m_form->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    bool shown(const char *name) const { return !w(name)->isHidden(); }
    QColor textColour(const char *name) const
    {
        return w(name)->palette().color(QPalette::ButtonText);
    }

    // Clicks a control as the student does; it must be on the screen.
    [[nodiscard]] bool click(const char *name) const
    {
        QWidget *control = w(name);
        BOOK_VERIFY(control->isVisible(), name);
        BOOK_VERIFY(control->isEnabled(), name);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        return true;
    }

    [[nodiscard]] bool chooseAnswer(int index) const
    {
        auto *item = m_form->findChild<QRadioButton *>(QStringLiteral("RadioItem%1").arg(index));
        BOOK_VERIFY(item && item->isVisible(), "");
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
        BOOK_VERIFY(item->isChecked(), "");
        return true;
    }

private:
    std::unique_ptr<TForm1> m_form;
};

} // namespace coursebook
