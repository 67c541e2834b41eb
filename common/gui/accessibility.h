#pragma once
#include <QAccessible>
#include <QString>
#include <QStringList>
#include <functional>

class ClickLabel;
class QWidget;

// What assistive technologies are told of widgets that Qt cannot describe
// by itself: click labels as push buttons, the programs' windows as windows,
// pictures with the text of what they show, message boxes as alerts that
// read their text. The kit answers only for the widgets registered with it
// (adopt, adoptWindow, describe), each by the code that makes it; any other
// object keeps what Qt makes of it.
namespace LabAccessibility {

// Installs the interface factory once.
void install();

// Makes label a push button for assistive technologies; every ClickLabel
// calls it when made.
void adopt(ClickLabel *label);

// Makes window, a plain widget shown as a window, a window for assistive
// technologies (Qt would call it a client area, and a screen reader would
// not say that it opened); every program window calls it first when made.
void adoptWindow(QWidget *window);

// Makes box, a message box, an alert that reads its text once: from its
// label, whose accessible name is the text as given (the box's own value
// and description are left empty).
void adoptMessageBox(QWidget *box);

// Gives w a role, a name and a text read afresh whenever asked (the
// description; empty function: the widget's accessibleDescription).
// Call it when the widget is made, before anything asks for it.
void describe(QWidget *w, QAccessible::Role role, const QString &name,
              std::function<QString()> text = {});

// Tells assistive technologies that w's text has changed.
void textChanged(QWidget *w);

// Says text once, as a screen reader says a notification that appears: the
// words of a change that moved no focus (a verdict, a result, the graph after
// a key). It is heard in source's window; a listener sees a notification
// object of that window, named by text, become shown.
void announce(QWidget *source, const QString &text);

// What announce() said in w's window, the latest last (the last 32 kept).
QStringList announcements(const QWidget *w);

} // namespace LabAccessibility
