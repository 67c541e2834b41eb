#pragma once
// For the page-view tests: how wide the shown page is against its view.
#include "common/web/pageview.h"

#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>
#include <memory>

namespace PageWidth {

struct Measure {
    int content = -1; // the document's scroll width, CSS pixels
    int view = -1;    // the width it is laid out in, without the scroll bar
    QString widest;   // the element reaching furthest right, for the report
};

// Waits until the view has loaded its page (spy made before the load began),
// then measures the page as it is laid out.
inline Measure measure(PageView *view, QSignalSpy &loaded)
{
    Measure m;
    if (loaded.isEmpty() && !loaded.wait(30000))
        return m;
    auto *engine = qobject_cast<QWebEngineView *>(view->engine());
    if (!engine || !loaded.at(0).at(0).toBool())
        return m;
    const QString script = QStringLiteral(
        "(function () {"
        "  var d = document.documentElement, far = 0, name = '';"
        "  var all = document.body ? document.body.getElementsByTagName('*') : [];"
        "  for (var i = 0; i < all.length; ++i) {"
        "    var r = all[i].getBoundingClientRect().right;"
        "    if (r > far) { far = r; name = all[i].tagName + ' ' + (all[i].getAttribute('src') || all[i].className || ''); }"
        "  }"
        "  return [d.scrollWidth, d.clientWidth, name + ' to ' + Math.ceil(far)];"
        "})()");
    auto answer = std::make_shared<QVariant>();
    engine->page()->runJavaScript(script, [answer](const QVariant &v) { *answer = v; });
    for (int i = 0; i < 1000 && !answer->isValid(); ++i)
        QTest::qWait(10);
    const QVariantList l = answer->toList();
    if (l.size() == 3) {
        m.content = l[0].toInt();
        m.view = l[1].toInt();
        m.widest = l[2].toString();
    }
    return m;
}

} // namespace PageWidth
