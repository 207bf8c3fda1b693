/*
 * Turns a paste shortcut and an event filter on the window into one signal that carries the whole
 * text around a code. Both routes use the same code test. Text that passes is emitted at once for
 * a paste, but through the event queue for a drop. Drags that fail the test go on to the window's
 * own handling.
 */
#include "editor/ShareCodeArrivals.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

#include "editor/tactic/ShareCode.h"

namespace {

bool LooksLikeCode(const QString& text) { return share_code::LooksLikeCode(text.toStdString()); }

// A widget that takes typed or pasted text.
bool IsTextField(const QWidget* widget) {
    // With no focused widget the pointer is null, each qobject_cast gives null, and the answer is
    // false, so the paste is considered.
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) return !edit->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

}  // namespace

ShareCodeArrivals::ShareCodeArrivals(QWidget* window)
    : QObject(window), window_(window), paste_(new QShortcut(QKeySequence::Paste, window)) {
    paste_->setContext(Qt::WindowShortcut);
    connect(paste_, &QShortcut::activated, this, [this] {
        const QString text = PastedCodeText();
        if (!text.isEmpty()) emit CodeArrived(text);
    });
    window->installEventFilter(this);
}

QString ShareCodeArrivals::CodeTextOf(const QMimeData* data) {
    // The URL test comes first because a dragged file may offer its path as text as well.
    if (!data || data->hasUrls() || !data->hasText()) return {};
    const QString text = data->text();
    return LooksLikeCode(text) ? text : QString();
}

QString ShareCodeArrivals::PastedCodeText() const {
    if (IsTextField(QApplication::focusWidget())) return {};
    const QString text = QApplication::clipboard()->text();
    return LooksLikeCode(text) ? text : QString();
}

bool ShareCodeArrivals::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    const QEvent::Type type = event->type();
    // The two drag events are answered as well as the drop, since Qt delivers a drop only where
    // the drag was accepted.
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    // The drag enter and move events derive from QDropEvent, so one cast serves all three types.
    auto* drop = static_cast<QDropEvent*>(event);
    const QString text = CodeTextOf(drop->mimeData());
    if (text.isEmpty()) return false;  // a file, or text without a code: the window's
    if (!(drop->possibleActions() & Qt::CopyAction)) return false;
    // Copy is set explicitly because the source may propose a move, after which it could delete
    // its own text.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // The dialog opens once the drop has ended, so the program the text came
    // from is not kept waiting.
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(this, [this, text] { emit CodeArrived(text); }, Qt::QueuedConnection);
    return true;
}
