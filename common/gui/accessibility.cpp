#include "common/gui/accessibility.h"
#include "common/gui/clicklabel.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QWidget>

namespace LabAccessibility {

namespace {

// Every widget the kit speaks for, registered by whoever makes it: what it
// is to assistive technologies and, for a described one, its text.
enum class Kind { Button, Window, Described, MessageBox };

struct Spoken {
    Kind kind;
    QAccessible::Role role;
    std::function<QString()> text;
};

QHash<const QObject *, Spoken> &spoken()
{
    static QHash<const QObject *, Spoken> table;
    return table;
}

QString plain(const QString &text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

class ClickLabelInterface : public QAccessibleWidget {
public:
    explicit ClickLabelInterface(ClickLabel *label) : QAccessibleWidget(label, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        // its own words, not the caption of the box it sits in
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? plain(static_cast<const QLabel *>(object())->text()) : name;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Later, as a button's animated click: a message box the click opens
        // must not hold up the answer to the assistive technology.
        QPointer<ClickLabel> label(static_cast<ClickLabel *>(object()));
        QMetaObject::invokeMethod(
            label.data(), [label] { if (label && label->isEnabled()) label->activate(); },
            Qt::QueuedConnection);
    }
};

class DescribedInterface : public QAccessibleWidget {
public:
    DescribedInterface(QWidget *w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description || t == QAccessible::Value) {
            const auto it = spoken().constFind(object());
            if (it != spoken().constEnd() && it->text)
                return it->text();
            if (t == QAccessible::Value)
                return QString();
        }
        return QAccessibleWidget::text(t);
    }
};

// A program's window: a plain widget, which Qt would call a client area, so
// a screen reader would not say that a window has opened.
class WindowInterface : public QAccessibleWidget {
public:
    explicit WindowInterface(QWidget *w) : QAccessibleWidget(w, QAccessible::Window) {}
};

// A message box: an alert whose text is read once, from its label (Qt's own
// would give it again as the box's value, with the break chances that a long
// word gets on screen).
class MessageBoxInterface : public QAccessibleWidget {
public:
    explicit MessageBoxInterface(QWidget *box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value || t == QAccessible::Description)
            return QString();
        return QAccessibleWidget::text(t);
    }
};

// A window's voice: an object of no shape, shown afresh with each text. It is
// no widget, so it takes no place, no focus and no key.
// Each window's announcer, by its object: what it said, the latest last.
QHash<const QObject *, QStringList> &announcerTexts()
{
    static QHash<const QObject *, QStringList> table;
    return table;
}

class AnnouncerInterface : public QAccessibleObject {
public:
    explicit AnnouncerInterface(QObject *announcer) : QAccessibleObject(announcer) {}

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QString();
        const QStringList said = announcerTexts().value(object());
        return said.isEmpty() ? QString() : said.constLast();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QRect rect() const override
    {
        const auto *w = static_cast<const QWidget *>(object()->parent());
        return QRect(w->mapToGlobal(QPoint(0, 0)), QSize(1, 1));
    }
};

const QString announcerName = QStringLiteral("announcer");

QObject *announcerOf(const QWidget *w)
{
    const QList<QObject *> children = w->window()->findChildren<QObject *>(announcerName, Qt::FindDirectChildrenOnly);
    for (QObject *child : children) {
        if (announcerTexts().contains(child))
            return child;
    }
    return nullptr;
}

// Qt asks the factory about every object it makes an interface for, the page
// engine's own among them, for its class and then each base class in turn.
// Only the widgets registered here are answered for: nothing is called on
// any other object.
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object)
        return nullptr;
    if (announcerTexts().contains(object))
        return new AnnouncerInterface(object);
    const auto it = spoken().constFind(object);
    if (it == spoken().constEnd())
        return nullptr;
    // Only for the object's own class, so a registered widget of a known Qt
    // class is asked of us before Qt's own interface for it.
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto *w = static_cast<QWidget *>(object); // only widgets are registered
    switch (it->kind) {
    case Kind::Described:
        return new DescribedInterface(w, it->role);
    case Kind::Button:
        return new ClickLabelInterface(static_cast<ClickLabel *>(w));
    case Kind::Window:
        return w->isWindow() ? new WindowInterface(w) : nullptr;
    case Kind::MessageBox:
        return new MessageBoxInterface(w);
    }
    return nullptr;
}

// An interface Qt made before the widget was described (an event of its
// making asked for it) is dropped, so the next question gets ours.
template <class Interface>
void forgetOther(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (iface && !dynamic_cast<Interface *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

// Registers w (again: its entry is replaced) and drops an interface Qt made
// for it before, so the next question gets ours.
template <class Interface>
void speakFor(QWidget *w, Spoken entry)
{
    install();
    auto &table = spoken();
    if (!table.contains(w))
        QObject::connect(w, &QObject::destroyed, [w] { spoken().remove(w); });
    table.insert(w, std::move(entry));
    forgetOther<Interface>(w);
}

} // namespace

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void adopt(ClickLabel *label)
{
    speakFor<ClickLabelInterface>(label, Spoken{Kind::Button, QAccessible::Button, {}});
}

void adoptWindow(QWidget *window)
{
    speakFor<WindowInterface>(window, Spoken{Kind::Window, QAccessible::Window, {}});
}

void adoptMessageBox(QWidget *box)
{
    speakFor<MessageBoxInterface>(box, Spoken{Kind::MessageBox, QAccessible::AlertMessage, {}});
}

void describe(QWidget *w, QAccessible::Role role, const QString &name, std::function<QString()> text)
{
    w->setAccessibleName(name);
    speakFor<DescribedInterface>(w, Spoken{Kind::Described, role, std::move(text)});
}

void textChanged(QWidget *w)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent description(w, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

} // namespace LabAccessibility

namespace LabAccessibility {

void announce(QWidget *source, const QString &text)
{
    if (!source || text.isEmpty())
        return;
    install();
    QWidget *window = source->window();
    QObject *announcer = announcerOf(window);
    if (!announcer) {
        announcer = new QObject(window);
        announcer->setObjectName(announcerName);
        QObject::connect(announcer, &QObject::destroyed, [announcer] { announcerTexts().remove(announcer); });
    }
    QStringList &said = announcerTexts()[announcer];
    said.append(text);
    if (said.size() > 32)
        said.removeFirst();
    QAccessibleEvent name(announcer, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QStringList announcements(const QWidget *w)
{
    const QObject *announcer = w ? announcerOf(w) : nullptr;
    return announcer ? announcerTexts().value(announcer) : QStringList();
}

} // namespace LabAccessibility
